#include "tools/edit_label_dialog.h"

#include "platform/platform.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace burgolan {

namespace {

// The angles a label keeps: one turn either way.
constexpr int kMaxLabelAngle = 359;

} // namespace

EditLabelDialog::EditLabelDialog(const QString& text, int angle, bool turnable, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditLabel"));
    setWindowTitle(tr("Edit Label"));

    text_ = new QLineEdit(text, this);
    text_->setObjectName(QStringLiteral("LabelText"));
    text_->selectAll();
    text_->setToolTip(tr("What the label says"));

    angle_ = new QSpinBox(this);
    angle_->setObjectName(QStringLiteral("LabelAngle"));
    angle_->setRange(-kMaxLabelAngle, kMaxLabelAngle);
    angle_->setSuffix(tr(" degrees"));
    angle_->setValue(angle);
    angle_->setEnabled(turnable);
    angle_->setToolTip(turnable ? tr("How far the label is turned, clockwise; negative turns it counterclockwise")
                                : tr("The label follows its curve"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("EditLabelButtons"));
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& now) { ok_->setEnabled(!now.isEmpty()); });
    ok_->setEnabled(!text.isEmpty());

    auto* form = new QFormLayout(this);
    form->addRow(tr("&Text:"), text_);
    form->addRow(tr("&Angle:"), angle_);
    form->addRow(buttons);
    text_->setFocus();
}

QString EditLabelDialog::text() const
{
    return text_->text();
}

int EditLabelDialog::angle() const
{
    return angle_->value();
}

bool editLabel(QString& text, int& angle, bool turnable, QWidget* parent)
{
    EditLabelDialog dialog(text, angle, turnable, parent);
    if (platform().runModal(dialog) != QDialog::Accepted || dialog.text().isEmpty())
        return false;
    text = dialog.text();
    if (turnable)
        angle = dialog.angle();
    return true;
}

} // namespace burgolan
