#include "app/vtt_export_window.h"

#include "core/files/bmp/town_image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace burgolan {

namespace {

// The fixed choices of pixels per cell: the tabletops' usual ones. 0 is the town's own cell,
// -1 the typed one.
constexpr int kOwnCell = 0;
constexpr int kTyped = -1;
constexpr int kPresets[] = {70, 100, 140};

QSpinBox* numberBox(const QString& name, int low, int high, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(low, high);
    box->setValue(std::clamp(value, low, high));
    return box;
}

} // namespace

VttExportWindow::VttExportWindow(QSize town, const std::optional<GridGeometry>& grid, const VttChoice& start,
                                 QWidget* parent)
    : QDialog(parent)
    , town_(town)
    , grid_(grid)
    , start_(start)
    , pixelsPerGrid_(new QComboBox(this))
    , typedPixels_(numberBox(QStringLiteral("VttTypedPixels"), 1, kMaxGridCell,
                             start.options.pixelsPerGrid > 0 ? start.options.pixelsPerGrid : 70, this))
    , onlyRectangle_(new QCheckBox(tr("Only a &rectangle of the town"), this))
    , rectangle_{numberBox(QStringLiteral("VttRectangleX"), 0, town.width() - 1, start.options.area.x(), this),
                 numberBox(QStringLiteral("VttRectangleY"), 0, town.height() - 1, start.options.area.y(), this),
                 numberBox(QStringLiteral("VttRectangleWidth"), 1, town.width(),
                           start.options.area.isEmpty() ? town.width() : start.options.area.width(), this),
                 numberBox(QStringLiteral("VttRectangleHeight"), 1, town.height(),
                           start.options.area.isEmpty() ? town.height() : start.options.area.height(), this)}
    , blockSight_(new QCheckBox(tr("&Buildings block sight"), this))
    , noGridCell_(numberBox(QStringLiteral("VttNoGridCell"), kMinGridCell, kMaxGridCell,
                            start.noGridCell > 0 ? start.noGridCell : GridGeometry().cell, this))
    , size_(new QLabel(this))
    , warning_(new QLabel(tr("Many virtual tabletops refuse pictures more than %1 pixels a side: choose fewer "
                             "pixels per cell or a smaller rectangle.").arg(kVttLargeSide), this))
    , hexNote_(new QLabel(tr("The grid is hexagonal: the map is laid out in square cells of its width."), this))
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("frmExportVtt"));
    setWindowTitle(tr("Export for Virtual Tabletop"));
    pixelsPerGrid_->setObjectName(QStringLiteral("VttPixelsPerGrid"));
    pixelsPerGrid_->addItem(tr("The town's own cell (%1)").arg(grid ? grid->cell : noGridCell_->value()), kOwnCell);
    for (int pixels : kPresets)
        pixelsPerGrid_->addItem(QString::number(pixels), pixels);
    pixelsPerGrid_->addItem(tr("Typed:"), kTyped);
    const int chosen = pixelsPerGrid_->findData(start.options.pixelsPerGrid);
    pixelsPerGrid_->setCurrentIndex(start.options.pixelsPerGrid <= 0 ? 0
                                    : chosen >= 0                    ? chosen
                                                                     : pixelsPerGrid_->findData(kTyped));
    onlyRectangle_->setObjectName(QStringLiteral("VttOnlyRectangle"));
    onlyRectangle_->setChecked(!start.options.area.isEmpty());
    blockSight_->setObjectName(QStringLiteral("VttBlockSight"));
    blockSight_->setChecked(start.blockSight);
    size_->setObjectName(QStringLiteral("VttPictureSize"));
    warning_->setObjectName(QStringLiteral("VttLargeWarning"));
    warning_->setWordWrap(true);
    hexNote_->setObjectName(QStringLiteral("VttHexNote"));
    hexNote_->setWordWrap(true);
    hexNote_->setVisible(grid && grid->shape == GridShape::Hex);

    auto* perCell = new QHBoxLayout;
    perCell->addWidget(pixelsPerGrid_);
    perCell->addWidget(typedPixels_);
    auto* rectangle = new QHBoxLayout;
    for (QSpinBox* box : rectangle_) {
        box->setSuffix(QStringLiteral(" px"));
        rectangle->addWidget(box);
    }
    buttons_->setObjectName(QStringLiteral("VttButtons"));
    auto* layout = new QFormLayout(this);
    // A row of two fields takes no buddy of its own: the label names the choice.
    auto* perCellLabel = new QLabel(tr("&Pixels per grid cell:"), this);
    perCellLabel->setBuddy(pixelsPerGrid_);
    layout->addRow(perCellLabel, perCell);
    layout->addRow(onlyRectangle_);
    layout->addRow(tr("Left, top, width, height:"), rectangle);
    layout->addRow(blockSight_);
    layout->addRow(tr("&Cell when no grid is set:"), noGridCell_);
    layout->addRow(size_);
    layout->addRow(warning_);
    layout->addRow(hexNote_);
    layout->addRow(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pixelsPerGrid_, &QComboBox::currentIndexChanged, this, &VttExportWindow::update);
    connect(onlyRectangle_, &QCheckBox::toggled, this, &VttExportWindow::update);
    for (QSpinBox* box : {typedPixels_, noGridCell_, rectangle_[0], rectangle_[1], rectangle_[2], rectangle_[3]})
        connect(box, &QSpinBox::valueChanged, this, &VttExportWindow::update);
    update();
}

GridGeometry VttExportWindow::grid() const
{
    if (grid_)
        return *grid_;
    GridGeometry typed;
    typed.cell = noGridCell_->value();
    return typed;
}

VttChoice VttExportWindow::choice() const
{
    VttChoice choice = start_;
    choice.options.grid = grid();
    const int pixels = pixelsPerGrid_->currentData().toInt();
    choice.options.pixelsPerGrid = pixels == kTyped ? typedPixels_->value() : pixels;
    choice.options.area = onlyRectangle_->isChecked()
        ? QRect(rectangle_[0]->value(), rectangle_[1]->value(), rectangle_[2]->value(), rectangle_[3]->value())
        : QRect();
    choice.blockSight = blockSight_->isChecked();
    choice.noGridCell = noGridCell_->value();
    return choice;
}

void VttExportWindow::update()
{
    typedPixels_->setEnabled(pixelsPerGrid_->currentData().toInt() == kTyped);
    for (QSpinBox* box : rectangle_)
        box->setEnabled(onlyRectangle_->isChecked());
    noGridCell_->setEnabled(!grid_);
    pixelsPerGrid_->setItemText(0, tr("The town's own cell (%1)").arg(grid().cell));
    const VttChoice chosen = choice();
    const std::optional<VttLayout> layout = vttLayout(town_, chosen.options.area, chosen.options.grid,
                                                      chosen.options.pixelsPerGrid);
    QPushButton* ok = buttons_->button(QDialogButtonBox::Ok);
    if (!layout) {
        size_->setText(tr("The rectangle lies outside the town."));
        warning_->setVisible(false);
        ok->setEnabled(false);
        return;
    }
    const QSize picture = layout->pictureSize;
    const bool writable = isValidTownSize(picture.width(), picture.height());
    size_->setText(writable ? tr("The picture will be %1 x %2 pixels, %3 x %4 cells.")
                                  .arg(picture.width()).arg(picture.height())
                                  .arg(layout->cells.width()).arg(layout->cells.height())
                            : tr("The picture would be %1 x %2 pixels, more than %3 a side can be written.")
                                  .arg(picture.width()).arg(picture.height()).arg(kMaxTownSide));
    warning_->setVisible(writable && std::max(picture.width(), picture.height()) > kVttLargeSide);
    ok->setEnabled(writable);
}

} // namespace burgolan
