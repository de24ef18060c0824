#include "core/print/page_layout.h"
#include "core/view/preview_fit.h"
#include "core/view/preview_picture.h"
#include "core/view/zoom.h"
#include "platform/platform.h"
#include "printing/preview_window.h"
#include "printing/print_commands.h"
#include "printing/print_options_window.h"
#include "printing/print_settings.h"
#include "town/town_document.h"

#include <QScrollBar>

namespace burgolan {

namespace {

// The remembered layout's pages on the printer, as rectangles of the reduced picture, and their
// count.
void showPages(PreviewImage& image, const PrintContext& context, QSize picture)
{
    const PagePlan plan = planPages(context.town, sheetOf(context.printerPage, context.printerDpi),
                                    loadPrintOptions(), context.naturalDpi, context.gridCell);
    const double sx = double(picture.width()) / std::max(1, context.town.width());
    const double sy = double(picture.height()) / std::max(1, context.town.height());
    std::vector<QRectF> pages;
    pages.reserve(plan.count());
    for (int i = 0; i < plan.count(); ++i) {
        const QRect town = plan.page(i).town;
        pages.emplace_back(town.x() * sx, town.y() * sy, town.width() * sx, town.height() * sy);
    }
    image.setPages(std::move(pages), plan.count() == 1 ? QStringLiteral("1 page")
                                                       : QStringLiteral("%1 pages").arg(plan.count()));
}

} // namespace

void printPreview(const TownDocument& document, const PrintContext& context, double zoom, QScrollBar& horizontal,
                  QScrollBar& vertical, QSize view, QWidget* parent)
{
    const QSize town = document.size();
    const PreviewLayout layout = previewLayout(town);

    PreviewWindow preview(parent);
    preview.fit(layout, previewPicture(document.image(), layout.picture.size()));
    showPages(*preview.previewImage(), context, layout.picture.size());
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
