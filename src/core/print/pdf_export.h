#pragma once
// Writing a page layout of the town into a PDF file through Qt's PDF writer, one sheet a page.
#include "core/print/page_layout.h"

#include <QPageLayout>

#include "core/print/page_painting.h"

#include <functional>
#include <vector>

class QImage;
class QString;

namespace burgolan {

enum class PdfOutcome { Written, Cancelled, Failed };

// Writes the pages of `plan` (laid out on `page` at kPdfDpi) of `town` to `fileName`. Each sheet
// is drawn from its own rectangle of the town (core/print/page_painting.h). `pageDone` is called
// with the number of sheets drawn after each one; when it returns false the export stops. The
// file is written beside its final name and takes it only when complete: a cancelled or failed
// export leaves the folder as it was (an existing file of that name included). `error` gets the
// reason of a failure.
PdfOutcome writePdf(const QString& fileName, const QImage& town, const PagePlan& plan, const QPageLayout& page,
                    const std::function<bool(int)>& pageDone, QString* error);
// The same for the sheets `sheets` (indices into `plan`, in order) of a town of `town` pixels
// whose pixels come from `pixels`.
PdfOutcome writePdf(const QString& fileName, const PagePixels& pixels, QSize town, const PagePlan& plan,
                    const std::vector<int>& sheets, const QPageLayout& page, const std::function<bool(int)>& pageDone,
                    QString* error);

} // namespace burgolan
