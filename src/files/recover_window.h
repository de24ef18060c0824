#pragma once
// frmRecover: a town left unsaved by a run that did not end cleanly, and what to do with it:
// bring it back now, keep it for the next start, or throw it away.
#include <QDialog>

class QLabel;
class QPushButton;

namespace burgolan {

class RecoverWindow : public QDialog {
    Q_OBJECT
public:
    // The result codes.
    enum Choice { Recover = 1, Later = 2, Discard = 3 };

    // `text` says what the town is; without `canRecover` only Later and Discard are offered.
    RecoverWindow(const QString& text, bool canRecover, QWidget* parent = nullptr);

    QLabel* Message() const { return message_; }
    QPushButton* RecoverButton() const { return recover_; }
    QPushButton* LaterButton() const { return later_; }
    QPushButton* DiscardButton() const { return discard_; }

private:
    QLabel* message_ = nullptr;
    QPushButton* recover_ = nullptr;
    QPushButton* later_ = nullptr;
    QPushButton* discard_ = nullptr;
};

} // namespace burgolan
