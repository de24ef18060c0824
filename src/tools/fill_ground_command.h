#pragma once
// Tools > Fill Ground...: asks for a colour or one of the patterns and covers the whole town
// with it, under everything on it (town/ground_fill.h), as one undo step.
class QWidget;

namespace burgolan {

class CommonDialog;
class TownDocument;

// Asks through the platform: a list of "A colour..." and the patterns, then the colour dialog
// for a colour. A hidden or locked bottom layer is refused with a message.
void fillGroundCommand(TownDocument& document, CommonDialog& dialog, QWidget* parent);

} // namespace burgolan
