#pragma once
// The font dialog lists only installed families and whole point sizes. A requested font
// such as "Arial" 9.75 point is shown as the family the system really uses for it and the
// nearest whole size; when the user leaves one of them as shown, the request is kept.
#include "platform/common_dialog.h"

#include <QFont>

namespace burgolan {

// The font the dialog should open on for the dialog's six font properties.
QFont fontToShow(const CommonDialog& dialog);

// Writes the choice back: name, size, bold and italic. A family or size left as shown keeps
// the requested value; strikethrough and underline are not offered and stay as they were.
void takeFontChoice(CommonDialog& dialog, const QFont& shown, const QFont& chosen);

} // namespace burgolan
