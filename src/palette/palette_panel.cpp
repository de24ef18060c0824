#include "palette/palette_panel.h"

#include "core/int16.h"
#include "palette/building_palette.h"
#include "platform/look.h"
#include "platform/wait_pointer.h"
#include "platform/wheel_scrolling.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace burgolan {

namespace {

const QColor kMarkColour(0, 110, 255);
constexpr int kPanelDesignWidth = 196;
// How far the red frame reaches out around the current building's picture.
constexpr int kFrameWidth = 2;
// The height of the panel while a new list starts loading.
constexpr int kNewListHeight = 249;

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

PalettePanel::PalettePanel(BuildingPalette& palette, QWidget* parent)
    : QWidget(parent)
    , palette_(palette)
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

    scrollList_ = new QScrollBar(Qt::Vertical, parent);
    scrollList_->setObjectName(QStringLiteral("ScrollList"));
    scrollList_->setToolTip(QStringLiteral("Scroll through the building list"));
    // valueChanged covers both dragging the thumb and every other change of the value.
    connect(scrollList_, &QScrollBar::valueChanged, this,
            [this](int value) { move(x(), scrollList_->y() - value); });

    connect(&palette, &BuildingPalette::listRead, this, &PalettePanel::showLoad);
    connect(&palette, &BuildingPalette::newListStarted, this, [this] {
        {
            WaitPointer wait; // a long list takes a moment to clear
            destroyEntriesFrom(1);
        }
        resize(width(), kNewListHeight);
    });
    connect(&palette, &BuildingPalette::currentBuildingChanged, this, &PalettePanel::frameEntry);
    connect(&palette, &BuildingPalette::scatterMarkChanged, this, &PalettePanel::setMarked);
    connect(&palette, &BuildingPalette::scatterSetCleared, this, &PalettePanel::clearMarks);
}

void PalettePanel::showLoad(const ListLoad& load)
{
    hide();
    // Each entry read takes a row: its picture, its name and 5 pixels.
    int height = 0;
    for (int i = 0; i < load.entriesWritten; ++i) {
        const PaletteEntry& entry = palette_.entry(i);
        createEntry(i);
        ClickableLabel* name = DisplayName(i);
        PictureBox* picture = DisplayList(i);
        name->setText(entry.name);
        name->adjustSize();
        placeEntry(i);
        name->show();
        picture->show();
        picture->Tag = entry.path;
        if (i < load.picturesRead) {
            picture->resize(entry.picture.size());
            picture->setImage(entry.picture);
            height += picture->height() + name->height() + 5;
        }
    }
    if (!load.complete) {
        // The rows read so far are added to the panel as it was.
        resize(width(), this->height() + height);
        show();
        return;
    }

    const int n = load.entriesWritten;
    resize(width(), height);
    // One entry steps by its own row; an empty list keeps a step of one pixel.
    list_row_step = n > 1 ? int(roundHalfEven(double(height) / (n - 1))) : std::max(height, 1);
    scrollList_->setRange(0, std::max(0, height - scrollList_->height()));
    scrollList_->setSingleStep(list_row_step);
    scrollList_->setPageStep(5 * list_row_step);
    scrollList_->setValue(0);
    if (palette_.widest_picture > kPanelDesignWidth)
        resize(palette_.widest_picture + 5, this->height());
    show();
    if (n == 0) {
        // An empty list: nothing to show.
        DisplayName(0)->hide();
        DisplayList(0)->hide();
        CurrentBuilding()->hide();
    }
}

void PalettePanel::placeEntry(int i)
{
    ClickableLabel* name = DisplayName(i);
    PictureBox* picture = DisplayList(i);
    if (i == 0) {
        name->move(5, 1);
        picture->move(5, 20);
        return;
    }
    const QRect previous = DisplayList(i - 1)->geometry();
    const int labelTop = previous.top() + previous.height() + 5;
    name->move(5, labelTop);
    picture->move(5, labelTop + name->height() - 1);
}

void PalettePanel::wheelEvent(QWheelEvent* event)
{
    if (scrollByWheel(*scrollList_, *event))
        event->accept();
    else
        event->ignore();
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
        const QString tip = QStringLiteral("Click to make this the building you stamp; Ctrl+click to mark it for "
                                           "scattering");
        name->setToolTip(tip);
        picture->setToolTip(tip);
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
    frame_->setGeometry(picture.adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth));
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

void PalettePanel::showEntry(int index)
{
    if (index < 0 || index >= entryCount())
        return;
    const int top = names_[std::size_t(index)]->mapTo(this, QPoint(0, 0)).y();
    const PictureBox* picture = pictures_[std::size_t(index)];
    // The red frame around the picture is shown whole.
    const int bottom = picture->mapTo(this, QPoint(0, 0)).y() + picture->height() + kFrameWidth;
    const int shown = scrollList_->height();
    if (top < scrollList_->value())
        scrollList_->setValue(top);
    else if (bottom > scrollList_->value() + shown)
        scrollList_->setValue(std::min(top, bottom - shown));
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
