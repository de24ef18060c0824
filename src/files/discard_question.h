#pragma once
// The one question before a command discards unsaved drawing.
class QString;
class QWidget;

namespace burgolan {

class TownDocument;

// True when the command may go on: the town has no unsaved drawing, or the user answered Yes to
// "Changes have been made." followed by a line break and `secondLine`, titled `title`.
bool mayDiscardChanges(const TownDocument& document, QWidget* parent, const QString& secondLine,
                       const QString& title);

} // namespace burgolan
