#pragma once
// Every item of the main window's menu bar, named as the code refers to it. Each QAction
// also carries its name as objectName so tests find it.
#include <QString>

#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace burgolan {

struct MenuActions {
    QMenu* mFile = nullptr;
    QAction* mNew = nullptr;
    QAction* mOpen = nullptr;
    QMenu* mRecent = nullptr;
    QAction* mSave = nullptr;
    QAction* mSaveAs = nullptr;
    QAction* mSmallerPng = nullptr;
    QAction* mPlacePicture = nullptr;
    QAction* mList = nullptr;
    QAction* mPageSetup = nullptr;
    QAction* mPrintOptions = nullptr;
    QAction* mPrintPreview = nullptr;
    QAction* mPrint = nullptr;
    QAction* mExportPdf = nullptr;
    QAction* mExportPicture = nullptr;
    QAction* mExportVtt = nullptr;
    QAction* mStampGrid = nullptr;
    QAction* mExit = nullptr;

    QMenu* mEdit = nullptr;
    QAction* mUndo = nullptr;
    QAction* mRedo = nullptr;
    QAction* mCut = nullptr;
    QAction* mCopy = nullptr;
    QAction* mPaste = nullptr;
    QAction* mDelete = nullptr;
    QAction* mSelectAll = nullptr;
    QAction* mSelectNone = nullptr;
    QAction* mBringToFront = nullptr;
    QAction* mSendToBack = nullptr;
    QAction* mMirrorItem = nullptr;
    QAction* mAddLayer = nullptr;
    QAction* mMoveToLayer = nullptr;

    QMenu* mTools = nullptr;
    QAction* mAlign = nullptr;
    QAction* mNoGap = nullptr;
    QAction* mHideMouse = nullptr;
    QAction* mScatterClear = nullptr;
    QMenu* mScatterTurns = nullptr;
    QAction* mTurnNone = nullptr;
    QAction* mTurnQuarter = nullptr;
    QAction* mTurnAny = nullptr;
    QAction* mTurnFollow = nullptr;
    QAction* mMirror = nullptr;
    QAction* mText = nullptr;
    QAction* mTextOnPath = nullptr;
    QAction* mLineStreet = nullptr;
    QAction* mDrawing = nullptr;
    QAction* mEraser = nullptr;
    QAction* mSelect = nullptr;
    QAction* mPath = nullptr;
    QAction* mPathStyle = nullptr;
    QMenu* mPathPreset = nullptr; // its items come with the Path tool's presets
    QAction* mFillGround = nullptr;
    QAction* mFindBuilding = nullptr;
    QAction* mCentreOnPointer = nullptr;
    QAction* mBuildingScale = nullptr;
    QMenu* mOptions = nullptr;
    QAction* mFont = nullptr;
    QAction* mColor = nullptr;
    QAction* mHalo = nullptr;

    QMenu* mView = nullptr;
    QAction* mZoomIn = nullptr;
    QAction* mZoomOut = nullptr;
    QAction* mActualSize = nullptr;
    QAction* mFitTown = nullptr;
    QAction* mGrid = nullptr;
    QAction* mGridSettings = nullptr;
    QAction* mSnapToGrid = nullptr;
    QAction* mStatusBar = nullptr;
    QAction* mLayers = nullptr;
    QAction* mToolBar = nullptr;

    QMenu* mRotate = nullptr;
    std::array<QAction*, 8> mRotateDegrees{};
    QAction* mRotatePrev = nullptr;

    QMenu* mHelp = nullptr;
    QAction* mGuide = nullptr;
    QAction* mAbout = nullptr;
};

// Builds the whole menu bar with its captions, shortcuts, tips and start states.
MenuActions buildMenuBar(QMenuBar& bar);

// Says what `action` does in the status bar while the pointer is on it, and as its tooltip with
// its key.
void setTip(QAction& action, const QString& tip);

} // namespace burgolan
