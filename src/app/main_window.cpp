#include "app/main_window.h"

#include "app/commands.h"
#include "app/look.h"
#include "app/main_layout.h"
#include "app/splash_window.h"
#include "canvas/canvas_dispatch.h"
#include "canvas/town_canvas.h"
#include "core/bmp/town_image.h"
#include "core/int16.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"
#include "platform/platform.h"
#include "platform/screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QMenuBar>
#include <QScrollBar>

namespace burgolan {

namespace {
constexpr int kDesignClientWidth = 673;
constexpr int kDesignClientHeight = 458;
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmSelection"));
    setWindowTitle(kProgramTitle);
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    menus_ = buildMenuBar(*menuBar());
    buildControls();
    dispatch_ = std::make_unique<CanvasDispatch>(*this);
    installCommands(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    paintDialogBackground(*client_);
    setCentralWidget(client_);

    // Created bottom to top: the palette lies beneath the town view and its scroll bars.
    palette_ = new PalettePanel(client_);
    palette_->setGeometry(16, -1, 196, 458);
    palette_->hide();

    scrollList_ = new QScrollBar(Qt::Vertical, client_);
    scrollList_->setObjectName(QStringLiteral("ScrollList"));
    scrollList_->setGeometry(0, 0, 16, 458);

    townHolder_ = new QWidget(client_);
    townHolder_->setObjectName(QStringLiteral("PictureTownHolder"));
    paintDialogBackground(*townHolder_);
    townHolder_->setGeometry(212, 0, 445, 442);

    canvas_ = new TownCanvas(townHolder_);
    if (auto town = allocateTownImage(state_.town_width, state_.town_height)) {
        fillTownImage(*town, canvas_->surface().BackColor.rgb());
        canvas_->setTownImage(std::move(*town));
    }
    canvas_->move(1, 0);

    townVScroll_ = new QScrollBar(Qt::Vertical, client_);
    townVScroll_->setObjectName(QStringLiteral("TownVScroll"));
    townVScroll_->setGeometry(657, 0, 16, 442);
    townVScroll_->setSingleStep(10);
    townVScroll_->setPageStep(50);

    townHScroll_ = new QScrollBar(Qt::Horizontal, client_);
    townHScroll_->setObjectName(QStringLiteral("TownHScroll"));
    townHScroll_->setGeometry(212, 442, 445, 16);
    townHScroll_->setSingleStep(10);
    townHScroll_->setPageStep(50);

    connectScrollBars(*this);

    for (QWidget* surface : {static_cast<QWidget*>(client_), static_cast<QWidget*>(palette_)}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }

    keepMinimumSize(*this);
    resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
}

SplashWindow* MainWindow::splash()
{
    if (!splash_)
        splash_ = new SplashWindow(this);
    return splash_;
}

void MainWindow::load()
{
    centreOnScreen(*this);
    state_.widest_picture = 0;
    state_.town_changed = false;
    // The non-client parts as they stand at load (frame, caption, menu bar). The layout itself
    // measures the client area at every resize, which also follows a menu bar that changes height.
    const QSize outer = frameGeometry().size();
    state_.chrome_height = roundToInt16(outer.height() - scrollList_->height());
    state_.chrome_width = roundToInt16(outer.width() - kDesignClientWidth);
    state_.list_folder = QDir::currentPath() + QStringLiteral("/townfile/Color/");
    state_.list_file = state_.list_folder + QStringLiteral("ColorList.txt");
    state_.town_file.clear();
    state_.town_width = 800;
    state_.town_height = 600;
    state_.anchor_mode = 1;
    state_.buildings_drawn = 0;
    state_.no_gap = false;
    state_.town_folder.clear();
    // The town scroll bars' ranges for the design-size view; the first showing lays out again.
    fit_town_view();
    load_building_list(*this);
}

void MainWindow::layoutControls()
{
    layoutMainWindow(*this);
}

void MainWindow::fit_town_view()
{
    fitTownView(*this);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isMinimized())
        return;
    // May grow the window to its minimum, which lays it out in a nested resize first.
    keepMinimumSize(*this);
    layoutControls();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The frame is known once the window is on screen; the minimum is an outer size.
    keepMinimumSize(*this);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Coming back from the task bar lays the window out again, as any size change does.
    if (event->type() == QEvent::WindowStateChange
        && (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)
        && !isMinimized())
        layoutControls();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && (watched == client_ || watched == palette_))
        canvas_->surface().Refresh();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (state_.town_changed
        && !platform().question(this,
                                QStringLiteral("Changes have been made.\r\nAre you sure you want to Exit?"),
                                QStringLiteral("New Town Warning"))) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with the main window, whatever other windows are still open.
    QApplication::quit();
}

} // namespace burgolan
