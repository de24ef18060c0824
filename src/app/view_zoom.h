#pragma once
// Zooming the town view: the View menu's steps and fit, and the Ctrl+wheel zoom about the
// pointer. Every zoom keeps one town point where it was in the view, as far as the scroll
// bars reach, and gives the canvas its new scroll bars and place.
#include <QPointF>

class QWheelEvent;

namespace burgolan {

class MainWindow;

// Zooms to `zoom` keeping the town point under `anchor` (town view pixels) under it.
void zoomTownView(MainWindow& window, double zoom, QPointF anchor);
// The middle of the town view, which the menu's zooms keep in place.
QPointF townViewMiddle(const MainWindow& window);

void zoomIn(MainWindow& window);
void zoomOut(MainWindow& window);
void zoomActualSize(MainWindow& window);
// The largest zoom at which the whole town fits the view, with its middle in the view's middle.
void zoomToFit(MainWindow& window);

// Turns the wheel's notches into zoom steps about the pointer at `anchor` (town view pixels).
// Parts of a notch from fine wheels add up until they make one.
class WheelZoom {
public:
    void turn(MainWindow& window, const QWheelEvent& event, QPointF anchor);

private:
    int pending_ = 0;
};

// Connects the View menu's zoom items, the grid items (with File > Stamp Grid into Town) and the
// status bar item.
void installViewCommands(MainWindow& window);

} // namespace burgolan
