#pragma once
// frmEditLabel, opened by double-clicking a label with the selection tool: the label's text and
// its angle in whole degrees (clockwise). A label set along a curve follows its curve, so only
// its text can be changed. OK needs some text.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace burgolan {

class EditLabelDialog : public QDialog {
    Q_OBJECT
public:
    EditLabelDialog(const QString& text, int angle, bool turnable, QWidget* parent = nullptr);

    QString text() const;
    int angle() const;

private:
    QLineEdit* text_ = nullptr;
    QSpinBox* angle_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Runs frmEditLabel on `text` and `angle`; true with the answer in them when OK was chosen.
bool editLabel(QString& text, int& angle, bool turnable, QWidget* parent = nullptr);

} // namespace burgolan
