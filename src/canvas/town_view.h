#pragma once
// The town view: the holder the canvas moves in, with the town's two scroll bars beside it. It
// fits the zoomed town into the holder (scroll bars shown, ranges, canvas place), zooms by the
// View menu's steps and to fit, and takes the wheel over the town: up and down, Shift sideways,
// Ctrl zooms about the pointer. Every zoom keeps one town point where it was in the view, as far
// as the scroll bars reach. The arithmetic is core/view's; this applies it to the widgets.
//
// The view itself is the holder (`PictureTownHolder`). Its bars are made in the holder's parent,
// not inside a frame of their own: the corner between them, and the place of a bar that is
// hidden, stay the window's surface, where a pointer wipes the overlay as it does elsewhere.
#include <QPoint>
#include <QPointF>
#include <QWidget>

class QScrollBar;
class QWheelEvent;

namespace burgolan {

class TownCanvas;
class TownDocument;
struct TownFit;

class TownView : public QWidget {
    Q_OBJECT
public:
    // Makes the holder, its canvas and the two bars in `parent`.
    explicit TownView(QWidget* parent);

    TownCanvas* PictureTown() const { return canvas_; }
    QScrollBar* TownVScroll() const { return vScroll_; }
    QScrollBar* TownHScroll() const { return hScroll_; }

    // Shows `document`'s town on the canvas from now on.
    void showDocument(TownDocument& document);

    // Puts the holder and its bars at these places in the parent, then fits the town again.
    void place(const QRect& view, const QRect& hScroll, const QRect& vScroll);
    // Shows or hides the scroll bars (ranges reset, positions 0) and places the canvas for the
    // current town size and view size. Touches no pixel of the town.
    void fit_town_view();
    // The same for a fit worked out already, with the bars shown at `scroll` (clamped to their
    // ranges) instead of 0.
    void applyFit(const TownFit& fit, QPoint scroll = {});

    // Zooms to `zoom` keeping the town point under `anchor` (view pixels) under it.
    void zoomAt(double zoom, QPointF anchor);
    // The middle of the view, which the menu's zooms keep in place.
    QPointF middle() const;
    // The town pixel in the middle of the part of the town the view shows (a town smaller than the
    // view shows whole); (0, 0) before a document is shown.
    QPoint shownTownMiddle() const;

public slots:
    void zoomIn();
    void zoomOut();
    void zoomActualSize();
    // The largest zoom at which the whole town fits the view, with its middle in the view's middle.
    void zoomToFit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Scrolls or zooms for a wheel turned over `watched` (the canvas, the holder or a bar).
    bool wheelOver(QObject* watched, const QWheelEvent& wheel);
    // Turns the wheel's notches into zoom steps about `anchor` (view pixels). Parts of a notch
    // from fine wheels add up until they make one.
    void turnZoomWheel(const QWheelEvent& wheel, QPointF anchor);
    // The town as large as the view shows it.
    QSize shownTownSize() const;
    // A bar beside the holder, in its parent, stepping 10 pixels and 50 a page.
    QScrollBar* makeBar(Qt::Orientation orientation);

    TownCanvas* canvas_;
    QScrollBar* vScroll_;
    QScrollBar* hScroll_;
    TownDocument* document_ = nullptr;
    int pendingZoomTurn_ = 0;
};

} // namespace burgolan
