#include "tools/text_style.h"

#include "platform/common_dialog.h"
#include "platform/platform.h"
#include "town/drawing_style.h"

#include <QLabel>

namespace burgolan {

namespace {

void fillFrom(CommonDialog& dialog, const QFont& font)
{
    dialog.FontBold = font.bold();
    dialog.FontItalic = font.italic();
    dialog.FontName = font.family();
    dialog.FontSize = font.pointSizeF();
    dialog.FontStrikethru = font.strikeOut();
    dialog.FontUnderline = font.underline();
}

QFont chosenFont(const CommonDialog& dialog, QFont font)
{
    font.setBold(dialog.FontBold);
    font.setItalic(dialog.FontItalic);
    font.setFamily(dialog.FontName);
    font.setPointSizeF(dialog.FontSize);
    font.setStrikeOut(dialog.FontStrikethru);
    font.setUnderline(dialog.FontUnderline);
    return font;
}

} // namespace

bool chooseFont(CommonDialog& dialog, QFont& font, QWidget* parent)
{
    dialog.Flags = 1; // screen fonts, no effects group
    fillFrom(dialog, font);
    dialog.CancelError = true;
    if (!platform().showFont(parent, dialog))
        return false;
    font = chosenFont(dialog, font);
    return true;
}

bool chooseColour(CommonDialog& dialog, QColor& colour, QWidget* parent)
{
    dialog.CancelError = true;
    dialog.Color = colour;
    if (!platform().showColor(parent, dialog))
        return false;
    colour = dialog.Color;
    return true;
}

void chooseTextFont(CommonDialog& dialog, TextStyle& style, QLabel& stDrawText, QWidget* parent)
{
    dialog.Flags = 0;
    dialog.Flags = 1; // screen fonts, no effects group
    fillFrom(dialog, stDrawText.font());
    dialog.CancelError = true;
    if (!platform().showFont(parent, dialog))
        return;
    stDrawText.setFont(chosenFont(dialog, stDrawText.font()));
    stDrawText.adjustSize();
    style.Font = chosenFont(dialog, style.Font);
}

void chooseTextColor(CommonDialog& dialog, DrawingStyle& style, QWidget* parent)
{
    dialog.CancelError = true;
    dialog.Color = style.ForeColor;
    if (!platform().showColor(parent, dialog))
        return;
    style.ForeColor = dialog.Color;
}

} // namespace burgolan
