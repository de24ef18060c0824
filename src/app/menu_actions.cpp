#include "app/menu_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <map>

namespace burgolan {

namespace {

// What each item does, shown in the status bar while the pointer is on it and as its tooltip.
QString tipFor(const QString& name);

QAction* item(QMenu* menu, const char* name, const QString& caption,
              const QKeySequence& shortcut = {}, bool checkable = false)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setCheckable(checkable);
    setTip(*action, tipFor(action->objectName()));
    return action;
}

QMenu* menu(QMenuBar& bar, const char* name, const QString& caption)
{
    auto* m = bar.addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->setToolTipsVisible(true);
    return m;
}

QMenu* submenu(QMenu& parent, const char* name, const QString& caption, const QString& tip)
{
    auto* m = parent.addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->setToolTipsVisible(true);
    setTip(*m->menuAction(), tip);
    return m;
}

QString tipFor(const QString& name)
{
    static const std::map<QString, QString> tips{
        {QStringLiteral("mNew"), QStringLiteral("Start a new town of a size you choose")},
        {QStringLiteral("mOpen"), QStringLiteral("Open a town: a Burgolan town (.ora) with its items, or a picture (BMP, PNG, JPEG, WebP...)")},
        {QStringLiteral("mSave"), QStringLiteral("Save the town to the file it came from, in that file's format")},
        {QStringLiteral("mSaveAs"), QStringLiteral("Save the town under a new name; the chosen type or the typed extension decides the format")},
        {QStringLiteral("mSmallerPng"), QStringLiteral("Compress PNG towns harder: smaller files, a few times the saving time")},
        {QStringLiteral("mPlacePicture"), QStringLiteral("Place a picture from a file on the town as an item, its transparency kept")},
        {QStringLiteral("mList"), QStringLiteral("Load another building list into the palette")},
        {QStringLiteral("mPageSetup"), QStringLiteral("Choose the printer, paper and orientation")},
        {QStringLiteral("mPrintOptions"), QStringLiteral("Choose the printed scale, or a poster over several sheets")},
        {QStringLiteral("mPrintPreview"), QStringLiteral("See the printed sheets before printing")},
        {QStringLiteral("mPrint"), QStringLiteral("Print the town")},
        {QStringLiteral("mExportPdf"), QStringLiteral("Write the printed sheets to a PDF file")},
        {QStringLiteral("mExportPicture"), QStringLiteral("Write the town as the players see it to a picture file")},
        {QStringLiteral("mExportVtt"), QStringLiteral("Write a map for Foundry VTT, Roll20, Fantasy Grounds or Owlbear Rodeo: the players' picture, its grid and the walls that block sight (.dd2vtt)")},
        {QStringLiteral("mStampGrid"), QStringLiteral("Draw the grid into the town, so that it is printed and saved (one undo step)")},
        {QStringLiteral("mExit"), QStringLiteral("Close Burgolan (it asks first when the town has unsaved changes)")},
        {QStringLiteral("mUndo"), QStringLiteral("Take back the last change")},
        {QStringLiteral("mRedo"), QStringLiteral("Put back the change last taken back")},
        {QStringLiteral("mCut"), QStringLiteral("Take the selected items out and keep them for Paste")},
        {QStringLiteral("mCopy"), QStringLiteral("Keep a copy of the selected items for Paste")},
        {QStringLiteral("mPaste"), QStringLiteral("Put the cut or copied items under the pointer")},
        {QStringLiteral("mDelete"), QStringLiteral("Take the selected items out of the town")},
        {QStringLiteral("mSelectAll"), QStringLiteral("Select every item placed on the town, grids too")},
        {QStringLiteral("mSelectNone"), QStringLiteral("Let go of the selected items")},
        {QStringLiteral("mBringToFront"), QStringLiteral("Put the selected items above every other item")},
        {QStringLiteral("mSendToBack"), QStringLiteral("Put the selected items below every other item")},
        {QStringLiteral("mMirrorItem"), QStringLiteral("Mirror the selected buildings left to right")},
        {QStringLiteral("mAddLayer"), QStringLiteral("Add a layer above the current one and show the Layers panel")},
        {QStringLiteral("mMoveToLayer"), QStringLiteral("Move the selected items onto another layer")},
        {QStringLiteral("mAlign"), QStringLiteral("Change which corner of the building sits at the pointer")},
        {QStringLiteral("mNoGap"), QStringLiteral("Scatter buildings edge to edge, without random gaps")},
        {QStringLiteral("mHideMouse"), QStringLiteral("Show only the building preview as the pointer")},
        {QStringLiteral("mScatterClear"), QStringLiteral("Unmark every building marked for scattering (Ctrl+click marks them)")},
        {QStringLiteral("mTurnNone"), QStringLiteral("Scatter buildings as they are")},
        {QStringLiteral("mTurnQuarter"), QStringLiteral("Turn each scattered building by 0, 90, 180 or 270 degrees")},
        {QStringLiteral("mTurnAny"), QStringLiteral("Turn each scattered building by any whole degree")},
        {QStringLiteral("mTurnFollow"), QStringLiteral("Turn each scattered building to the drag's direction")},
        {QStringLiteral("mMirror"), QStringLiteral("Mirror scattered buildings at random")},
        {QStringLiteral("mText"), QStringLiteral("Type a label, then click in the town to place it")},
        {QStringLiteral("mTextOnPath"), QStringLiteral("Set a label along the selected path: type it, then click near the path")},
        {QStringLiteral("mLineStreet"), QStringLiteral("Line the selected street with houses that face it, on one side or both")},
        {QStringLiteral("mDrawing"), QStringLiteral("Paint water and paths with a round brush (the Drawing Options window sets it)")},
        {QStringLiteral("mEraser"), QStringLiteral("Paint the town's background colour in the brush's shape")},
        {QStringLiteral("mSelect"), QStringLiteral("Pick, move, turn and delete what is placed on the town")},
        {QStringLiteral("mPath"), QStringLiteral("Draw a street, river, wall or field: click its points, Enter ends it, a click on the first point closes it")},
        {QStringLiteral("mPathStyle"), QStringLiteral("Choose the look of new paths, or of the selected paths")},
        {QStringLiteral("mBuildingScale"), QStringLiteral("The size new buildings are stamped at, or the selected buildings' size")},
        {QStringLiteral("mCentreOnPointer"), QStringLiteral("Put the building's centre at the pointer instead of a corner")},
        {QStringLiteral("mFindBuilding"), QStringLiteral("Find a building in the list by a part of its name")},
        {QStringLiteral("mFillGround"), QStringLiteral("Cover the whole town with a colour or a pattern, under everything on it")},
        {QStringLiteral("mFont"), QStringLiteral("Choose the font of new labels, or of the selected labels")},
        {QStringLiteral("mColor"), QStringLiteral("Choose the colour of new labels, or of the selected labels")},
        {QStringLiteral("mHalo"), QStringLiteral("Outline labels so that they stay readable over busy parts of the map")},
        {QStringLiteral("mZoomIn"), QStringLiteral("Show the town larger")},
        {QStringLiteral("mZoomOut"), QStringLiteral("Show the town smaller")},
        {QStringLiteral("mActualSize"), QStringLiteral("Show the town one town pixel to a screen pixel")},
        {QStringLiteral("mFitTown"), QStringLiteral("Show the whole town in the window")},
        {QStringLiteral("mGrid"), QStringLiteral("Show a grid over the town (on screen only)")},
        {QStringLiteral("mGridSettings"), QStringLiteral("Choose the grid's shape, cell size, offset, colour and opacity")},
        {QStringLiteral("mSnapToGrid"), QStringLiteral("Put buildings, moved items and path points on the shown grid (Alt places freely)")},
        {QStringLiteral("mStatusBar"), QStringLiteral("Show or hide the status bar")},
        {QStringLiteral("mLayers"), QStringLiteral("Show or hide the Layers panel")},
        {QStringLiteral("mToolBar"), QStringLiteral("Show or hide the tool bar, a button for every tool")},
        {QStringLiteral("mRotatePrev"), QStringLiteral("Turn a newly chosen building by the last angle again")},
        {QStringLiteral("mAbout"), QStringLiteral("Who made Burgolan, and its version")},
        {QStringLiteral("mGuide"), QStringLiteral("Open the user guide")},
    };
    const auto found = tips.find(name);
    if (found != tips.end())
        return found->second;
    if (name.startsWith(QLatin1String("mRotateDegrees")))
        return QStringLiteral("Turn the current building, or the selected buildings, from their bitmaps");
    return {};
}

} // namespace

void setTip(QAction& action, const QString& tip)
{
    action.setStatusTip(tip);
    const QString key = action.shortcut().toString(QKeySequence::NativeText);
    action.setToolTip(key.isEmpty() || tip.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, key));
}

MenuActions buildMenuBar(QMenuBar& bar)
{
    MenuActions m;
    m.mFile = menu(bar, "mFile", QStringLiteral("&File"));
    m.mNew = item(m.mFile, "mNew", QStringLiteral("&New Town..."), QKeySequence(QStringLiteral("Ctrl+N")));
    m.mOpen = item(m.mFile, "mOpen", QStringLiteral("&Open Town..."), QKeySequence(QStringLiteral("Ctrl+O")));
    m.mRecent = submenu(*m.mFile, "mRecent", QStringLiteral("Recent &Towns"), QStringLiteral("Open a town opened or saved lately"));
    m.mSave = item(m.mFile, "mSave", QStringLiteral("&Save Town"), QKeySequence(QStringLiteral("Ctrl+S")));
    m.mSave->setEnabled(false);
    m.mSaveAs = item(m.mFile, "mSaveAs", QStringLiteral("Save Town &As..."), QKeySequence(Qt::Key_F12));
    m.mSmallerPng = item(m.mFile, "mSmallerPng", QStringLiteral("Smaller P&NG Files"), {}, true);
    m.mFile->addSeparator();
    m.mPlacePicture = item(m.mFile, "mPlacePicture", QStringLiteral("P&lace Picture..."));
    m.mList = item(m.mFile, "mList", QStringLiteral("Open Building List..."),
                   QKeySequence(QStringLiteral("Ctrl+B")));
    m.mFile->addSeparator();
    m.mPageSetup = item(m.mFile, "mPageSetup", QStringLiteral("Page Set&up..."));
    m.mPrintOptions = item(m.mFile, "mPrintOptions", QStringLiteral("Print Opt&ions..."));
    m.mPrintPreview = item(m.mFile, "mPrintPreview", QStringLiteral("Print Pre&view..."));
    m.mPrint = item(m.mFile, "mPrint", QStringLiteral("&Print..."), QKeySequence(QStringLiteral("Ctrl+P")));
    m.mExportPdf = item(m.mFile, "mExportPdf", QStringLiteral("&Export PDF..."));
    m.mExportPicture = item(m.mFile, "mExportPicture", QStringLiteral("Export Pict&ure..."),
                            QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    m.mExportVtt = item(m.mFile, "mExportVtt", QStringLiteral("Export for Virtual &Tabletop..."));
    m.mStampGrid = item(m.mFile, "mStampGrid", QStringLiteral("Stamp Grid into Town"));
    m.mFile->addSeparator();
    m.mExit = item(m.mFile, "mExit", QStringLiteral("E&xit"), QKeySequence(QStringLiteral("Ctrl+Q")));

    m.mEdit = menu(bar, "mEdit", QStringLiteral("&Edit"));
    m.mUndo = item(m.mEdit, "mUndo", QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m.mUndo->setEnabled(false);
    m.mRedo = item(m.mEdit, "mRedo", QStringLiteral("&Redo"));
    m.mRedo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    setTip(*m.mRedo, tipFor(m.mRedo->objectName()));
    m.mRedo->setEnabled(false);
    m.mEdit->addSeparator();
    m.mCut = item(m.mEdit, "mCut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")));
    m.mCopy = item(m.mEdit, "mCopy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
    m.mPaste = item(m.mEdit, "mPaste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")));
    m.mDelete = item(m.mEdit, "mDelete", QStringLiteral("&Delete"), QKeySequence(QKeySequence::Delete));
    m.mSelectAll = item(m.mEdit, "mSelectAll", QStringLiteral("Select &All"), QKeySequence(QStringLiteral("Ctrl+Alt+A")));
    m.mSelectNone = item(m.mEdit, "mSelectNone", QStringLiteral("Select &None"),
                         QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    m.mEdit->addSeparator();
    m.mBringToFront = item(m.mEdit, "mBringToFront", QStringLiteral("Bring to &Front"),
                           QKeySequence(QStringLiteral("Ctrl+]")));
    m.mSendToBack = item(m.mEdit, "mSendToBack", QStringLiteral("Send to &Back"), QKeySequence(QStringLiteral("Ctrl+[")));
    m.mMirrorItem = item(m.mEdit, "mMirrorItem", QStringLiteral("&Mirror"), QKeySequence(QStringLiteral("Ctrl+M")));
    m.mEdit->addSeparator();
    m.mAddLayer = item(m.mEdit, "mAddLayer", QStringLiteral("Add &Layer"));
    m.mMoveToLayer = item(m.mEdit, "mMoveToLayer", QStringLiteral("Move to La&yer..."));
    for (QAction* action : {m.mCut, m.mCopy, m.mPaste, m.mDelete, m.mSelectNone, m.mBringToFront, m.mSendToBack,
                            m.mMirrorItem, m.mMoveToLayer})
        action->setEnabled(false);

    m.mTools = menu(bar, "mTools", QStringLiteral("&Tools"));
    m.mAlign = item(m.mTools, "mAlign", QStringLiteral("Toggle Alignment"), QKeySequence(QStringLiteral("Ctrl+A")));
    m.mNoGap = item(m.mTools, "mNoGap", QStringLiteral("No Gap Between Random Buildings"), {}, true);
    m.mHideMouse = item(m.mTools, "mHideMouse", QStringLiteral("Hide Mouse Cursor"),
                        QKeySequence(QStringLiteral("Ctrl+H")), true);
    m.mScatterClear = item(m.mTools, "mScatterClear", QStringLiteral("Clear Scatter Set"));
    m.mScatterTurns = submenu(*m.mTools, "mScatterTurns", QStringLiteral("Scatter Turns"),
                              QStringLiteral("How scattered buildings are turned and mirrored"));
    m.mTurnNone = item(m.mScatterTurns, "mTurnNone", QStringLiteral("No Turns"), {}, true);
    m.mTurnQuarter = item(m.mScatterTurns, "mTurnQuarter", QStringLiteral("Quarter Turns"), {}, true);
    m.mTurnAny = item(m.mScatterTurns, "mTurnAny", QStringLiteral("Any Angle"), {}, true);
    m.mTurnFollow = item(m.mScatterTurns, "mTurnFollow", QStringLiteral("Follow the Drag"), {}, true);
    auto* turns = new QActionGroup(m.mScatterTurns);
    for (QAction* choice : {m.mTurnNone, m.mTurnQuarter, m.mTurnAny, m.mTurnFollow})
        turns->addAction(choice);
    m.mTurnNone->setChecked(true);
    m.mScatterTurns->addSeparator();
    m.mMirror = item(m.mScatterTurns, "mMirror", QStringLiteral("Random Mirror"), {}, true);
    m.mCentreOnPointer = item(m.mTools, "mCentreOnPointer", QStringLiteral("Centre on &Pointer"), {}, true);
    m.mFindBuilding = item(m.mTools, "mFindBuilding", QStringLiteral("Find &Building..."), QKeySequence(QStringLiteral("Ctrl+K")));
    m.mBuildingScale = item(m.mTools, "mBuildingScale", QStringLiteral("Building S&cale..."),
                            QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    m.mTools->addSeparator();
    m.mText = item(m.mTools, "mText", QStringLiteral("Text &Label..."), QKeySequence(QStringLiteral("Ctrl+T")));
    m.mTextOnPath = item(m.mTools, "mTextOnPath", QStringLiteral("Text &Along Path..."),
                         QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    m.mTextOnPath->setEnabled(false); // until one path is selected
    m.mLineStreet = item(m.mTools, "mLineStreet", QStringLiteral("Li&ne the Street..."),
                         QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    m.mLineStreet->setEnabled(false); // until one path is selected
    m.mDrawing = item(m.mTools, "mDrawing", QStringLiteral("&Toggle Drawing Mode"),
                      QKeySequence(QStringLiteral("Ctrl+D")), true);
    m.mEraser = item(m.mTools, "mEraser", QStringLiteral("&Eraser"), QKeySequence(QStringLiteral("Ctrl+E")), true);
    m.mSelect = item(m.mTools, "mSelect", QStringLiteral("&Select"), QKeySequence(QStringLiteral("Ctrl+L")), true);
    m.mPath = item(m.mTools, "mPath", QStringLiteral("&Path"), QKeySequence(QStringLiteral("Ctrl+R")), true);
    m.mPathStyle = item(m.mTools, "mPathStyle", QStringLiteral("Path St&yle..."));
    m.mPathPreset = submenu(*m.mTools, "mPathPreset", QStringLiteral("Path P&reset"),
                            QStringLiteral("Start the next path as a road, a river, a wall, a field..."));
    m.mFillGround = item(m.mTools, "mFillGround", QStringLiteral("Fill &Ground..."));
    m.mTools->addSeparator();
    m.mOptions = submenu(*m.mTools, "mOptions", QStringLiteral("&Options"), QStringLiteral("The look of labels"));
    m.mFont = item(m.mOptions, "mFont", QStringLiteral("Text &Font..."), QKeySequence(QStringLiteral("Ctrl+F")));
    m.mColor = item(m.mOptions, "mColor", QStringLiteral("Text &Color..."));
    m.mHalo = item(m.mOptions, "mHalo", QStringLiteral("Text &Halo..."));

    m.mView = menu(bar, "mView", QStringLiteral("&View"));
    m.mZoomIn = item(m.mView, "mZoomIn", QStringLiteral("Zoom &In"));
    m.mZoomIn->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    setTip(*m.mZoomIn, tipFor(m.mZoomIn->objectName()));
    m.mZoomOut = item(m.mView, "mZoomOut", QStringLiteral("Zoom &Out"), QKeySequence(QStringLiteral("Ctrl+-")));
    m.mActualSize = item(m.mView, "mActualSize", QStringLiteral("&Actual Size"), QKeySequence(QStringLiteral("Ctrl+0")));
    m.mFitTown = item(m.mView, "mFitTown", QStringLiteral("&Fit Town in Window"), QKeySequence(QStringLiteral("Ctrl+9")));
    m.mView->addSeparator();
    m.mGrid = item(m.mView, "mGrid", QStringLiteral("&Grid"), QKeySequence(QStringLiteral("Ctrl+G")), true);
    m.mGridSettings = item(m.mView, "mGridSettings", QStringLiteral("Grid &Settings..."));
    m.mSnapToGrid = item(m.mView, "mSnapToGrid", QStringLiteral("S&nap to Grid"),
                         QKeySequence(QStringLiteral("Ctrl+Shift+G")), true);
    m.mView->addSeparator();
    m.mStatusBar = item(m.mView, "mStatusBar", QStringLiteral("&Status Bar"), {}, true);
    m.mStatusBar->setChecked(true);
    m.mLayers = item(m.mView, "mLayers", QStringLiteral("&Layers"), {}, true);
    m.mToolBar = item(m.mView, "mToolBar", QStringLiteral("&Tool Bar"), {}, true);

    m.mRotate = menu(bar, "mRotate", QStringLiteral("&Rotate"));
    const QString captions[8] = {
        QStringLiteral("0°"),      QStringLiteral("45° CCW"), QStringLiteral("90° CCW"),
        QStringLiteral("135° CCW"), QStringLiteral("180°"),    QStringLiteral("135° CW"),
        QStringLiteral("90° CW"),  QStringLiteral("45° CW")};
    for (int k = 0; k < 8; ++k) {
        const QByteArray name = "mRotateDegrees" + QByteArray::number(k);
        m.mRotateDegrees[k] = item(m.mRotate, name.constData(), captions[k],
                                   QKeySequence(Qt::Key_F1 + k));
    }
    m.mRotate->addSeparator();
    m.mRotatePrev = item(m.mRotate, "mRotatePrev", QStringLiteral("&Repeat Prev. Rotate"),
                         QKeySequence(Qt::Key_F9));

    m.mHelp = menu(bar, "mHelp", QStringLiteral("&Help"));
    m.mGuide = item(m.mHelp, "mGuide", QStringLiteral("&User Guide")); // F1 turns buildings
    m.mAbout = item(m.mHelp, "mAbout", QStringLiteral("&About Burgolan..."));
    return m;
}

} // namespace burgolan
