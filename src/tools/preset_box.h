#pragma once
// A coloured picture box used as a button, with a caption label inside it. A click on the
// box or on its label reports clicked().
#include <QFrame>

class QLabel;

namespace burgolan {

class PresetBox : public QFrame {
    Q_OBJECT
public:
    // `boxName` and `labelName` become the object names of the box and its label; the label's
    // top-left sits at `labelPos` inside the box's border.
    PresetBox(const QString& boxName, const QColor& colour, const QString& labelName, const QString& caption,
              QPoint labelPos, Qt::Alignment alignment, QWidget* parent = nullptr);

    QLabel* label() const { return label_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* label_;
};

} // namespace burgolan
