#pragma once
// The mouse wheel over the town scrolls it (Shift: sideways) and over the palette scrolls the
// palette, by the system's lines per notch in the scroll bars' single steps.
class QScrollBar;
class QWheelEvent;

namespace burgolan {

// Moves `bar` as the wheel turned; true when the event had a turn to apply.
bool scrollByWheel(QScrollBar& bar, const QWheelEvent& event);

} // namespace burgolan
