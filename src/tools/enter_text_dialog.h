#pragma once
// frmText: asks for one line of label text. "Aye" (also Enter) hands back the text exactly
// as typed, "Nay" hands back nothing; Escape does nothing, and the close box closes without
// touching the answer, so the caller's pending text keeps whatever it held.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace burgolan {

class EnterTextDialog : public QDialog {
    Q_OBJECT
public:
    // `answer` is written only by the two buttons.
    explicit EnterTextDialog(QString& answer);
    // Starts with `shown` in the box, selected.
    void showText(const QString& shown);

    QLineEdit* DrawText() const { return text_; }
    QPushButton* OK() const { return aye_; }
    QPushButton* Cancel() const { return nay_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:

    QString& answer_;
    QLineEdit* text_ = nullptr;
    QPushButton* aye_ = nullptr;
    QPushButton* nay_ = nullptr;
};

// Shows a fresh frmText modally and leaves its answer in `pending_text`.
void askForLabelText(QString& pending_text);

} // namespace burgolan
