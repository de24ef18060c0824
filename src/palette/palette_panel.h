#pragma once
// The palette panel: for each building a name label and, below it, its picture, with a red
// rectangle beneath the selected picture that shows as a frame around it.
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

namespace burgolan {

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
    explicit PalettePanel(QWidget* parent = nullptr);

    int entryCount() const { return int(names_.size()); }
    // Entry 0 always exists; entries 1 and up are made as copies of it.
    void createEntry(int index);
    void destroyEntriesFrom(int first);
    ClickableLabel* DisplayName(int index) const { return names_.at(index); }
    PictureBox* DisplayList(int index) const { return pictures_.at(index); }
    QWidget* CurrentBuilding() const { return frame_; }

    // Puts the red frame two pixels around entry i's picture.
    void frameEntry(int index);
    // Shows or hides the scatter-set ring, two pixels wide just outside the red frame's place.
    void setMarked(int index, bool marked);
    bool isMarked(int index) const;
    void clearMarks();

signals:
    void entryClicked(int index);
    // A Ctrl+click: the entry goes into or out of the scatter set.
    void entryMarkClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A fresh, empty holder of entries 1 and up, beneath entry 0 and above the frame.
    void makeEntryHolder();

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
