#include "tools/text_label.h"

#include "canvas/town_canvas.h"
#include "tools/enter_text_dialog.h"
#include "tools/text_cursor.h"
#include "town/town_document.h"
#include "town/town_painter.h"

#include <QAction>
#include <QLabel>

namespace burgolan {

TextLabel::TextLabel(const ToolContext& context, const QAction& hideMouse, QObject* parent)
    : QObject(parent)
    , context_(context)
    , hideMouse_(hideMouse)
{
    TownCanvas* canvas = &context.canvas;
    cursor_ = new TextCursor(canvas);
    cursor_->setObjectName(QStringLiteral("stDrawText"));
    // The text is printed as typed, so the cursor must not read it as markup either.
    cursor_->setTextFormat(Qt::PlainText);
    cursor_->setAutoFillBackground(false);
    QPalette palette = cursor_->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    cursor_->setPalette(palette);
    cursor_->setFont(context.style.text.Font);
    // Disabled, so the text shows in the disabled style; transparent for the mouse, so
    // every press and move over it still reaches the canvas beneath.
    cursor_->setEnabled(false);
    cursor_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cursor_->move(0, 0);
    cursor_->hide();
    // Off the town the waiting label leaves the screen; the next move brings it back.
    connect(canvas, &TownCanvas::pointerLeft, cursor_, &QWidget::hide);
    // Zooming under a waiting label keeps it at its town point.
    connect(canvas, &TownCanvas::zoomChanged, this, [this] {
        if (pending())
            mouseMove(cursorAt_.x(), cursorAt_.y());
    });
}

QLabel* TextLabel::stDrawText() const
{
    return cursor_;
}

void TextLabel::textLabelCommand()
{
    QString& pending = pending_text;
    const bool wasPending = !pending.isEmpty();
    askForLabelText(pending);
    if (pending.isEmpty()) {
        // "Nay" or an empty "Aye" while a label hung at the pointer: take it away as well.
        if (wasPending)
            withdrawCursor();
        return;
    }
    context_.canvas.setMousePointer(kIBeam);
    cursor_->setText(pending);
    const TextStyle& style = context_.style.text;
    cursor_->setHalo(style.HaloWidth, style.HaloColor);
    cursor_->setZoom(context_.canvas.zoom());
    cursor_->adjustSize();
    cursor_->show();
}

void TextLabel::mouseMove(double x, double y)
{
    cursorAt_ = QPointF(x, y);
    const double zoom = context_.canvas.zoom();
    cursor_->setZoom(zoom);
    // The halo reaches out of the text's box; the text itself keeps its top-left at the point.
    const int halo = cursor_->haloWidth();
    cursor_->move(qRound((x - halo) * zoom), qRound((y - halo) * zoom));
    if (pending())
        cursor_->show();
}

void TextLabel::mouseDown(Qt::MouseButton button, double x, double y)
{
    if (button != Qt::RightButton) {
        printLabel(context_.document, QPointF(x, y), pending_text, context_.style.text, context_.style.ForeColor);
    }
    pending_text.clear();
    withdrawCursor();
}

void TextLabel::dropPending()
{
    if (!pending())
        return;
    pending_text.clear();
    withdrawCursor();
}

QString TextLabel::stepName(const ToolEvent& event) const
{
    return pending() && event.button != Qt::RightButton ? QStringLiteral("Label") : QString();
}

void TextLabel::withdrawCursor()
{
    cursor_->hide();
    context_.canvas.setMousePointer(hideMouse_.isChecked() ? kCustomPointer : kCrosshair);
}

} // namespace burgolan
