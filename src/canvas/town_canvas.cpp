#include "canvas/town_canvas.h"

#include "canvas/canvas_input.h"
#include "town/town_document.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace burgolan {

namespace {

QCursor invisiblePointer()
{
    // The stored pointer image is fully transparent; Qt's blank pointer is the same look.
    const QPixmap picture(QStringLiteral(":/transparent_cursor.png"));
    if (picture.isNull())
        return QCursor(Qt::BlankCursor);
    return QCursor(picture, 0, 0);
}

int buttonValue(Qt::MouseButtons buttons)
{
    int value = 0;
    if (buttons & Qt::LeftButton)
        value |= 1;
    if (buttons & Qt::RightButton)
        value |= 2;
    if (buttons & Qt::MiddleButton)
        value |= 4;
    return value;
}

} // namespace

TownCanvas::TownCanvas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PictureTown"));
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    surface_.onChanged = [this](const QRect& rect) { update(rect); };
    setMousePointer(kCrosshair);
}

void TownCanvas::setTownImage(QImage image)
{
    const QSize size = image.size();
    surface_.setImage(std::move(image));
    resize(size);
    update();
}

void TownCanvas::showDocument(TownDocument& document)
{
    surface_.bindDocument(&document);
    connect(&document, &TownDocument::changed, this, [this](const QRect& rect) { update(rect); });
    connect(&document, &TownDocument::townReplaced, this, [this, &document] {
        surface_.Refresh();
        resize(document.size());
        update();
    });
    resize(document.size());
    update();
}

void TownCanvas::setMousePointer(int value)
{
    pointer_ = value;
    switch (value) {
    case kArrow: setCursor(Qt::ArrowCursor); break;
    case kCrosshair: setCursor(Qt::CrossCursor); break;
    case kIBeam: setCursor(Qt::IBeamCursor); break;
    case kCustomPointer: setCursor(invisiblePointer()); break;
    default: unsetCursor(); break;
    }
}

void TownCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    surface_.paint(painter, exposed);
    // Parts of the widget beyond the town image (never, once sized) show the background.
    const QRegion rest = QRegion(exposed).subtracted(QRegion(surface_.image().rect()));
    for (const QRect& r : rest)
        painter.fillRect(r, surface_.BackColor);
}

void TownCanvas::mousePressEvent(QMouseEvent* event)
{
    if (input_)
        input_->mouseDown(buttonValue(event->button()), event->position().x(), event->position().y());
}

void TownCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (input_)
        input_->mouseMove(buttonValue(event->buttons()), event->position().x(), event->position().y());
}

void TownCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (input_)
        input_->mouseUp(buttonValue(event->button()), event->position().x(), event->position().y());
}

void TownCanvas::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (input_ && !text.isEmpty())
        input_->keyPress(text.at(0).unicode());
    else
        QWidget::keyPressEvent(event);
}

} // namespace burgolan
