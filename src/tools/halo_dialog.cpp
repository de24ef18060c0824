#include "tools/halo_dialog.h"

#include "core/text_halo.h"
#include "town/drawing_style.h"
#include "platform/platform.h"
#include "tools/colour_button.h"
#include "tools/halo_settings.h"
#include "tools/text_cursor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace burgolan {

HaloDialog::HaloDialog(int width, const QColor& colour, CommonDialog& colourDialog, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHalo"));
    setWindowTitle(QStringLiteral("Text Halo"));

    width_ = new QSpinBox(this);
    width_->setObjectName(QStringLiteral("HaloWidth"));
    width_->setRange(0, kMaxHaloWidth);
    width_->setSuffix(QStringLiteral(" px"));
    width_->setSpecialValueText(QStringLiteral("None"));
    width_->setValue(width);

    colour_ = new ColourButton(colour, colourDialog, this);
    colour_->setObjectName(QStringLiteral("HaloColor"));
    width_->setToolTip(QStringLiteral("How far the outline reaches around each letter; None prints plain labels"));
    colour_->setToolTip(QStringLiteral("The outline's colour"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("HaloButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Width:"), width_);
    form->addRow(QStringLiteral("&Colour:"), colour_);
    form->addRow(buttons);
}

int HaloDialog::width() const
{
    return width_->value();
}

QColor HaloDialog::colour() const
{
    return colour_->colour();
}

bool chooseHalo(CommonDialog& dialog, int& width, QColor& colour, QWidget* parent)
{
    HaloDialog halo(width, colour, dialog, parent);
    if (platform().runModal(halo) != QDialog::Accepted)
        return false;
    width = halo.width();
    colour = halo.colour();
    return true;
}

void chooseTextHalo(CommonDialog& dialog, TextStyle& style, TextCursor& cursor, QWidget* parent)
{
    HaloDialog halo(style.HaloWidth, style.HaloColor, dialog, parent);
    if (platform().runModal(halo) != QDialog::Accepted)
        return;
    style.HaloWidth = halo.width();
    style.HaloColor = halo.colour();
    cursor.setHalo(style.HaloWidth, style.HaloColor);
    saveTextHalo(style);
}

} // namespace burgolan
