#pragma once
// File > New Town: asks before discarding unsaved drawing, lets the user choose a size in
// frmNew, and gives the document a blank town of that size in `background`, with no file and
// an empty history.
#include <QColor>

class QWidget;

namespace burgolan {

class TownDocument;

void newTown(TownDocument& document, const QColor& background, QWidget* parent);

} // namespace burgolan
