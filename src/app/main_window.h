#pragma once
// frmSelection: the main window. It owns the program state, the controls, the menu bar, the
// common dialog and the building image list; the commands live beside their subsystems.
#include "app/menu_actions.h"
#include "app/program_state.h"
#include "platform/common_dialog.h"
#include "platform/image_list.h"

#include <QImage>
#include <QMainWindow>

#include <memory>

class QScrollBar;

namespace burgolan {

class CanvasDispatch;
class PalettePanel;
class SplashWindow;
class TownCanvas;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    ProgramState& state() { return state_; }
    const MenuActions& menus() const { return menus_; }
    CommonDialog& CommonDialog1() { return dialog_; }
    ImageList& ImageListBuilding() { return images_; }
    // The rotation source: the current building's bitmap as read from its file.
    QImage& Picture1() { return picture1_; }

    QWidget* client() const { return client_; }
    QScrollBar* ScrollList() const { return scrollList_; }
    PalettePanel* ListHolder() const { return palette_; }
    QWidget* PictureTownHolder() const { return townHolder_; }
    TownCanvas* PictureTown() const { return canvas_; }
    QScrollBar* TownVScroll() const { return townVScroll_; }
    QScrollBar* TownHScroll() const { return townHScroll_; }
    SplashWindow* splash();
    CanvasDispatch& dispatch() { return *dispatch_; }

    // The main-window load: start values, then the default building list.
    void load();
    // Lays the controls out for the current client size and fits the town into its view
    // (app/main_layout.h).
    void layoutControls();
    // Scroll bars and canvas place for the current town size; called after the canvas changed size.
    void fit_town_view();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The pointer moving over the window's own surface or the palette wipes the overlay.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();

    ProgramState state_;
    MenuActions menus_;
    CommonDialog dialog_;
    ImageList images_;
    QImage picture1_;

    QWidget* client_ = nullptr;
    QScrollBar* scrollList_ = nullptr;
    PalettePanel* palette_ = nullptr;
    QWidget* townHolder_ = nullptr;
    TownCanvas* canvas_ = nullptr;
    QScrollBar* townVScroll_ = nullptr;
    QScrollBar* townHScroll_ = nullptr;
    SplashWindow* splash_ = nullptr;
    std::unique_ptr<CanvasDispatch> dispatch_;
};

} // namespace burgolan
