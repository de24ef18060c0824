#pragma once
// The status bar under the town view: the tool in use, the town pixel under the pointer (blank
// while the pointer is off the town), the zoom and the town's size, each kept current by what it
// shows.
#include <QObject>

class QLabel;
class QStatusBar;

namespace burgolan {

class TownCanvas;
class TownDocument;

class TownStatus : public QObject {
    Q_OBJECT
public:
    TownStatus(QStatusBar& bar, const TownCanvas& canvas, const TownDocument& document);

    QLabel* tool() const { return tool_; }
    QLabel* pointer() const { return pointer_; }
    // Names the tool in use.
    void showTool(const QString& name);
    QLabel* scale() const { return scale_; }
    // The current building's scale, shown only while it is not 100 %.
    void showScale(int percent);
    QLabel* zoom() const { return zoom_; }
    QLabel* townSize() const { return size_; }

private:
    QLabel* tool_;
    QLabel* scale_;
    QLabel* pointer_;
    QLabel* zoom_;
    QLabel* size_;
};

} // namespace burgolan
