#include "tools/line_street_dialog.h"

#include "tools/lining_settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include <cmath>

namespace burgolan {

namespace {

QSpinBox* spacingBox(const QString& name, int maximum, double value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, maximum);
    box->setSuffix(QStringLiteral(" px"));
    box->setValue(int(std::lround(value)));
    return box;
}

} // namespace

LineStreetDialog::LineStreetDialog(const LiningOptions& options, QWidget* parent)
    : QDialog(parent)
    , start_(options)
    , sides_(new QComboBox(this))
    , setback_(spacingBox(QStringLiteral("LiningSetback"), kMaxLiningSpacing, options.setback, this))
    , gap_(spacingBox(QStringLiteral("LiningGap"), kMaxLiningSpacing, options.gap, this))
    , jitter_(spacingBox(QStringLiteral("LiningJitter"), kMaxLiningJitter, options.jitter, this))
    , scale_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmLineStreet"));
    setWindowTitle(tr("Line the Street"));
    sides_->setObjectName(QStringLiteral("LiningSides"));
    sides_->addItem(tr("Left"), int(StreetSides::Left));
    sides_->addItem(tr("Right"), int(StreetSides::Right));
    sides_->addItem(tr("Both"), int(StreetSides::Both));
    sides_->setCurrentIndex(sides_->findData(int(options.sides)));
    scale_->setObjectName(QStringLiteral("LiningScale"));
    scale_->setText(tr("Houses are placed at the building scale, %1 %.").arg(options.scale));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("LiningButtons"));
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("S&ides:"), sides_);
    layout->addRow(tr("Set&back from the edge:"), setback_);
    layout->addRow(tr("&Gap between houses:"), gap_);
    layout->addRow(tr("&Jitter:"), jitter_);
    layout->addRow(scale_);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(sides_, &QComboBox::currentIndexChanged, this, &LineStreetDialog::optionsChanged);
    for (QSpinBox* box : {setback_, gap_, jitter_})
        connect(box, &QSpinBox::valueChanged, this, &LineStreetDialog::optionsChanged);
}

LiningOptions LineStreetDialog::options() const
{
    LiningOptions options = start_;
    options.sides = StreetSides(sides_->currentData().toInt());
    options.setback = setback_->value();
    options.gap = gap_->value();
    options.jitter = jitter_->value();
    return options;
}

} // namespace burgolan
