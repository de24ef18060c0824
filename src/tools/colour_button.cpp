/*
 * Shows a colour as the button's background with its name as the text, and takes the colour
 * dialog's answer when clicked.
 */
#include "tools/colour_button.h"

#include "platform/common_dialog.h"
#include "platform/platform.h"

namespace burgolan {

ColourButton::ColourButton(const QColor& colour, CommonDialog& dialog, QWidget* parent)
    : QPushButton(parent)
    , dialog_(dialog)
{
    setColour(colour);
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
}

void ColourButton::setColour(const QColor& colour)
{
    colour_ = colour;
    setText(colour.name());
    // Keeps the name readable: a grey of 100 has lightness 100 and gets white text, a grey of 200
    // gets black.
    const QString text = colour.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black");
    setStyleSheet(QStringLiteral("background-color: %1; color: %2").arg(colour.name(), text));
}

void ColourButton::choose()
{
    dialog_.CancelError = true;
    dialog_.Color = colour_;
    if (platform().showColor(this, dialog_))
        setColour(dialog_.Color);
}

} // namespace burgolan
