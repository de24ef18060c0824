#include "core/print/pdf_export.h"

#include "core/print/page_painting.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <numeric>

namespace burgolan {

PdfOutcome writePdf(const QString& fileName, const QImage& town, const PagePlan& plan, const QPageLayout& page,
                    const std::function<bool(int)>& pageDone, QString* error)
{
    std::vector<int> sheets(std::size_t(std::max(plan.count(), 0)));
    std::iota(sheets.begin(), sheets.end(), 0);
    return writePdf(fileName, townPixels(town), town.size(), plan, sheets, page, pageDone, error);
}

PdfOutcome writePdf(const QString& fileName, const PagePixels& pixels, QSize town, const PagePlan& plan,
                    const std::vector<int>& sheets, const QPageLayout& page, const std::function<bool(int)>& pageDone,
                    QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return PdfOutcome::Failed;
    };
    if (plan.count() < 1 || sheets.empty())
        return fail(QStringLiteral("There is nothing to print."));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    bool cancelled = false;
    bool drawn = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDpi);
        writer.setCreator(QStringLiteral("Burgolan"));
        writer.setTitle(QFileInfo(fileName).completeBaseName());
        if (!writer.setPageLayout(page))
            return fail(QStringLiteral("The page size cannot be used."));
        const QRectF printable(QPointF(0, 0), sheetOf(page, kPdfDpi).printable);
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("The PDF writer could not start."));
        const int count = int(sheets.size());
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !writer.newPage())
                break;
            painter.setClipRect(printable);
            paintPrintPage(painter, pixels, town, plan.page(sheets[std::size_t(i)]), kPdfDpi);
            if (pageDone && !pageDone(i + 1)) {
                cancelled = true;
                break;
            }
            drawn = i + 1 == count;
        }
        drawn = painter.end() && drawn;
    }
    if (cancelled) {
        file.cancelWriting();
        return PdfOutcome::Cancelled;
    }
    if (!drawn) {
        file.cancelWriting();
        return fail(file.error() != QFileDevice::NoError ? file.errorString()
                                                         : QStringLiteral("The PDF writer stopped."));
    }
    if (!file.commit())
        return fail(file.errorString());
    return PdfOutcome::Written;
}

} // namespace burgolan
