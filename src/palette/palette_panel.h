#pragma once
// The palette panel: for each building of the palette a name label and, below it, its picture,
// with a red rectangle beneath the selected picture that shows as a frame around it, and blue
// rings around the scatter set. It shows the palette model and follows its signals; its scroll
// bar (`ScrollList`) lies beside it in its parent and moves it.
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

class QScrollBar;

namespace burgolan {

class BuildingPalette;
struct ListLoad;

// A label or picture that reports a click.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked(Qt::KeyboardModifiers modifiers);
protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// One palette picture: its persistent image (the building over the palette background)
// and the path of the bitmap it came from.
class PictureBox : public ClickableLabel {
    Q_OBJECT
public:
    using ClickableLabel::ClickableLabel;
    QString Tag;
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    QImage image_;
};

class PalettePanel : public QWidget {
    Q_OBJECT
public:
    // Made in `parent`, its scroll bar beside it.
    PalettePanel(BuildingPalette& palette, QWidget* parent);

    QScrollBar* ScrollList() const { return scrollList_; }
    // The palette scroll bar's step, about one row.
    int list_row_step = 0;

    int entryCount() const { return int(names_.size()); }
    ClickableLabel* DisplayName(int index) const { return names_.at(index); }
    PictureBox* DisplayList(int index) const { return pictures_.at(index); }
    QWidget* CurrentBuilding() const { return frame_; }
    // Whether entry i shows the scatter-set ring.
    bool isMarked(int index) const;
    // Scrolls the list just far enough that entry i's name and picture show.
    void showEntry(int index);

signals:
    void entryClicked(int index);
    // A Ctrl+click: the entry goes into or out of the scatter set.
    void entryMarkClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The wheel scrolls the palette.
    void wheelEvent(QWheelEvent* event) override;

private:
    // Shows the entries a load wrote, and when it read the whole list, the panel's height and
    // width and the scroll bar's range and steps for it.
    void showLoad(const ListLoad& load);
    // Entry 0 always exists; entries 1 and up are made as copies of it.
    void createEntry(int index);
    void destroyEntriesFrom(int first);
    // Places entry i's name and picture below entry i - 1's picture.
    void placeEntry(int index);
    // Puts the red frame two pixels around entry i's picture.
    void frameEntry(int index);
    // Shows or hides the scatter-set ring, two pixels wide just outside the red frame's place.
    void setMarked(int index, bool marked);
    void clearMarks();
    // A fresh, empty holder of entries 1 and up, beneath entry 0 and above the frame.
    void makeEntryHolder();

    const BuildingPalette& palette_;
    QScrollBar* scrollList_;
    std::vector<ClickableLabel*> names_;
    std::vector<PictureBox*> pictures_;
    QWidget* frame_;
    // The rings live beside their pictures, so they scroll with them; a deleted holder takes its
    // rings along, which the guarded pointers notice.
    std::map<int, QPointer<QWidget>> marks_;
    // Entries 1 and up live in one holder, so that a list of any length goes in one deletion:
    // deleting many children of one parent one by one takes time that grows with their square.
    QWidget* entryHolder_ = nullptr;
};

} // namespace burgolan
