#pragma once
#include <QWidget>

namespace burgolan {

// frmSplash: a borderless 347 x 85 window centred on the screen showing the stored picture.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    void showCentred();
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    QPixmap picture_;
};

} // namespace burgolan
