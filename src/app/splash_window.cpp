#include "app/splash_window.h"

#include "platform/look.h"
#include "platform/screen.h"

#include <QPainter>

namespace burgolan {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , picture_(QStringLiteral(":/splash.png"))
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(347, 85);
    paintDialogBackground(*this);
}

void SplashWindow::showCentred()
{
    centreOnScreen(*this);
    show();
    raise();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kDialogBackground);
    if (!picture_.isNull())
        painter.drawPixmap(rect(), picture_);
    painter.setPen(QColor(60, 50, 30));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace burgolan
