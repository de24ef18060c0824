#include "app/main_window.h"

#include "app/commands.h"
#include "app/look.h"
#include "app/splash_window.h"
#include "canvas/canvas_dispatch.h"
#include "canvas/town_canvas.h"
#include "palette/load_building_list.h"
#include "palette/palette_panel.h"
#include "platform/platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>

namespace burgolan {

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
    QImage town(800, 600, QImage::Format_RGB32);
    town.fill(canvas_->surface().BackColor);
    canvas_->setTownImage(std::move(town));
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

    connect(scrollList_, &QScrollBar::valueChanged, this,
            [this](int value) { palette_->move(palette_->x(), scrollList_->y() - value); });
    connect(townHScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        canvas_->surface().Refresh();
        canvas_->move(-value, canvas_->y());
    });
    connect(townVScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        canvas_->surface().Refresh();
        canvas_->move(canvas_->x(), -value);
    });

    for (QWidget* surface : {static_cast<QWidget*>(client_), static_cast<QWidget*>(palette_)}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }

    resize(673, 458 + menuBar()->sizeHint().height());
}

SplashWindow* MainWindow::splash()
{
    if (!splash_)
        splash_ = new SplashWindow(this);
    return splash_;
}

void MainWindow::load()
{
    centreOnScreen();
    state_.widest_picture = 0;
    state_.town_changed = false;
    state_.list_folder = QDir::currentPath() + QStringLiteral("/townfile/Color/");
    state_.list_file = state_.list_folder + QStringLiteral("ColorList.txt");
    state_.town_file.clear();
    state_.town_width = 800;
    state_.town_height = 600;
    state_.anchor_mode = 1;
    state_.buildings_drawn = 0;
    state_.no_gap = false;
    state_.town_folder.clear();
    layoutControls();
    load_building_list(*this);
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void MainWindow::layoutControls()
{
    const int clientWidth = client_->width();
    const int clientHeight = client_->height();
    scrollList_->setGeometry(0, 0, 16, clientHeight);
    scrollList_->setMaximum(std::max(0, palette_->height() - clientHeight));
    townHScroll_->setGeometry(212, clientHeight - 16, std::max(0, clientWidth - 228), 16);
    townVScroll_->setGeometry(clientWidth - 16, 0, 16, std::max(0, clientHeight - 16));
    townHolder_->setGeometry(212, 0, townHScroll_->width(), townVScroll_->height());
    fit_town_view();
}

void MainWindow::fit_town_view()
{
    const int viewWidth = townHolder_->width();
    const int viewHeight = townHolder_->height();
    const QSize canvas = canvas_->size();
    QPoint place(0, 0);
    const bool taller = state_.town_height > viewHeight;
    townVScroll_->setVisible(taller);
    townVScroll_->setRange(0, taller ? canvas.height() - viewHeight : 0);
    townVScroll_->setValue(0);
    if (!taller)
        place = QPoint((viewWidth - canvas.width()) / 2, (viewHeight - canvas.height()) / 2);
    const bool wider = state_.town_width > viewWidth;
    townHScroll_->setVisible(wider);
    townHScroll_->setRange(0, wider ? canvas.width() - viewWidth : 0);
    townHScroll_->setValue(0);
    if (wider)
        place = QPoint(0, 0);
    else
        place = QPoint((viewWidth - canvas.width()) / 2, taller ? 0 : (viewHeight - canvas.height()) / 2);
    canvas_->move(place);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (client_)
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
