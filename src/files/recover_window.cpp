#include "files/recover_window.h"

#include "platform/look.h"
#include "platform/screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace burgolan {

RecoverWindow::RecoverWindow(const QString& text, bool canRecover, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRecover"));
    setWindowTitle(QStringLiteral("Recover Town"));
    paintDialogBackground(*this);

    message_ = new QLabel(text, this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setWordWrap(true);
    message_->setMinimumWidth(420);

    const auto button = [this](const QString& caption, const char* name, Choice choice, const QString& tip) {
        auto* pushed = new QPushButton(caption, this);
        pushed->setObjectName(QLatin1String(name));
        pushed->setToolTip(tip);
        connect(pushed, &QPushButton::clicked, this, [this, choice] { done(choice); });
        return pushed;
    };
    recover_ = button(QStringLiteral("&Recover"), "Recover", Recover,
                      QStringLiteral("Bring the town back as it was, unsaved, with its undo history"));
    later_ = button(QStringLiteral("&Later"), "Later", Later, QStringLiteral("Keep it and ask again at the next start"));
    discard_ = button(QStringLiteral("&Discard"), "Discard", Discard, QStringLiteral("Throw the unsaved town away"));
    recover_->setEnabled(canRecover);
    (canRecover ? recover_ : later_)->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* pushed : {recover_, later_, discard_})
        buttons->addWidget(pushed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addLayout(buttons);
    // Closing the window is Later: nothing is lost.
    connect(this, &QDialog::rejected, this, [this] { setResult(Later); });
    centreOnScreen(*this);
}

} // namespace burgolan
