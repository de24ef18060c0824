#include "tools/enter_text_dialog.h"

#include "platform/look.h"
#include "platform/platform.h"
#include "platform/screen.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace burgolan {

EnterTextDialog::EnterTextDialog(QString& answer)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , answer_(answer)
{
    setObjectName(QStringLiteral("frmText"));
    setWindowTitle(QStringLiteral("Enter Text"));
    paintDialogBackground(*this);
    setFixedSize(336, 64);

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("DrawText"));
    text_->setGeometry(3, 3, 330, 25);
    text_->setToolTip(QStringLiteral("The label's text; after Aye, click in the town to place it"));

    aye_ = new QPushButton(QStringLiteral("Aye"), this);
    aye_->setObjectName(QStringLiteral("OK"));
    aye_->setGeometry(3, 30, 73, 30);
    aye_->setFont(buttonFont());
    aye_->setDefault(true);

    nay_ = new QPushButton(QStringLiteral("Nay"), this);
    nay_->setObjectName(QStringLiteral("Cancel"));
    nay_->setGeometry(79, 30, 73, 30);
    nay_->setFont(buttonFont());
    aye_->setToolTip(QStringLiteral("Take the text, then click in the town to place it (Enter)"));
    nay_->setToolTip(QStringLiteral("No label (Escape)"));

    connect(aye_, &QPushButton::clicked, this, [this] {
        answer_ = text_->text();
        done(Accepted);
    });
    connect(nay_, &QPushButton::clicked, this, [this] {
        answer_.clear();
        done(Rejected);
    });
    text_->setFocus();
    centreOnScreen(*this);
}

void EnterTextDialog::showText(const QString& shown)
{
    text_->setText(shown);
    text_->selectAll();
}

void EnterTextDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is "Nay": no text.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        nay_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}


void askForLabelText(QString& pending_text)
{
    EnterTextDialog dialog(pending_text);
    platform().runModal(dialog);
}

} // namespace burgolan
