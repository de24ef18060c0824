#include "core/print/sheet_choice.h"

namespace burgolan {

std::vector<int> sheetsToPrint(const PagePlan& plan, const PrintOptions& options, const BlankPart& blank)
{
    std::vector<int> sheets;
    const bool skipping = options.mode == PrintMode::Poster && options.skipBlankSheets && blank;
    for (int i = 0; i < plan.count(); ++i)
        if (!skipping || !blank(plan.page(i).town))
            sheets.push_back(i);
    if (sheets.empty())
        for (int i = 0; i < plan.count(); ++i)
            sheets.push_back(i);
    return sheets;
}

bool allOneColour(const QImage& picture, const QRect& part, QRgb colour)
{
    const QRect inside = part & picture.rect();
    const QRgb wanted = colour & RGB_MASK;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((row[x] & RGB_MASK) != wanted)
                return false;
    }
    return true;
}

QString pageCountText(int printed, int skipped)
{
    QString text = printed == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(printed);
    if (skipped == 1)
        text += QStringLiteral(" (1 blank sheet skipped)");
    else if (skipped > 1)
        text += QStringLiteral(" (%1 blank sheets skipped)").arg(skipped);
    return text;
}

} // namespace burgolan
