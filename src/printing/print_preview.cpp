#include "core/print/page_layout.h"
#include "core/view/preview_fit.h"
#include "core/view/preview_picture.h"
#include "core/view/zoom.h"
#include "platform/platform.h"
#include "printing/preview_window.h"
#include "printing/print_commands.h"
#include "printing/print_options_window.h"
#include "printing/print_settings.h"
#include "core/grid/grid_paint.h"
#include "core/print/sheet_choice.h"
#include "town/export/printed_town.h"
#include "town/town_document.h"

#include <QScrollBar>

namespace burgolan {

namespace {

// The remembered layout's printed pages on the printer, as rectangles of the reduced picture, and
// their count.
void showPages(PreviewImage& image, const PrintContext& context, const PrintOptions& options, const BlankPart& blank,
               QSize picture)
{
    const PagePlan plan = planPages(context.town, sheetOf(context.printerPage, context.printerDpi), options,
                                    context.naturalDpi, context.gridCell);
    const std::vector<int> sheets = sheetsToPrint(plan, options, blank);
    const double sx = double(picture.width()) / std::max(1, context.town.width());
    const double sy = double(picture.height()) / std::max(1, context.town.height());
    std::vector<QRectF> pages;
    pages.reserve(sheets.size());
    for (const int i : sheets) {
        const QRect town = plan.page(i).town;
        pages.emplace_back(town.x() * sx, town.y() * sy, town.width() * sx, town.height() * sy);
    }
    image.setPages(std::move(pages), pageCountText(int(sheets.size()), plan.count() - int(sheets.size())));
}

} // namespace

void printPreview(const TownDocument& document, const PrintContext& context, const GridLook& grid, double zoom,
                  QScrollBar& horizontal, QScrollBar& vertical, QSize view, QWidget* parent)
{
    const QSize town = document.size();
    const PreviewLayout layout = previewLayout(town);
    const PrintOptions options = loadPrintOptions();
    const PrintedTown printed(document, options.gameMasterLayers,
                              options.grid ? std::optional<GridLook>(grid) : std::nullopt);

    PreviewWindow preview(parent);
    preview.fit(layout, printed.townItself() ? previewPicture(document.image(), layout.picture.size())
                                             : printed.pixels()(QRect(QPoint(0, 0), town), layout.picture.size()));
    showPages(*preview.previewImage(), context, options, printed.blank(), layout.picture.size());
    platform().runModal(preview);
    if (!previewChoiceMade(preview.preview_x, preview.preview_y))
        return;

    // The chosen point comes to the view's middle at the zoom the view has.
    const QPoint scroll = previewScroll(preview.preview_x, preview.preview_y, zoomedSize(town, zoom),
                                        layout.picture.size(), view, horizontal.maximum(), vertical.maximum());
    // Setting a value moves the canvas through the scroll bars' own handling.
    horizontal.setValue(scroll.x());
    vertical.setValue(scroll.y());
}

} // namespace burgolan
