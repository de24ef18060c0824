#include "tools/text_label.h"

#include "app/main_window.h"
#include "canvas/canvas_dispatch.h"
#include "canvas/town_canvas.h"
#include "tools/enter_text_dialog.h"
#include "tools/text_style.h"

#include <QAction>
#include <QLabel>

namespace burgolan {

TextLabel::TextLabel(MainWindow& window)
    : QObject(&window)
    , window_(window)
{
    TownCanvas* canvas = window.PictureTown();
    cursor_ = new QLabel(canvas);
    cursor_->setObjectName(QStringLiteral("stDrawText"));
    // The text is printed as typed, so the cursor must not read it as markup either.
    cursor_->setTextFormat(Qt::PlainText);
    cursor_->setAutoFillBackground(false);
    QPalette palette = cursor_->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    cursor_->setPalette(palette);
    cursor_->setFont(canvas->surface().Font);
    // Disabled, so the text shows in the disabled style; transparent for the mouse, so
    // every press and move over it still reaches the canvas beneath.
    cursor_->setEnabled(false);
    cursor_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cursor_->move(0, 0);
    cursor_->hide();
}

void TextLabel::textLabelCommand()
{
    QString& pending = window_.state().pending_text;
    const bool wasPending = !pending.isEmpty();
    askForLabelText(pending);
    if (pending.isEmpty()) {
        // "Nay" or an empty "Aye" while a label hung at the pointer: take it away as well.
        if (wasPending)
            withdrawCursor();
        return;
    }
    window_.PictureTown()->setMousePointer(kIBeam);
    cursor_->setText(pending);
    cursor_->adjustSize();
    cursor_->show();
}

void TextLabel::mouseMove(double x, double y)
{
    cursor_->move(qRound(x), qRound(y));
}

void TextLabel::mouseDown(int button, double x, double y)
{
    ProgramState& state = window_.state();
    if (button != 2) {
        PictureSurface& surface = window_.PictureTown()->surface();
        surface.CurrentX = x;
        surface.CurrentY = y;
        surface.AutoRedraw = true;
        surface.Print(state.pending_text);
        state.town_changed = true;
    }
    state.pending_text.clear();
    state.placing = false;
    withdrawCursor();
}

void TextLabel::withdrawCursor()
{
    cursor_->hide();
    window_.PictureTown()->setMousePointer(window_.menus().mHideMouse->isChecked() ? kCustomPointer
                                                                                   : kCrosshair);
}

void installTextTools(MainWindow& window)
{
    auto* labels = new TextLabel(window);
    window.dispatch().setLabelHandler(labels);
    const MenuActions& menus = window.menus();
    QObject::connect(menus.mText, &QAction::triggered, labels, [labels] { labels->textLabelCommand(); });
    QObject::connect(menus.mFont, &QAction::triggered, labels,
                     [&window, labels] { chooseTextFont(window, *labels->stDrawText()); });
    QObject::connect(menus.mColor, &QAction::triggered, labels, [&window] { chooseTextColor(window); });
}

} // namespace burgolan
