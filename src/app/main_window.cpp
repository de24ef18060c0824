#include "app/main_window.h"

#include "app/commands.h"
#include "app/file_drops.h"
#include "platform/look.h"
#include "app/main_layout.h"
#include "app/splash_window.h"
#include "app/town_status.h"
#include "canvas/selection_frames.h"
#include "canvas/tool_registry.h"
#include "canvas/tool_router.h"
#include "canvas/town_canvas.h"
#include "core/files/bmp/town_image.h"
#include "core/view/view_fit.h"
#include "files/discard_question.h"
#include "files/recovery_offer.h"
#include "palette/building_palette.h"
#include "palette/default_list.h"
#include "palette/load_building_list.h"
#include "palette/palette_commands.h"
#include "palette/palette_panel.h"
#include "platform/screen.h"
#include "tools/building_rotation.h"
#include "tools/building_tool.h"
#include "tools/drawing_mode.h"
#include "tools/eraser_tool.h"
#include "tools/select_tool.h"
#include "tools/text_label.h"
#include "town/journal/town_journal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QIcon>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>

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
    setAcceptDrops(true);
    opener_ = std::make_unique<TownOpener>(document_, townFiles_, style_, this);
    menus_ = buildMenuBar(*menuBar());
    buildControls();
    buildTools();
    installCommands(*this);
    buildJournal();
}

void MainWindow::buildJournal()
{
    journal_ = std::make_unique<journal::TownJournal>(document_, recoveryFolder());
    connect(opener_.get(), &TownOpener::pictureBaseRead, journal_.get(), &journal::TownJournal::setPictureBase);
    // Drawing goes on without a journal: the status bar says so once.
    connect(journal_.get(), &journal::TownJournal::failed, this,
            [this](const QString& why) { statusBar()->showMessage(why, 20000); });
}

MainWindow::~MainWindow()
{
    // An open still running stops (its thread joined) before anything it would open into goes.
    opener_.reset();
    // A clean end: the town was saved, or the user chose to leave it.
    journal_.reset();
    // The controls go first: the canvas shows the document, which is a member.
    delete client_;
}

void MainWindow::buildTools()
{
    TownCanvas& canvas = *PictureTown();
    const ToolContext context{document_, *palette_, canvas, style_, this};
    building_ = new BuildingTool(context, this);
    rotation_ = new BuildingRotation(context, *building_, this);
    drawing_ = new DrawingMode(context, *menus_.mDrawing, this);
    labels_ = new TextLabel(context, *menus_.mHideMouse, this);
    eraser_ = new EraserTool(context, drawing_->brush(), this);
    select_ = new SelectTool(context, selection_, this);
    showSelectionFrames(selection_, canvas.overlay(), this);

    // Every tool, registered once with the item that chooses it. Building mode is the tool while
    // no item is checked; its right button turns the building.
    router_ = std::make_unique<ToolRouter>(canvas, document_);
    router_->addTemporary(labels_);
    router_->setBusyGuard(rotation_);
    router_->setKeyFallback(building_);
    tools_ = new ToolRegistry(*router_, this);
    tools_->setDefaultTool(building_, rotation_);
    tools_->registerTool(drawing_, menus_.mDrawing);
    tools_->registerTool(eraser_, menus_.mEraser);
    tools_->registerTool(select_, menus_.mSelect);
    // The status bar names the tool: its menu item's words, or building mode's.
    const auto showTool = [this](QAction* action) {
        status_->showTool(action ? action->text().remove(QLatin1Char('&')).remove(QStringLiteral("Toggle ")) : tr("Building Mode"));
    };
    connect(tools_, &ToolRegistry::toolChanged, this, showTool);
    showTool(nullptr);
    canvas.setInput(router_.get());
}

QScrollBar* MainWindow::ScrollList() const
{
    return palette_panel_->ScrollList();
}

ImageList& MainWindow::ImageListBuilding()
{
    return palette_->ImageListBuilding();
}

QImage& MainWindow::Picture1()
{
    return palette_->Picture1();
}

void MainWindow::buildControls()
{
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    paintDialogBackground(*client_);
    setCentralWidget(client_);

    palette_ = new BuildingPalette(this);
    // Created bottom to top: the palette lies beneath the town view and its scroll bars.
    palette_panel_ = new PalettePanel(*palette_, client_);
    palette_panel_->setGeometry(16, -1, 196, 458);
    palette_panel_->hide();
    ScrollList()->setGeometry(0, 0, 16, 458);

    // The town view at its design-size places until the first layout; its scroll bars' ranges
    // come with the first fit.
    townView_ = new TownView(client_);
    townView_->setGeometry(212, 0, 445, 442);
    TownVScroll()->setGeometry(657, 0, 16, 442);
    TownHScroll()->setGeometry(212, 442, 445, 16);
    if (auto town = createTownImage(800, 600, style_.BackColor.rgb()))
        document_.replaceTown(std::move(*town), {}, style_.BackColor.rgb());
    townView_->showDocument(document_);

    status_ = new TownStatus(*statusBar(), *PictureTown(), document_);

    for (QWidget* surface : {static_cast<QWidget*>(client_), static_cast<QWidget*>(palette_panel_)}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }

    keepMinimumSize(*this);
    // The status bar comes below the design-size client area.
    resize(kDesignClientWidth,
           kDesignClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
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
    // Every other start value is the one its owner starts with.
    const ListPlace list = defaultListPlace(QDir::currentPath(), QCoreApplication::applicationDirPath());
    palette_->list_folder = list.folder;
    palette_->list_file = list.file;
    // The town scroll bars' ranges for the design-size view; the first showing lays out again.
    townView_->fit_town_view();
    load_building_list(*palette_);
}

void MainWindow::layoutControls()
{
    layoutMainWindow(*this);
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
    if (event->type() == QEvent::MouseMove && (watched == client_ || watched == palette_panel_))
        PictureTown()->overlay().clear();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::openTownAsked(const QString& path)
{
    if (mayDiscardTownForOpen(document_, this))
        opener_->open(path);
}

namespace {

FileDrop dropAt(const MainWindow& window, const QDropEvent& event)
{
    const QPoint inClient = window.client()->mapFrom(&window, event.position().toPoint());
    const bool overPalette = window.client()->rect().contains(inClient) && inClient.x() < kTownViewLeft;
    return event.mimeData() ? fileDrop(*event.mimeData(), overPalette) : FileDrop{};
}

} // namespace

bool MainWindow::acceptsDrop(const QDropEvent& event) const
{
    return dropAt(*this, event).kind != FileDrop::Kind::Refused;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepting the enter lets the moves follow; each move then says whether a drop would work.
    if (event->mimeData() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const FileDrop drop = dropAt(*this, *event);
    if (drop.kind == FileDrop::Kind::Refused) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (drop.kind == FileDrop::Kind::Town) {
        openTownAsked(drop.path);
    } else {
        splash()->showCentred();
        loadListFile(*palette_, drop.path, {[this] { splash()->showCentred(); }, [this] { splash()->hide(); }});
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayDiscardChanges(document_, this, QStringLiteral("Are you sure you want to Exit?"),
                           QStringLiteral("New Town Warning"))) {
        event->ignore();
        return;
    }
    event->accept();
    // An open still running stops here: nothing of it reaches the town being closed.
    opener_->cancel();
    // Left on purpose: nothing to recover.
    journal_->discard();
    // The program ends with the main window, whatever other windows are still open.
    QApplication::quit();
}

} // namespace burgolan
