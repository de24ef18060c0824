#pragma once
// frmNew: the New Town dialog. It offers the current town size, and on Aye reads the two
// boxes as numbers; a side outside 1..32767 is refused with a message and the dialog stays open.
#include <QDialog>
#include <QLineEdit>
#include <QSize>

class QPushButton;

namespace burgolan {

// A text box that selects its whole text whenever it gets the focus, so typing replaces it.
class SelectAllLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
protected:
    void focusInEvent(QFocusEvent* event) override;
};

class NewTownDialog : public QDialog {
    Q_OBJECT
public:
    // Offers `current`, the town's size now.
    explicit NewTownDialog(QSize current, QWidget* parent = nullptr);

    // True once Aye closed the dialog with a valid size; any other close makes it false.
    bool new_town_accepted = false;
    // The size read on Aye; valid only once new_town_accepted is true.
    QSize chosenSize() const { return chosen_; }

    QLineEdit* HorizPixels() const { return horiz_; }
    QLineEdit* VertPixels() const { return vert_; }
    QPushButton* OK() const { return ok_; }
    QPushButton* Cancel() const { return cancel_; }

    static QString refusedText();
    static QString refusedTitle();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void aye();
    void nay();

    QSize chosen_;
    QLineEdit* horiz_ = nullptr;
    QLineEdit* vert_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace burgolan
