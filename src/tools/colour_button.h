#pragma once
// A push button that shows a colour and, when clicked, lets the user choose another through
// the platform's colour dialog (a cancelled dialog keeps the colour).
#include <QColor>
#include <QPushButton>

namespace burgolan {

class CommonDialog;

class ColourButton : public QPushButton {
    Q_OBJECT
public:
    ColourButton(const QColor& colour, CommonDialog& dialog, QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

private:
    void choose();

    CommonDialog& dialog_;
    QColor colour_;
};

} // namespace burgolan
