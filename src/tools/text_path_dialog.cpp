#include "tools/text_path_dialog.h"

#include "platform/platform.h"
#include "town/items/label_item.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace burgolan {

TextPathDialog::TextPathDialog(const TextAlongAnswer& start, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTextPath"));
    setWindowTitle(tr("Text Along Path"));

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("TextPathText"));
    text_->setToolTip(tr("The label's text; after OK, click near the path to place it"));

    side_ = new QComboBox(this);
    side_->setObjectName(QStringLiteral("TextPathSide"));
    side_->addItem(tr("On the centre line"), int(CurveSide::Centre));
    side_->addItem(tr("Above"), int(CurveSide::Above));
    side_->addItem(tr("Below"), int(CurveSide::Below));
    side_->setCurrentIndex(side_->findData(int(start.side)));
    side_->setToolTip(tr("Where the text lies: on the path, or beside it as the text reads"));

    distance_ = new QSpinBox(this);
    distance_->setObjectName(QStringLiteral("TextPathDistance"));
    distance_->setRange(0, kMaxLabelDistance);
    distance_->setSuffix(tr(" px"));
    distance_->setValue(start.distance);
    distance_->setToolTip(tr("How far the text lies from the path's centre line"));

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("TextPathButtons"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(tr("&Text:"), text_);
    form->addRow(tr("&Side:"), side_);
    form->addRow(tr("&Distance:"), distance_);
    form->addRow(buttons_);

    connect(text_, &QLineEdit::textChanged, this, &TextPathDialog::followChoices);
    connect(side_, &QComboBox::currentIndexChanged, this, &TextPathDialog::followChoices);
    followChoices();
    text_->setFocus();
}

void TextPathDialog::followChoices()
{
    distance_->setEnabled(CurveSide(side_->currentData().toInt()) != CurveSide::Centre);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!text_->text().isEmpty());
}

TextAlongAnswer TextPathDialog::answer() const
{
    return {text_->text(), CurveSide(side_->currentData().toInt()), distance_->value()};
}

bool askTextAlongPath(TextAlongAnswer& answer, QWidget* parent)
{
    TextPathDialog dialog(answer, parent);
    if (platform().runModal(dialog) != QDialog::Accepted)
        return false;
    const TextAlongAnswer given = dialog.answer();
    // OK is off without text, but an accepted window without any still places nothing.
    if (given.text.isEmpty())
        return false;
    answer = given;
    return true;
}

} // namespace burgolan
