#pragma once
// The mouse wheel scrolling a view (the town, the palette) by its scroll bar: the system's lines
// per notch, in the bar's single steps.
class QScrollBar;
class QWheelEvent;

namespace burgolan {

// Moves `bar` as the wheel turned; true when the event had a turn to apply.
bool scrollByWheel(QScrollBar& bar, const QWheelEvent& event);

} // namespace burgolan
