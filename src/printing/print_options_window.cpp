#include "printing/print_options_window.h"

#include "core/print/page_layout.h"
#include "core/print/sheet_choice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace burgolan {

namespace {

// The PDF page sizes offered besides the printer's page.
constexpr QPageSize::PageSizeId kPdfSizes[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter,
                                              QPageSize::Legal, QPageSize::Tabloid};

QRadioButton* modeButton(QWidget* parent, QButtonGroup* group, const char* name, const QString& caption,
                         PrintMode mode)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    group->addButton(button, int(mode));
    return button;
}

QString pagesText(const QString& where, const PagePlan& plan, int printed)
{
    QString text = where + QStringLiteral(": ") + pageCountText(printed, plan.count() - printed);
    if (printed == plan.count() && plan.rows() > 1 && plan.columns() > 1)
        text += QStringLiteral(" (%1 rows, %2 columns)").arg(plan.rows()).arg(plan.columns());
    return text;
}

} // namespace

PrintOptionsPanel::PrintOptionsPanel(const PrintOptions& options, const PrintContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("PrintOptionsPanel"));
    // The print dialog names its tab after this.
    setWindowTitle(QStringLiteral("Town Layout"));

    auto* layoutBox = new QGroupBox(QStringLiteral("Layout"), this);
    modes_ = new QButtonGroup(this);
    auto* modeList = new QVBoxLayout(layoutBox);
    modeList->addWidget(modeButton(layoutBox, modes_, "PrintNatural",
                                   QStringLiteral("&Natural size: as on screen, from the top-left corner"),
                                   PrintMode::Natural));
    modeList->addWidget(modeButton(layoutBox, modes_, "PrintFit",
                                   QStringLiteral("&Fit to page: the whole town, as large as fits, centred"),
                                   PrintMode::Fit));
    modeList->addWidget(modeButton(layoutBox, modes_, "PrintScale", QStringLiteral("At a &scale, on one page"),
                                   PrintMode::Scale));
    modeList->addWidget(modeButton(layoutBox, modes_, "PrintPoster",
                                   QStringLiteral("&Poster: at the scale, on as many pages as it takes"),
                                   PrintMode::Poster));
    modes_->button(int(options.mode))->setChecked(true);

    auto* scaleBox = new QGroupBox(QStringLiteral("Scale"), this);
    pixelsPerUnit_ = new QDoubleSpinBox(scaleBox);
    pixelsPerUnit_->setObjectName(QStringLiteral("PrintPixelsPerUnit"));
    pixelsPerUnit_->setRange(kMinPixelsPerUnit, kMaxPixelsPerUnit);
    pixelsPerUnit_->setDecimals(1);
    pixelsPerUnit_->setValue(options.pixelsPerUnit);
    unit_ = new QComboBox(scaleBox);
    unit_->setObjectName(QStringLiteral("PrintUnit"));
    unit_->addItem(QStringLiteral("town pixels per inch"), int(ScaleUnit::Inch));
    unit_->addItem(QStringLiteral("town pixels per centimetre"), int(ScaleUnit::Centimetre));
    unit_->setCurrentIndex(options.unit == ScaleUnit::Centimetre ? 1 : 0);
    gridCell_ = new QCheckBox(scaleBox);
    gridCell_->setObjectName(QStringLiteral("PrintGridCell"));
    gridCell_->setChecked(options.gridCellScale);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(pixelsPerUnit_);
    scaleRow->addWidget(unit_, 1);
    auto* scaleForm = new QVBoxLayout(scaleBox);
    scaleForm->addLayout(scaleRow);
    scaleForm->addWidget(gridCell_);

    auto* posterBox = new QGroupBox(QStringLiteral("Poster"), this);
    overlap_ = new QSpinBox(posterBox);
    overlap_->setObjectName(QStringLiteral("PrintOverlap"));
    overlap_->setRange(0, int(kMaxOverlapMm));
    overlap_->setSuffix(QStringLiteral(" mm"));
    overlap_->setValue(int(std::lround(options.overlapMm)));
    auto* posterForm = new QFormLayout(posterBox);
    auto* overlapLabel = new QLabel(QStringLiteral("&Overlap between pages:"), posterBox);
    overlapLabel->setBuddy(overlap_);
    posterForm->addRow(overlapLabel, overlap_);
    skipBlank_ = new QCheckBox(QStringLiteral("Skip &blank sheets"), posterBox);
    skipBlank_->setObjectName(QStringLiteral("PrintSkipBlank"));
    skipBlank_->setChecked(options.skipBlankSheets);
    posterForm->addRow(skipBlank_);

    turn_ = new QCheckBox(QStringLiteral("&Turn the town to the page's orientation"), this);
    turn_->setObjectName(QStringLiteral("PrintTurn"));
    turn_->setChecked(options.turnToPage);
    gameMaster_ = new QCheckBox(QStringLiteral("Print the game &master's layers"), this);
    gameMaster_->setObjectName(QStringLiteral("PrintGameMaster"));
    gameMaster_->setChecked(options.gameMasterLayers);
    grid_ = new QCheckBox(QStringLiteral("Print the gri&d"), this);
    grid_->setObjectName(QStringLiteral("PrintGrid"));
    grid_->setChecked(options.grid);

    auto* pdfBox = new QGroupBox(QStringLiteral("PDF export"), this);
    pdfPage_ = new QComboBox(pdfBox);
    pdfPage_->setObjectName(QStringLiteral("PdfPageSize"));
    pdfPage_->addItem(QStringLiteral("The printer's page"), -1);
    for (const QPageSize::PageSizeId size : kPdfSizes)
        pdfPage_->addItem(QPageSize::name(size), int(size));
    const int chosen = options.pdfPrinterPage ? -1 : int(options.pdfPageSize);
    pdfPage_->setCurrentIndex(std::max(0, pdfPage_->findData(chosen)));
    pdfOrientation_ = new QComboBox(pdfBox);
    pdfOrientation_->setObjectName(QStringLiteral("PdfOrientation"));
    pdfOrientation_->addItem(QStringLiteral("Portrait"));
    pdfOrientation_->addItem(QStringLiteral("Landscape"));
    pdfOrientation_->setCurrentIndex(options.pdfLandscape ? 1 : 0);
    auto* pdfForm = new QFormLayout(pdfBox);
    auto* sizeLabel = new QLabel(QStringLiteral("Page si&ze:"), pdfBox);
    sizeLabel->setBuddy(pdfPage_);
    pdfForm->addRow(sizeLabel, pdfPage_);
    auto* orientationLabel = new QLabel(QStringLiteral("Or&ientation:"), pdfBox);
    orientationLabel->setBuddy(pdfOrientation_);
    pdfForm->addRow(orientationLabel, pdfOrientation_);

    printedPages_ = new QLabel(this);
    printedPages_->setObjectName(QStringLiteral("PrintPages"));
    pdfPages_ = new QLabel(this);
    pdfPages_->setObjectName(QStringLiteral("PdfPages"));

    pixelsPerUnit_->setToolTip(QStringLiteral("How many town pixels go to an inch or a centimetre of paper"));
    unit_->setToolTip(QStringLiteral("Inches or centimetres"));
    gridCell_->setToolTip(QStringLiteral("Print one grid cell to the inch, for miniatures on a battle map"));
    overlap_->setToolTip(QStringLiteral("How far neighbouring poster sheets show the same strip, for gluing"));
    turn_->setToolTip(QStringLiteral("Turn a wide town on a tall page (and the other way round) when it fits better"));
    pdfPage_->setToolTip(QStringLiteral("The PDF's page size: the printer's, or a paper size of its own"));
    pdfOrientation_->setToolTip(QStringLiteral("The PDF's pages upright or lying"));
    skipBlank_->setToolTip(QStringLiteral("Leave out poster sheets that would show only the background"));
    gameMaster_->setToolTip(QStringLiteral("Print the layers marked as the game master's too"));
    grid_->setToolTip(QStringLiteral("Draw the grid of Grid Settings over the printed town"));
    printedPages_->setToolTip(QStringLiteral("How many sheets printing takes with these choices"));
    pdfPages_->setToolTip(QStringLiteral("How many pages the PDF takes with these choices"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(layoutBox);
    column->addWidget(scaleBox);
    column->addWidget(posterBox);
    column->addWidget(turn_);
    column->addWidget(gameMaster_);
    column->addWidget(grid_);
    column->addWidget(pdfBox);
    column->addWidget(printedPages_);
    column->addWidget(pdfPages_);
    column->addStretch(1);

    const auto changed = [this] {
        refresh();
        emit optionsChanged();
    };
    connect(modes_, &QButtonGroup::idToggled, this, [changed](int, bool checked) {
        if (checked)
            changed();
    });
    connect(pixelsPerUnit_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(unit_, &QComboBox::currentIndexChanged, this, changed);
    connect(gridCell_, &QCheckBox::toggled, this, changed);
    connect(overlap_, &QSpinBox::valueChanged, this, changed);
    connect(turn_, &QCheckBox::toggled, this, changed);
    connect(skipBlank_, &QCheckBox::toggled, this, changed);
    connect(gameMaster_, &QCheckBox::toggled, this, changed);
    connect(grid_, &QCheckBox::toggled, this, changed);
    connect(pdfPage_, &QComboBox::currentIndexChanged, this, changed);
    connect(pdfOrientation_, &QComboBox::currentIndexChanged, this, changed);
    refresh();
}

PrintOptions PrintOptionsPanel::options() const
{
    PrintOptions options;
    options.mode = PrintMode(modes_->checkedId());
    options.pixelsPerUnit = pixelsPerUnit_->value();
    options.unit = ScaleUnit(unit_->currentData().toInt());
    options.gridCellScale = gridCell_->isChecked();
    options.overlapMm = overlap_->value();
    options.turnToPage = turn_->isChecked();
    const int pdfPage = pdfPage_->currentData().toInt();
    options.pdfPrinterPage = pdfPage < 0;
    if (pdfPage >= 0)
        options.pdfPageSize = QPageSize::PageSizeId(pdfPage);
    options.pdfLandscape = pdfOrientation_->currentIndex() == 1;
    options.gameMasterLayers = gameMaster_->isChecked();
    options.grid = grid_->isChecked();
    options.skipBlankSheets = skipBlank_->isChecked();
    return options;
}

std::vector<int> PrintOptionsPanel::sheets(const PagePlan& plan, const PrintOptions& chosen) const
{
    BlankPart blank;
    if (context_.blank)
        blank = [this, gameMaster = chosen.gameMasterLayers](const QRect& part) {
            const auto key = std::make_tuple(part.x(), part.y(), part.width(), part.height(), gameMaster);
            const auto seen = blankSeen_.find(key);
            if (seen != blankSeen_.end())
                return seen->second;
            return blankSeen_[key] = context_.blank(part, gameMaster);
        };
    return sheetsToPrint(plan, chosen, blank);
}

int PrintOptionsPanel::printedPages() const
{
    const PrintOptions chosen = options();
    return int(sheets(planPages(context_.town, sheetOf(context_.printerPage, context_.printerDpi), chosen,
                                context_.naturalDpi, context_.gridCell),
                      chosen)
                   .size());
}

int PrintOptionsPanel::pdfPages() const
{
    const PrintOptions chosen = options();
    return int(sheets(planPages(context_.town, sheetOf(pdfPageLayout(chosen, context_.printerPage), kPdfDpi),
                                chosen, context_.naturalDpi, context_.gridCell),
                      chosen)
                   .size());
}

void PrintOptionsPanel::refresh()
{
    const PrintOptions chosen = options();
    const bool scaled = chosen.mode == PrintMode::Scale || chosen.mode == PrintMode::Poster;
    const bool hasGrid = context_.gridCell > 0;
    const QString length = chosen.unit == ScaleUnit::Centimetre ? QStringLiteral("2.5 cm") : QStringLiteral("1 inch");
    gridCell_->setText(hasGrid ? QStringLiteral("&Grid cell (%1 px) = %2").arg(context_.gridCell).arg(length)
                               : QStringLiteral("&Grid cell = %1 (shows with View > Grid)").arg(length));
    gridCell_->setEnabled(scaled && hasGrid);
    unit_->setEnabled(scaled);
    pixelsPerUnit_->setEnabled(scaled && !(hasGrid && chosen.gridCellScale));
    overlap_->setEnabled(chosen.mode == PrintMode::Poster);
    turn_->setEnabled(chosen.mode != PrintMode::Natural);
    skipBlank_->setEnabled(chosen.mode == PrintMode::Poster);
    pdfOrientation_->setEnabled(!chosen.pdfPrinterPage);

    const Sheet printed = sheetOf(context_.printerPage, context_.printerDpi);
    const PagePlan onPrinter = planPages(context_.town, printed, chosen, context_.naturalDpi, context_.gridCell);
    printedPages_->setText(pagesText(QStringLiteral("Printed"), onPrinter, int(sheets(onPrinter, chosen).size())));
    const Sheet pdf = sheetOf(pdfPageLayout(chosen, context_.printerPage), kPdfDpi);
    const PagePlan inPdf = planPages(context_.town, pdf, chosen, context_.naturalDpi, context_.gridCell);
    pdfPages_->setText(pagesText(QStringLiteral("PDF"), inPdf, int(sheets(inPdf, chosen).size())));
}

PrintOptionsWindow::PrintOptionsWindow(const PrintOptions& options, const PrintContext& context, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintOptions"));
    setWindowTitle(QStringLiteral("Print Options"));
    panel_ = new PrintOptionsPanel(options, context, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(panel_);
    column->addWidget(buttons);
}

} // namespace burgolan
