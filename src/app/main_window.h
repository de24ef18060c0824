#pragma once
// frmSelection: the main window, the program's composition root. It owns the town document,
// the palette, the tools, the controls, the menu bar and the common dialog, and wires them
// together; the commands live beside their subsystems.
#include "app/menu_actions.h"
#include "canvas/town_view.h"
#include "files/town_commands.h"
#include "files/town_opener.h"
#include "platform/common_dialog.h"
#include "town/drawing_style.h"
#include "town/selection/item_clipboard.h"
#include "town/selection/item_selection.h"
#include "town/town_document.h"

#include <QImage>
#include <QMainWindow>

#include <memory>

class QScrollBar;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace burgolan {

class BuildingPalette;
class BuildingRotation;
class BuildingTool;
class DrawingMode;
class EraserTool;
class SelectTool;
class ImageList;
class PalettePanel;
class SplashWindow;
class TextLabel;
class TownCanvas;
class TownStatus;
class ToolRegistry;
class ToolRouter;

namespace journal {
class TownJournal;
}

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    TownDocument& document() { return document_; }
    const TownDocument& document() const { return document_; }
    // The selected items, shared by every tool and the Edit menu.
    ItemSelection& selection() { return selection_; }
    // The items cut or copied: kept across New Town and Open Town.
    ItemClipboard& itemClipboard() { return clipboard_; }
    BuildingPalette& palette() { return *palette_; }
    BuildingTool& buildingTool() { return *building_; }
    BuildingRotation& rotation() { return *rotation_; }
    DrawingMode& drawingMode() { return *drawing_; }
    TextLabel& labels() { return *labels_; }
    TownFilePlace& townFiles() { return townFiles_; }
    // Opens town files beside the event loop (Open Town, Recent Towns, drops, the command line).
    TownOpener& townOpener() { return *opener_; }
    journal::TownJournal& townJournal() { return *journal_; }
    // The colours and lettering the tools and the text commands share.
    DrawingStyle& style() { return style_; }

    const MenuActions& menus() const { return menus_; }
    CommonDialog& CommonDialog1() { return dialog_; }
    ImageList& ImageListBuilding();
    // The rotation source: the current building's bitmap as read from its file.
    QImage& Picture1();

    QWidget* client() const { return client_; }
    QScrollBar* ScrollList() const;
    PalettePanel* ListHolder() const { return palette_panel_; }
    TownView* townView() const { return townView_; }
    QWidget* PictureTownHolder() const { return townView_; }
    TownCanvas* PictureTown() const { return townView_->PictureTown(); }
    QScrollBar* TownVScroll() const { return townView_->TownVScroll(); }
    QScrollBar* TownHScroll() const { return townView_->TownHScroll(); }
    SplashWindow* splash();
    ToolRouter& router() { return *router_; }
    ToolRegistry& tools() { return *tools_; }
    EraserTool& eraser() { return *eraser_; }
    SelectTool& selector() { return *select_; }
    TownStatus& status() { return *status_; }
    TownStatus& townStatus() { return *status_; }

    // The main-window load: start values, then the default building list.
    void load();
    // Lays the controls out for the current client size and fits the town into its view
    // (app/main_layout.h).
    void layoutControls();
    // Starts opening `path` as Open Town does once a file is chosen, the question about unsaved
    // drawing first (a recent town, a dropped file).
    void openTownAsked(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The pointer moving over the window's own surface or the palette wipes the overlay.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildTools();
    void buildJournal();
    // Accepts a drag or drop of files at `position` (window pixels) when it can be used there.
    bool acceptsDrop(const QDropEvent& event) const;

    TownDocument document_;
    ItemSelection selection_{document_};
    ItemClipboard clipboard_;
    MenuActions menus_;
    CommonDialog dialog_;
    TownFilePlace townFiles_;
    DrawingStyle style_;
    std::unique_ptr<TownOpener> opener_;
    std::unique_ptr<journal::TownJournal> journal_;

    QWidget* client_ = nullptr;
    PalettePanel* palette_panel_ = nullptr;
    TownView* townView_ = nullptr;
    SplashWindow* splash_ = nullptr;
    TownStatus* status_ = nullptr;

    BuildingPalette* palette_ = nullptr;
    BuildingTool* building_ = nullptr;
    BuildingRotation* rotation_ = nullptr;
    DrawingMode* drawing_ = nullptr;
    TextLabel* labels_ = nullptr;
    EraserTool* eraser_ = nullptr;
    SelectTool* select_ = nullptr;
    std::unique_ptr<ToolRouter> router_;
    ToolRegistry* tools_ = nullptr;
};

} // namespace burgolan
