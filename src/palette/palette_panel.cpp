#include "palette/palette_panel.h"

#include "platform/look.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace burgolan {

namespace {

const QColor kMarkColour(0, 110, 255);

// A hollow ring, so the red frame inside it still shows.
class MarkRing : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect outer = rect();
        painter.fillRect(outer.adjusted(0, 0, 0, -(outer.height() - 2)), kMarkColour);
        painter.fillRect(outer.adjusted(0, outer.height() - 2, 0, 0), kMarkColour);
        painter.fillRect(outer.adjusted(0, 0, -(outer.width() - 2), 0), kMarkColour);
        painter.fillRect(outer.adjusted(outer.width() - 2, 0, 0, 0), kMarkColour);
    }
};

} // namespace

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(event->modifiers());
    QLabel::mousePressEvent(event);
}

void PictureBox::setImage(const QImage& image)
{
    // Painted straight from the image: a pixmap would be a second copy of every picture.
    image_ = image;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect() & image_.rect();
    if (!area.isEmpty())
        painter.drawImage(area.topLeft(), image_, area);
}

PalettePanel::PalettePanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ListHolder"));
    paintDialogBackground(*this);

    frame_ = new QWidget(this);
    frame_->setObjectName(QStringLiteral("CurrentBuilding"));
    frame_->setAutoFillBackground(true);
    QPalette red = frame_->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    frame_->setPalette(red);
    frame_->hide();

    createEntry(0);
    makeEntryHolder();
    names_[0]->move(5, 1);
    names_[0]->setText(QStringLiteral("Label1"));
    names_[0]->adjustSize();
    pictures_[0]->setGeometry(10, 20, 63, 41);
}

void PalettePanel::createEntry(int index)
{
    while (entryCount() <= index) {
        const int i = entryCount();
        QWidget* holder = i == 0 ? static_cast<QWidget*>(this) : entryHolder_;
        auto* name = new ClickableLabel(holder);
        name->setObjectName(QStringLiteral("DisplayName%1").arg(i));
        // Names come from list files: shown as written, never as markup.
        name->setTextFormat(Qt::PlainText);
        name->setAttribute(Qt::WA_TranslucentBackground);
        name->hide();
        auto* picture = new PictureBox(holder);
        picture->setObjectName(QStringLiteral("DisplayList%1").arg(i));
        picture->hide();
        for (ClickableLabel* part : {static_cast<ClickableLabel*>(name), static_cast<ClickableLabel*>(picture)})
            connect(part, &ClickableLabel::clicked, this, [this, i](Qt::KeyboardModifiers modifiers) {
                if (modifiers & Qt::ControlModifier)
                    emit entryMarkClicked(i);
                else
                    emit entryClicked(i);
            });
        names_.push_back(name);
        pictures_.push_back(picture);
    }
}

void PalettePanel::makeEntryHolder()
{
    entryHolder_ = new QWidget(this);
    entryHolder_->setObjectName(QStringLiteral("entryHolder"));
    entryHolder_->setGeometry(rect());
    // Moves over its empty parts reach the panel, as they did before the holder.
    entryHolder_->setMouseTracking(true);
    entryHolder_->lower();
    frame_->lower();
    entryHolder_->show();
}

void PalettePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    entryHolder_->setGeometry(rect());
}

void PalettePanel::destroyEntriesFrom(int first)
{
    first = std::max(first, 1);
    for (auto it = marks_.lower_bound(first); it != marks_.end();) {
        delete it->second.data();
        it = marks_.erase(it);
    }
    if (first == 1 && entryCount() > 1) {
        delete entryHolder_;
        names_.resize(1);
        pictures_.resize(1);
        makeEntryHolder();
        return;
    }
    while (entryCount() > first) {
        delete names_.back();
        delete pictures_.back();
        names_.pop_back();
        pictures_.pop_back();
    }
}

void PalettePanel::frameEntry(int index)
{
    const QRect picture = pictures_.at(index)->geometry();
    frame_->hide();
    frame_->setGeometry(picture.adjusted(-2, -2, 2, 2));
    frame_->lower();
    frame_->show();
}

} // namespace burgolan

namespace burgolan {

void PalettePanel::setMarked(int index, bool marked)
{
    if (index < 0 || index >= entryCount())
        return;
    auto it = marks_.find(index);
    if (!marked) {
        if (it != marks_.end()) {
            delete it->second.data();
            marks_.erase(it);
        }
        return;
    }
    if (it != marks_.end() && it->second)
        return;
    PictureBox* picture = pictures_.at(index);
    auto* ring = new MarkRing(picture->parentWidget());
    ring->setObjectName(QStringLiteral("ScatterMark%1").arg(index));
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    ring->setGeometry(picture->geometry().adjusted(-4, -4, 4, 4));
    ring->lower();
    ring->show();
    marks_[index] = ring;
}

bool PalettePanel::isMarked(int index) const
{
    const auto it = marks_.find(index);
    return it != marks_.end() && it->second;
}

void PalettePanel::clearMarks()
{
    for (auto& [index, ring] : marks_)
        delete ring.data();
    marks_.clear();
}

} // namespace burgolan
