#pragma once
// Puts a town document into the changed or unchanged state the way the program does: a stamp
// that leaves every pixel as it was, or marking the town saved where it already belongs.
class QString;

namespace burgolan {
class TownDocument;
}

namespace burgolan::test {

void setTownChanged(TownDocument& document, bool changed);

} // namespace burgolan::test

namespace burgolan::test {

// As after opening `path`: the town belongs to that file; unsaved drawing stays unsaved.
void setTownFile(TownDocument& document, const QString& path);

} // namespace burgolan::test
