#include "core/print/pdf_export.h"

#include "core/print/page_painting.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace burgolan {

PdfOutcome writePdf(const QString& fileName, const QImage& town, const PagePlan& plan, const QPageLayout& page,
                    const std::function<bool(int)>& pageDone, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return PdfOutcome::Failed;
    };
    if (plan.count() < 1)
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
        for (int i = 0; i < plan.count(); ++i) {
            if (i > 0 && !writer.newPage())
                break;
            painter.setClipRect(printable);
            paintPrintPage(painter, town, plan.page(i), kPdfDpi);
            if (pageDone && !pageDone(i + 1)) {
                cancelled = true;
                break;
            }
            drawn = i + 1 == plan.count();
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
