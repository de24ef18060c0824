#include "app/about_box.h"

#include "platform/look.h"
#include "app/main_window.h"
#include "platform/platform.h"
#include "platform/screen.h"

#include <QAction>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace burgolan {

namespace {

QFont arial(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QCursor linkPointer()
{
    const QPixmap picture(QStringLiteral(":/link_cursor.png"));
    if (picture.isNull())
        return QCursor(Qt::PointingHandCursor);
    return QCursor(picture, 0, 0);
}

QLabel* whiteLabel(QWidget* parent, const char* name, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

} // namespace

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Burgolan"));
    setWindowIcon(QIcon(QStringLiteral(":/about.png")));
    setAttribute(Qt::WA_DeleteOnClose);
    paintDialogBackground(*this);
    setFixedSize(412, 119);

    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setGeometry(7, 16, 200, 85);
    image_->setScaledContents(true);
    const QPixmap picture(QStringLiteral(":/about.png"));
    if (!picture.isNull())
        image_->setPixmap(picture);

    shape_ = new QWidget(this);
    shape_->setObjectName(QStringLiteral("Shape1"));
    shape_->setGeometry(212, 4, 191, 72);
    shape_->setAutoFillBackground(true);
    QPalette white = shape_->palette();
    white.setColor(QPalette::Window, Qt::white);
    shape_->setPalette(white);

    name_ = whiteLabel(this, "Label1", QStringLiteral("Burgolan " BURGOLAN_VERSION), arial(12, true));
    name_->setGeometry(232, 8, 153, name_->sizeHint().height());

    maker_ = whiteLabel(this, "Label2", QStringLiteral("Made for town makers\nby Vessmor Software"),
                        arial(9.75));
    maker_->setWordWrap(true);
    maker_->setGeometry(232, 26, 153, 33);

    website_ = new LinkLabel(kMakerPage.host(), this);
    website_->setObjectName(QStringLiteral("label_website"));
    website_->setFont(arial(9.75));
    QPalette blue = website_->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    website_->setPalette(blue);
    website_->setAutoFillBackground(false);
    website_->setCursor(linkPointer());
    website_->move(234, 57);
    website_->adjustSize();
    connect(website_, &LinkLabel::clicked, this, [] { platform().openUrl(kMakerPage); });

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setGeometry(245, 80, 121, 33);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    centreOnScreen(*this);
}


void installAboutBox(MainWindow& window)
{
    auto open = std::make_shared<QPointer<AboutBox>>();
    QObject::connect(window.menus().mAbout, &QAction::triggered, &window, [&window, open] {
        if (open->isNull())
            *open = new AboutBox(&window);
        AboutBox* box = open->data();
        box->show();
        box->raise();
        box->activateWindow();
    });
}

} // namespace burgolan
