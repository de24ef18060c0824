#include "tools/preset_box.h"

#include <QLabel>
#include <QMouseEvent>

namespace burgolan {

PresetBox::PresetBox(const QString& boxName, const QColor& colour, const QString& labelName,
                     const QString& caption, QPoint labelPos, Qt::Alignment alignment, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(boxName);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, colour);
    setPalette(look);

    // The label takes no mouse input of its own, so presses and releases on it reach the box.
    label_ = new QLabel(caption, this);
    label_->setObjectName(labelName);
    label_->setAlignment(alignment | Qt::AlignTop);
    label_->adjustSize();
    label_->move(labelPos + QPoint(frameWidth(), frameWidth()));
}

void PresetBox::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void PresetBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Like a button: the click counts when the left button comes up over the box.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace burgolan
