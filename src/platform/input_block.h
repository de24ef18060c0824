#pragma once
// Keeps the user's input from one window while work runs beside its event loop: the window
// repaints and can be closed, but clicks, keys, wheel turns, shortcuts and drops that could
// change what it shows are eaten. Other windows (a progress bar's Cancel) get theirs.
#include <QObject>
#include <QPointer>

class QWidget;

namespace burgolan {

class InputBlock : public QObject {
public:
    explicit InputBlock(QWidget* window);
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

} // namespace burgolan
