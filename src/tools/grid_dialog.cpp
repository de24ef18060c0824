#include "tools/grid_dialog.h"

#include "tools/colour_button.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace burgolan {

namespace {

QSpinBox* spinBox(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace

GridDialog::GridDialog(const GridLook& grid, SnapTarget target, CommonDialog& colourDialog, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(QStringLiteral("Grid Settings"));

    shape_ = new QComboBox(this);
    shape_->setObjectName(QStringLiteral("GridShape"));
    shape_->addItem(QStringLiteral("Squares"), int(GridShape::Square));
    shape_->addItem(QStringLiteral("Hexagons"), int(GridShape::Hex));
    shape_->setCurrentIndex(grid.geometry.shape == GridShape::Hex ? 1 : 0);

    cell_ = spinBox(this, "GridCell", kMinGridCell, kMaxGridCell, grid.geometry.cell);
    cell_->setSuffix(QStringLiteral(" px"));
    // An offset of a whole cell or more is the same grid again; either sign is allowed.
    offsetX_ = spinBox(this, "GridOffsetX", -kMaxGridCell, kMaxGridCell, grid.geometry.offset.x());
    offsetY_ = spinBox(this, "GridOffsetY", -kMaxGridCell, kMaxGridCell, grid.geometry.offset.y());
    auto* offset = new QHBoxLayout;
    offset->addWidget(offsetX_);
    offset->addWidget(offsetY_);

    colour_ = new ColourButton(grid.colour, colourDialog, this);
    colour_->setObjectName(QStringLiteral("GridColor"));

    opacity_ = spinBox(this, "GridOpacity", 0, 100, grid.opacity);
    opacity_->setSuffix(QStringLiteral(" %"));

    snapTarget_ = new QComboBox(this);
    snapTarget_->setObjectName(QStringLiteral("GridSnapTarget"));
    snapTarget_->addItem(QStringLiteral("Cell corners"), int(SnapTarget::Corners));
    snapTarget_->addItem(QStringLiteral("Cell centres"), int(SnapTarget::Centres));
    snapTarget_->setCurrentIndex(snapTarget_->findData(int(target)));

    shape_->setToolTip(QStringLiteral("Square cells, or pointy-top hexagons"));
    cell_->setToolTip(QStringLiteral("The cell's size in town pixels (a hexagon's width across its flat sides), 4 to 1024"));
    offsetX_->setToolTip(QStringLiteral("Where the first line lies across, in town pixels"));
    offsetY_->setToolTip(QStringLiteral("Where the first line lies down, in town pixels"));
    colour_->setToolTip(QStringLiteral("The lines' colour"));
    opacity_->setToolTip(QStringLiteral("How solid the lines are: 100% hides what lies under them"));
    snapTarget_->setToolTip(QStringLiteral("Where View > Snap to Grid puts buildings, moved items and path points"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Shape:"), shape_);
    form->addRow(QStringLiteral("C&ell size:"), cell_);
    // A row of a layout has no buddy of its own: the label points at the first box, so its
    // mnemonic works instead of showing an ampersand.
    auto* offsetLabel = new QLabel(QStringLiteral("O&ffset (x, y):"), this);
    offsetLabel->setBuddy(offsetX_);
    form->addRow(offsetLabel, offset);
    form->addRow(QStringLiteral("&Colour:"), colour_);
    form->addRow(QStringLiteral("O&pacity:"), opacity_);
    form->addRow(QStringLiteral("Snap &to:"), snapTarget_);
    form->addRow(buttons);
}

GridLook GridDialog::grid() const
{
    GridLook grid;
    grid.geometry.shape = GridShape(shape_->currentData().toInt());
    grid.geometry.cell = cell_->value();
    grid.geometry.offset = QPoint(offsetX_->value(), offsetY_->value());
    grid.colour = colour_->colour();
    grid.opacity = opacity_->value();
    return grid;
}

SnapTarget GridDialog::snapTarget() const
{
    return SnapTarget(snapTarget_->currentData().toInt());
}

} // namespace burgolan
