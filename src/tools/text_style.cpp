#include "tools/text_style.h"

#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "platform/platform.h"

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

void chooseTextFont(MainWindow& window, QLabel& stDrawText)
{
    CommonDialog& dialog = window.CommonDialog1();
    dialog.Flags = 0;
    dialog.Flags = 1; // screen fonts, no effects group
    fillFrom(dialog, stDrawText.font());
    dialog.CancelError = true;
    if (!platform().showFont(&window, dialog))
        return;
    stDrawText.setFont(chosenFont(dialog, stDrawText.font()));
    stDrawText.adjustSize();
    PictureSurface& surface = window.PictureTown()->surface();
    surface.Font = chosenFont(dialog, surface.Font);
}

void chooseTextColor(MainWindow& window)
{
    CommonDialog& dialog = window.CommonDialog1();
    dialog.CancelError = true;
    PictureSurface& surface = window.PictureTown()->surface();
    dialog.Color = surface.ForeColor;
    if (!platform().showColor(&window, dialog))
        return;
    surface.ForeColor = dialog.Color;
}

} // namespace burgolan
