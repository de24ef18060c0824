/*
 * Supplies the shared button font and dialog background.
 */
#include "platform/look.h"

#include <QPalette>
#include <QWidget>

namespace burgolan {

QFont buttonFont(bool bold)
{
    QFont font(QStringLiteral("Papyrus ICG"));
    font.setPointSizeF(14.25);
    font.setBold(bold);
    return font;
}

void paintDialogBackground(QWidget& window)
{
    // Changing a copy of the window's own palette keeps its other colours.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kDialogBackground);
    window.setPalette(palette);
    // Without this a child widget would leave its background unpainted.
    window.setAutoFillBackground(true);
}

} // namespace burgolan
