/*
 * Turns the font properties into a font the dialog can list, and a choice back into properties.
 * The font from fontToShow has to be passed on as `shown`, because a difference from it is what
 * marks a user's choice.
 */
#include "platform/font_dialog_fit.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <cmath>

namespace burgolan {

QFont fontToShow(const CommonDialog& dialog)
{
    QFont font(dialog.FontName);
    font.setPointSizeF(dialog.FontSize > 0 ? dialog.FontSize : 9.75);
    font.setBold(dialog.FontBold);
    font.setItalic(dialog.FontItalic);
    font.setStrikeOut(dialog.FontStrikethru);
    font.setUnderline(dialog.FontUnderline);
    if (!QFontDatabase::hasFamily(dialog.FontName))
        font.setFamily(QFontInfo(font).family()); // the substitute the system draws with
    // 9.75 becomes 10; the lower bound keeps 0.3 from rounding to 0, which is no valid point size.
    font.setPointSize(std::max(1, int(std::lround(font.pointSizeF()))));
    return font;
}

void takeFontChoice(CommonDialog& dialog, const QFont& shown, const QFont& chosen)
{
    dialog.FontBold = chosen.bold();
    dialog.FontItalic = chosen.italic();
    if (dialog.FontName.isEmpty() || chosen.family() != shown.family())
        dialog.FontName = chosen.family();
    // A 9.75 shown as 10 and left there stays 9.75, while picking 12 stores 12.
    if (dialog.FontSize <= 0 || chosen.pointSizeF() != shown.pointSizeF())
        dialog.FontSize = chosen.pointSizeF();
}

} // namespace burgolan
