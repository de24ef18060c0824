#pragma once
// Long file work (saving a large town) on a thread of its own while the event loop runs on: the
// window repaints, shows the wait pointer and, once the work has taken a moment, a progress bar;
// it takes no input and cannot be closed until the work is done, so the town it reads stays as
// it is. For the caller the work is as synchronous as a plain call.
#include <functional>

class QString;
class QWidget;

namespace burgolan {

// Runs `work` beside the event loop of `window` under a progress bar saying `text`, and returns
// its result. Where no thread can be had, runs it here.
bool workBeside(QWidget* window, const QString& text, const std::function<bool()>& work);

} // namespace burgolan
