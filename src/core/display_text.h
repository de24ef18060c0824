#pragma once
// Text from files shown in messages: long paths are shortened in the middle, so a message box
// stays readable and is laid out at once whatever a list or a file system hands us.
#include <QString>

namespace burgolan {

inline constexpr qsizetype kMaxShownPath = 120;

// `path` itself when it has at most kMaxShownPath characters; otherwise its start and its end
// (which holds the file name) around an ellipsis, kMaxShownPath characters in all.
QString elidedPath(const QString& path);

} // namespace burgolan
