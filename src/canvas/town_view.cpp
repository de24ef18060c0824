#include "canvas/town_view.h"

#include "canvas/town_canvas.h"
#include "core/view/view_fit.h"
#include "core/view/zoom.h"
#include "platform/look.h"
#include "platform/wheel_scrolling.h"
#include "town/town_document.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// The canvas is a widget at whole-pixel places; a centred place that falls on a half pixel
// (an odd difference between view and town) goes to the pixel below it (floor).
int canvasPixel(double place)
{
    return int(std::floor(place));
}

// 120 is one notch of an ordinary wheel.
constexpr int kWheelNotch = 120;

} // namespace

TownView::TownView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PictureTownHolder"));
    paintDialogBackground(*this);
    canvas_ = new TownCanvas(this);
    canvas_->move(1, 0);
    vScroll_ = makeBar(Qt::Vertical);
    vScroll_->setObjectName(QStringLiteral("TownVScroll"));
    hScroll_ = makeBar(Qt::Horizontal);
    hScroll_->setObjectName(QStringLiteral("TownHScroll"));

    // valueChanged covers both dragging the thumb and every other change of the value: the
    // overlay is wiped, then the canvas moves.
    connect(hScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        canvas_->overlay().clear();
        canvas_->move(-value, canvas_->y());
    });
    connect(vScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        canvas_->overlay().clear();
        canvas_->move(canvas_->x(), -value);
    });
    for (QWidget* part : {static_cast<QWidget*>(canvas_), static_cast<QWidget*>(this),
                          static_cast<QWidget*>(vScroll_), static_cast<QWidget*>(hScroll_)})
        part->installEventFilter(this);
}

QScrollBar* TownView::makeBar(Qt::Orientation orientation)
{
    auto* bar = new QScrollBar(orientation, parentWidget());
    bar->setSingleStep(10);
    bar->setPageStep(50);
    return bar;
}

void TownView::showDocument(TownDocument& document)
{
    document_ = &document;
    canvas_->showDocument(document);
}

void TownView::place(const QRect& view, const QRect& hScroll, const QRect& vScroll)
{
    hScroll_->setGeometry(hScroll);
    vScroll_->setGeometry(vScroll);
    setGeometry(view);
    fit_town_view();
}

QSize TownView::shownTownSize() const
{
    return document_ ? zoomedSize(document_->size(), canvas_->zoom()) : canvas_->size();
}

void TownView::fit_town_view()
{
    const QSize town = shownTownSize();
    const QSize canvas = canvas_->size();
    applyFit(burgolan::fit_town_view(town.width(), town.height(), canvas.width(), canvas.height(), width(),
                                     height()));
}

void TownView::applyFit(const TownFit& fit, QPoint scroll)
{
    // Ranges and values first: a value change moves the canvas, which is placed last.
    vScroll_->setRange(0, fit.vMax);
    vScroll_->setValue(scroll.y());
    vScroll_->setVisible(fit.vShown);
    hScroll_->setRange(0, fit.hMax);
    hScroll_->setValue(scroll.x());
    hScroll_->setVisible(fit.hShown);
    // A shown bar places the canvas by its value; otherwise the fit's place holds.
    canvas_->move(fit.hShown ? -hScroll_->value() : canvasPixel(fit.canvasLeft),
                  fit.vShown ? -vScroll_->value() : canvasPixel(fit.canvasTop));
}

void TownView::zoomAt(double zoom, QPointF anchor)
{
    const QPointF town = (anchor - QPointF(canvas_->pos())) / canvas_->zoom();
    canvas_->setZoom(zoom);
    const QSize shown = shownTownSize();
    const TownFit fit = burgolan::fit_town_view(shown.width(), shown.height(), canvas_->width(), canvas_->height(),
                                                width(), height());
    const QPointF scroll = scrollKeeping(town, anchor, canvas_->zoom());
    applyFit(fit, QPoint(int(std::lround(scroll.x())), int(std::lround(scroll.y()))));
}

QPointF TownView::middle() const
{
    return {width() / 2.0, height() / 2.0};
}

QPoint TownView::shownTownMiddle() const
{
    if (!document_)
        return {};
    // In the holder's pixels: the zoomed town where the canvas lies, cut to the holder.
    const QRect shown = QRect(canvas_->pos(), shownTownSize()) & rect();
    const QRect town(QPoint(0, 0), document_->size());
    const QPoint pixel = canvas_->townPixelAt(QRectF(shown).center() - QPointF(canvas_->pos()));
    return QPoint(std::clamp(pixel.x(), town.left(), town.right()), std::clamp(pixel.y(), town.top(), town.bottom()));
}

void TownView::zoomIn()
{
    zoomAt(zoomedIn(canvas_->zoom()), middle());
}

void TownView::zoomOut()
{
    zoomAt(zoomedOut(canvas_->zoom()), middle());
}

void TownView::zoomActualSize()
{
    zoomAt(1.0, middle());
}

void TownView::zoomToFit()
{
    // The whole town shows, so no scroll bar is left to keep a point: the fit centres it.
    if (document_)
        canvas_->setZoom(fitZoom(document_->size(), size()));
    fit_town_view();
}

bool TownView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && wheelOver(watched, *static_cast<QWheelEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TownView::wheelOver(QObject* watched, const QWheelEvent& wheel)
{
    const bool overTown = watched == canvas_ || watched == this;
    if (overTown && (wheel.modifiers() & Qt::ControlModifier)) {
        turnZoomWheel(wheel, watched == canvas_ ? canvas_->mapToParent(wheel.position()) : wheel.position());
        return true;
    }
    return scrollByWheel((wheel.modifiers() & Qt::ShiftModifier) ? *hScroll_ : *vScroll_, wheel);
}

void TownView::turnZoomWheel(const QWheelEvent& wheel, QPointF anchor)
{
    const QPoint delta = wheel.angleDelta();
    pendingZoomTurn_ += delta.y() != 0 ? delta.y() : delta.x();
    while (std::abs(pendingZoomTurn_) >= kWheelNotch) {
        const double zoom = canvas_->zoom();
        zoomAt(pendingZoomTurn_ > 0 ? zoomedIn(zoom) : zoomedOut(zoom), anchor);
        pendingZoomTurn_ -= pendingZoomTurn_ > 0 ? kWheelNotch : -kWheelNotch;
    }
}

} // namespace burgolan
