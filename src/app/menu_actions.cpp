#include "app/menu_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace burgolan {

namespace {

QAction* item(QMenu* menu, const char* name, const QString& caption,
              const QKeySequence& shortcut = {}, bool checkable = false)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setCheckable(checkable);
    return action;
}

QMenu* menu(QMenuBar& bar, const char* name, const QString& caption)
{
    auto* m = bar.addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

} // namespace

MenuActions buildMenuBar(QMenuBar& bar)
{
    MenuActions m;
    m.mFile = menu(bar, "mFile", QStringLiteral("&File"));
    m.mNew = item(m.mFile, "mNew", QStringLiteral("&New Town..."), QKeySequence(QStringLiteral("Ctrl+N")));
    m.mOpen = item(m.mFile, "mOpen", QStringLiteral("&Open Town..."));
    m.mRecent = m.mFile->addMenu(QStringLiteral("Recent &Towns"));
    m.mRecent->setObjectName(QStringLiteral("mRecent"));
    m.mSave = item(m.mFile, "mSave", QStringLiteral("&Save Town"), QKeySequence(QStringLiteral("Ctrl+S")));
    m.mSave->setEnabled(false);
    m.mSaveAs = item(m.mFile, "mSaveAs", QStringLiteral("Save Town &As..."), QKeySequence(Qt::Key_F12));
    m.mSmallerPng = item(m.mFile, "mSmallerPng", QStringLiteral("Smaller P&NG Files"), {}, true);
    m.mFile->addSeparator();
    m.mList = item(m.mFile, "mList", QStringLiteral("Open Building List..."),
                   QKeySequence(QStringLiteral("Ctrl+B")));
    m.mFile->addSeparator();
    m.mPageSetup = item(m.mFile, "mPageSetup", QStringLiteral("Page Set&up..."));
    m.mPrintOptions = item(m.mFile, "mPrintOptions", QStringLiteral("Print Opt&ions..."));
    m.mPrintPreview = item(m.mFile, "mPrintPreview", QStringLiteral("Print Pre&view..."));
    m.mPrint = item(m.mFile, "mPrint", QStringLiteral("&Print..."), QKeySequence(QStringLiteral("Ctrl+P")));
    m.mExportPdf = item(m.mFile, "mExportPdf", QStringLiteral("&Export PDF..."));
    m.mStampGrid = item(m.mFile, "mStampGrid", QStringLiteral("Stamp Grid into Town"));
    m.mFile->addSeparator();
    m.mExit = item(m.mFile, "mExit", QStringLiteral("E&xit"));

    m.mEdit = menu(bar, "mEdit", QStringLiteral("&Edit"));
    m.mUndo = item(m.mEdit, "mUndo", QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m.mUndo->setEnabled(false);
    m.mRedo = item(m.mEdit, "mRedo", QStringLiteral("&Redo"));
    m.mRedo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    m.mRedo->setEnabled(false);
    m.mEdit->addSeparator();
    m.mCut = item(m.mEdit, "mCut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")));
    m.mCopy = item(m.mEdit, "mCopy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
    m.mPaste = item(m.mEdit, "mPaste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")));
    m.mDelete = item(m.mEdit, "mDelete", QStringLiteral("&Delete"), QKeySequence(QKeySequence::Delete));
    m.mEdit->addSeparator();
    m.mBringToFront = item(m.mEdit, "mBringToFront", QStringLiteral("Bring to &Front"),
                           QKeySequence(QStringLiteral("Ctrl+]")));
    m.mSendToBack = item(m.mEdit, "mSendToBack", QStringLiteral("Send to &Back"), QKeySequence(QStringLiteral("Ctrl+[")));
    m.mMirrorItem = item(m.mEdit, "mMirrorItem", QStringLiteral("&Mirror"), QKeySequence(QStringLiteral("Ctrl+M")));
    for (QAction* action : {m.mCut, m.mCopy, m.mPaste, m.mDelete, m.mBringToFront, m.mSendToBack, m.mMirrorItem})
        action->setEnabled(false);

    m.mTools = menu(bar, "mTools", QStringLiteral("&Tools"));
    m.mAlign = item(m.mTools, "mAlign", QStringLiteral("Toggle Alignment"), QKeySequence(QStringLiteral("Ctrl+A")));
    m.mNoGap = item(m.mTools, "mNoGap", QStringLiteral("No Gap Between Random Buildings"), {}, true);
    m.mHideMouse = item(m.mTools, "mHideMouse", QStringLiteral("Hide Mouse Cursor"),
                        QKeySequence(QStringLiteral("Ctrl+H")), true);
    m.mScatterClear = item(m.mTools, "mScatterClear", QStringLiteral("Clear Scatter Set"));
    m.mScatterTurns = m.mTools->addMenu(QStringLiteral("Scatter Turns"));
    m.mScatterTurns->setObjectName(QStringLiteral("mScatterTurns"));
    m.mTurnNone = item(m.mScatterTurns, "mTurnNone", QStringLiteral("No Turns"), {}, true);
    m.mTurnQuarter = item(m.mScatterTurns, "mTurnQuarter", QStringLiteral("Quarter Turns"), {}, true);
    m.mTurnAny = item(m.mScatterTurns, "mTurnAny", QStringLiteral("Any Angle"), {}, true);
    auto* turns = new QActionGroup(m.mScatterTurns);
    for (QAction* choice : {m.mTurnNone, m.mTurnQuarter, m.mTurnAny})
        turns->addAction(choice);
    m.mTurnNone->setChecked(true);
    m.mScatterTurns->addSeparator();
    m.mMirror = item(m.mScatterTurns, "mMirror", QStringLiteral("Random Mirror"), {}, true);
    m.mTools->addSeparator();
    m.mText = item(m.mTools, "mText", QStringLiteral("Text &Label..."), QKeySequence(QStringLiteral("Ctrl+T")));
    m.mDrawing = item(m.mTools, "mDrawing", QStringLiteral("&Toggle Drawing Mode"),
                      QKeySequence(QStringLiteral("Ctrl+D")), true);
    m.mEraser = item(m.mTools, "mEraser", QStringLiteral("&Eraser"), QKeySequence(QStringLiteral("Ctrl+E")), true);
    m.mSelect = item(m.mTools, "mSelect", QStringLiteral("&Select"), QKeySequence(QStringLiteral("Ctrl+L")), true);
    m.mTools->addSeparator();
    m.mOptions = m.mTools->addMenu(QStringLiteral("&Options"));
    m.mOptions->setObjectName(QStringLiteral("mOptions"));
    m.mFont = item(m.mOptions, "mFont", QStringLiteral("Text &Font..."), QKeySequence(QStringLiteral("Ctrl+F")));
    m.mColor = item(m.mOptions, "mColor", QStringLiteral("Text &Color..."));
    m.mHalo = item(m.mOptions, "mHalo", QStringLiteral("Text &Halo..."));

    m.mView = menu(bar, "mView", QStringLiteral("&View"));
    m.mZoomIn = item(m.mView, "mZoomIn", QStringLiteral("Zoom &In"));
    m.mZoomIn->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    m.mZoomOut = item(m.mView, "mZoomOut", QStringLiteral("Zoom &Out"), QKeySequence(QStringLiteral("Ctrl+-")));
    m.mActualSize = item(m.mView, "mActualSize", QStringLiteral("&Actual Size"), QKeySequence(QStringLiteral("Ctrl+0")));
    m.mFitTown = item(m.mView, "mFitTown", QStringLiteral("&Fit Town in Window"), QKeySequence(QStringLiteral("Ctrl+9")));
    m.mView->addSeparator();
    m.mGrid = item(m.mView, "mGrid", QStringLiteral("&Grid"), QKeySequence(QStringLiteral("Ctrl+G")), true);
    m.mGridSettings = item(m.mView, "mGridSettings", QStringLiteral("Grid &Settings..."));
    m.mView->addSeparator();
    m.mStatusBar = item(m.mView, "mStatusBar", QStringLiteral("&Status Bar"), {}, true);
    m.mStatusBar->setChecked(true);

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
    m.mAbout = item(m.mHelp, "mAbout", QStringLiteral("&About Burgolan..."));
    return m;
}

} // namespace burgolan
