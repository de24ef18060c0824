#pragma once
#include <QColor>
#include <QFont>

class QWidget;

namespace burgolan {

// Background of the main window, the palette and the dialogs.
inline const QColor kDialogBackground(175, 167, 128);
inline const QString kProgramTitle = QStringLiteral("Vessmor Software's Burgolan v1.0");

// "Papyrus ICG" 14.25 pt for the Aye and Nay buttons; the system substitutes a missing font.
QFont buttonFont(bool bold = false);
// Applies the dialog background colour to a window.
void paintDialogBackground(QWidget& window);

} // namespace burgolan
