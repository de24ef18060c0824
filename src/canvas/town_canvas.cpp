#include "canvas/town_canvas.h"

#include "canvas/canvas_input.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "town/document_pyramid.h"
#include "town/town_document.h"
#include "town/view_paint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace burgolan {

namespace {

QCursor invisiblePointer()
{
    // The stored pointer image is fully transparent; Qt's blank pointer is the same look.
    const QPixmap picture(QStringLiteral(":/transparent_cursor.png"));
    if (picture.isNull())
        return QCursor(Qt::BlankCursor);
    return QCursor(picture, 0, 0);
}

// An arrow with a dashed selection frame beside its tip: the pointer of the selection tool.
QCursor selectPointer()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF arrow({QPointF(1, 1), QPointF(1, 17), QPointF(5, 13), QPointF(8, 20), QPointF(11, 19),
                           QPointF(8, 12), QPointF(13, 12)});
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(14, 14, 15, 12);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(14, 14, 15, 12);
    painter.end();
    return QCursor(picture, 1, 1);
}

// A thin cross-hair with a gap at its middle, where a small square marks the point a click
// places: the pointer of the Path tool.
QCursor pathPointer()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(16.5, 2), QPointF(16.5, 12));
        painter.drawLine(QPointF(16.5, 21), QPointF(16.5, 31));
        painter.drawLine(QPointF(2, 16.5), QPointF(12, 16.5));
        painter.drawLine(QPointF(21, 16.5), QPointF(31, 16.5));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(14, 14, 5, 5);
    painter.end();
    return QCursor(picture, 16, 16);
}

// A small eraser, tilted, whose middle is the hot spot where the brush outline is centred: the
// pointer of the Eraser.
QCursor eraserPointer()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(16, 16);
    painter.rotate(-40);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRoundedRect(QRectF(-8, -4.5, 16, 9), 1.5, 1.5);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(226, 104, 110));
    painter.drawRoundedRect(QRectF(-8, -4.5, 16, 9), 1.5, 1.5);
    painter.setBrush(QColor(70, 120, 190));
    painter.drawRect(QRectF(1, -4.5, 4, 9));
    // The point the pointer stands for.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(15, 15, 2, 2, Qt::black);
    painter.end();
    return QCursor(picture, 16, 16);
}

// The tools know the three main buttons; other buttons reach them as no button at all.
constexpr Qt::MouseButtons kToolButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;

ToolEvent pointerEvent(const QMouseEvent& event)
{
    ToolEvent tool;
    tool.view = event.position();
    tool.button = Qt::MouseButton((event.button() & kToolButtons).toInt());
    tool.buttons = event.buttons() & kToolButtons;
    tool.modifiers = event.modifiers();
    return tool;
}

} // namespace

TownCanvas::TownCanvas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PictureTown"));
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    overlay_.onChanged = [this](const QRect& rect) { updateTown(rect); };
    setMousePointer(kCrosshair);
}

const QImage& TownCanvas::image() const
{
    static const QImage none;
    return document_ ? document_->image() : none;
}

void TownCanvas::showDocument(TownDocument& document)
{
    document_ = &document;
    pyramid_ = new DocumentPyramid(document, this);
    connect(&document, &TownDocument::changed, this, &TownCanvas::updateTown);
    connect(&document, &TownDocument::townReplaced, this, [this, &document] {
        overlay_.clear();
        const bool zoomed = zoom_ != 1.0;
        zoom_ = 1.0;
        overlay_.setScale(zoom_);
        resize(document.size());
        update();
        if (zoomed)
            emit zoomChanged(zoom_);
    });
    resize(document.size());
    update();
}

void TownCanvas::setZoom(double zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_)
        return;
    if (document_ && viewNeedsPyramid(zoom) && !pyramid_->pyramid().isBuilt()) {
        // Once per town, before the first view that needs it: a second or more on the largest.
        const WaitPointer wait;
        const std::unique_ptr<Progress> progress = platform().startProgress(
            window(), QStringLiteral("Preparing the zoomed-out view..."), ViewPyramid::kBuildSteps, false);
        pyramid_->built([&progress](int done, int) { progress->advance(done); });
    }
    overlay_.clear();
    zoom_ = zoom;
    overlay_.setScale(zoom_);
    resize(zoomedSize(image().size(), zoom_));
    update();
    emit zoomChanged(zoom_);
}

void TownCanvas::setGrid(const std::optional<GridLook>& grid)
{
    grid_ = grid;
    update();
}

QPoint TownCanvas::townPixelAt(QPointF at) const
{
    return ViewMapping{zoom_, {}}.townPixel(at);
}

void TownCanvas::updateTown(const QRect& town)
{
    if (zoom_ == 1.0) {
        update(town);
        return;
    }
    // A zoomed-out view pixel reads the level pixel under its centre, which may reach a view
    // pixel beyond the changed rectangle's own.
    update(zoomedRect(town, zoom_).adjusted(-2, -2, 2, 2));
}

void TownCanvas::setMousePointer(int value)
{
    pointer_ = value;
    switch (value) {
    case kArrow: setCursor(Qt::ArrowCursor); break;
    case kCrosshair: setCursor(Qt::CrossCursor); break;
    case kIBeam: setCursor(Qt::IBeamCursor); break;
    case kSelectPointer: setCursor(selectPointer()); break;
    case kPathPointer: setCursor(pathPointer()); break;
    case kEraserPointer: setCursor(eraserPointer()); break;
    case kCustomPointer: setCursor(invisiblePointer()); break;
    default: unsetCursor(); break;
    }
}

void TownCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    const QImage& town = image();
    if (zoom_ == 1.0 || !document_) {
        const QRect area = exposed & town.rect();
        if (!area.isEmpty())
            painter.drawImage(area.topLeft(), town, area);
        overlay_.paint(painter, exposed);
    } else {
        if (viewNeedsPyramid(zoom_) && !pyramid_->pyramid().isBuilt()) {
            const WaitPointer wait; // a huge town takes a few seconds, once
            pyramid_->built();
        }
        paintTownView(painter, town, pyramid_->pyramid(), pyramid_->half(), ViewMapping{zoom_, {}}, exposed);
        painter.scale(zoom_, zoom_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
        overlay_.paint(painter, townRectSeen(exposed, zoom_));
        painter.resetTransform();
    }
    // Parts of the widget beyond the town image (never, once sized) show the background.
    const QRect shown(QPoint(0, 0), zoomedSize(town.size(), zoom_));
    // Only the exposed part's lines: a screen's worth, whatever the town's size.
    if (grid_)
        paintGrid(painter, *grid_, exposed & shown, zoom_);
    const QRegion rest = QRegion(exposed).subtracted(QRegion(shown));
    for (const QRect& r : rest)
        painter.fillRect(r, Qt::white);
}

void TownCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Off the town (a scroll bar, the palette, another window) no preview may look like drawing;
    // the next move over the town brings it back.
    overlay_.clear();
    emit pointerLeft();
}

void TownCanvas::mousePressEvent(QMouseEvent* event)
{
    if (input_)
        input_->press(pointerEvent(*event));
}

void TownCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (input_)
        input_->doubleClick(pointerEvent(*event));
}

void TownCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pixel = townPixelAt(event->position());
    if (image().rect().contains(pixel))
        emit pointerMoved(pixel);
    else
        emit pointerLeft();
    if (input_)
        input_->move(pointerEvent(*event));
}

void TownCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (input_)
        input_->release(pointerEvent(*event));
}

void TownCanvas::keyPressEvent(QKeyEvent* event)
{
    // The arrows carry no text: a tool that takes them (moving a selection) has them, and
    // otherwise they go on to the view, which scrolls.
    const int code = event->key();
    const bool arrow = code == Qt::Key_Left || code == Qt::Key_Right || code == Qt::Key_Up || code == Qt::Key_Down;
    if (input_ && (arrow || !event->text().isEmpty())) {
        ToolEvent key;
        key.key = code;
        key.modifiers = event->modifiers();
        if (input_->keyPress(key) || !arrow)
            return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace burgolan
