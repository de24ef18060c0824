#include "files/export_picture_window.h"

#include "core/grid/grid_geometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace burgolan {

namespace {

// Output pixels per grid cell offered at first: a common battle-map resolution.
constexpr int kStartCellPixels = 100;
constexpr int kMaxCellPixels = 1000;

QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace

ExportPictureWindow::ExportPictureWindow(QSize town, int gridCell, QWidget* parent)
    : QDialog(parent)
    , town_(town)
    , gridCell_(gridCell)
{
    setObjectName(QStringLiteral("frmExportPicture"));
    setWindowTitle(tr("Export Picture"));

    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("ExportFormat"));
    format_->addItem(tr("PNG"), int(PictureFormat::Png));
    format_->addItem(tr("JPEG"), int(PictureFormat::Jpeg));
    format_->addItem(tr("WebP"), int(PictureFormat::Webp));
    auto* formatRow = new QHBoxLayout;
    auto* formatLabel = new QLabel(tr("&Format:"), this);
    formatLabel->setBuddy(format_);
    formatRow->addWidget(formatLabel);
    formatRow->addWidget(format_, 1);

    gameMaster_ = new QCheckBox(tr("Include the &game master's layers"), this);
    gameMaster_->setObjectName(QStringLiteral("ExportGameMaster"));
    grid_ = new QCheckBox(tr("Draw the gri&d over it"), this);
    grid_->setObjectName(QStringLiteral("ExportGrid"));

    auto* sizeBox = new QGroupBox(tr("Size"), this);
    townSize_ = new QRadioButton(tr("The &town's size"), sizeBox);
    townSize_->setObjectName(QStringLiteral("ExportTownSize"));
    townSize_->setChecked(true);
    cellSize_ = new QRadioButton(tr("&Pixels per grid cell:"), sizeBox);
    cellSize_->setObjectName(QStringLiteral("ExportCellSize"));
    cellPixels_ = spin(sizeBox, "ExportCellPixels", 1, kMaxCellPixels, kStartCellPixels);
    auto* cellRow = new QHBoxLayout;
    cellRow->addWidget(cellSize_);
    cellRow->addWidget(cellPixels_, 1);
    auto* sizeColumn = new QVBoxLayout(sizeBox);
    sizeColumn->addWidget(townSize_);
    sizeColumn->addLayout(cellRow);

    auto* areaBox = new QGroupBox(tr("Area"), this);
    whole_ = new QRadioButton(tr("The &whole town"), areaBox);
    whole_->setObjectName(QStringLiteral("ExportWhole"));
    whole_->setChecked(true);
    part_ = new QRadioButton(tr("A &rectangle of it:"), areaBox);
    part_->setObjectName(QStringLiteral("ExportArea"));
    const int widest = std::max(1, town.width());
    const int tallest = std::max(1, town.height());
    left_ = spin(areaBox, "ExportLeft", 0, widest - 1, 0);
    top_ = spin(areaBox, "ExportTop", 0, tallest - 1, 0);
    width_ = spin(areaBox, "ExportWidth", 1, widest, widest);
    height_ = spin(areaBox, "ExportHeight", 1, tallest, tallest);
    auto* areaGrid = new QGridLayout(areaBox);
    areaGrid->addWidget(whole_, 0, 0, 1, 4);
    areaGrid->addWidget(part_, 1, 0, 1, 4);
    areaGrid->addWidget(new QLabel(tr("Left:"), areaBox), 2, 0);
    areaGrid->addWidget(left_, 2, 1);
    areaGrid->addWidget(new QLabel(tr("Top:"), areaBox), 2, 2);
    areaGrid->addWidget(top_, 2, 3);
    areaGrid->addWidget(new QLabel(tr("Width:"), areaBox), 3, 0);
    areaGrid->addWidget(width_, 3, 1);
    areaGrid->addWidget(new QLabel(tr("Height:"), areaBox), 3, 2);
    areaGrid->addWidget(height_, 3, 3);

    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("ExportSize"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(formatRow);
    column->addWidget(gameMaster_);
    column->addWidget(grid_);
    column->addWidget(sizeBox);
    column->addWidget(areaBox);
    column->addWidget(size_);
    column->addWidget(buttons);

    const auto changed = [this] { refresh(); };
    for (QRadioButton* button : {townSize_, cellSize_, whole_, part_})
        connect(button, &QRadioButton::toggled, this, changed);
    for (QSpinBox* box : {cellPixels_, left_, top_, width_, height_})
        connect(box, &QSpinBox::valueChanged, this, changed);
    refresh();
}

PictureExportChoice ExportPictureWindow::choice() const
{
    PictureExportChoice choice;
    choice.format = PictureFormat(format_->currentData().toInt());
    choice.gameMaster = gameMaster_->isChecked();
    choice.grid = grid_->isChecked();
    choice.cellPixels = cellSize_->isChecked() && gridCell_ > 0 ? cellPixels_->value() : 0;
    if (part_->isChecked())
        choice.area = QRect(left_->value(), top_->value(), width_->value(), height_->value()) & QRect(QPoint(0, 0), town_);
    return choice;
}

QSize ExportPictureWindow::pictureSize() const
{
    const PictureExportChoice chosen = choice();
    const QRect area = chosen.area.isEmpty() ? QRect(QPoint(0, 0), town_) : chosen.area;
    const double scale = chosen.cellPixels > 0 ? double(chosen.cellPixels) / gridCell_ : 1.0;
    // As the players' picture scales a side.
    const auto side = [scale](int length) { return std::max(1, int(std::lround(length * scale))); };
    return {side(area.width()), side(area.height())};
}

void ExportPictureWindow::refresh()
{
    cellSize_->setEnabled(gridCell_ > 0);
    cellPixels_->setEnabled(gridCell_ > 0 && cellSize_->isChecked());
    for (QSpinBox* box : {left_, top_, width_, height_})
        box->setEnabled(part_->isChecked());
    const QSize size = pictureSize();
    size_->setText(tr("%1 x %2 pixels").arg(size.width()).arg(size.height()));
}

} // namespace burgolan
