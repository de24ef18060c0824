#include "tools/building_scale_dialog.h"

#include "core/rotation/building_scale.h"
#include "platform/platform.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace burgolan {

BuildingScaleDialog::BuildingScaleDialog(int percent, QWidget* parent)
    : QDialog(parent)
    , percent_(new QSpinBox(this))
{
    setObjectName(QStringLiteral("frmBuildingScale"));
    setWindowTitle(tr("Building Scale"));
    percent_->setObjectName(QStringLiteral("Percent"));
    percent_->setRange(kMinBuildingScale, kMaxBuildingScale);
    percent_->setSuffix(QStringLiteral(" %"));
    percent_->setValue(percent);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Scale:"), percent_);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<int> askBuildingScale(QWidget* parent, int percent)
{
    BuildingScaleDialog dialog(percent, parent);
    if (platform().runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Percent()->value();
}

} // namespace burgolan
