#include "files/work_beside.h"

#include "platform/input_block.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <system_error>
#include <thread>

namespace burgolan {

namespace {

// Keeps the window open while the work reads what it shows.
class CloseBlock : public QObject {
public:
    explicit CloseBlock(QWidget* window)
        : window_(window ? window->window() : nullptr)
    {
        if (window_)
            window_->installEventFilter(this);
    }
    ~CloseBlock() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
};

} // namespace

bool workBeside(QWidget* window, const QString& text, const std::function<bool()>& work)
{
    const WaitPointer wait;
    QEventLoop loop;
    bool result = false;
    std::thread thread;
    try {
        thread = std::thread([&] {
            result = work();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        return work();
    }
    {
        const InputBlock input(window);
        const CloseBlock close(window);
        // No steps to count: the bar shows that the work goes on, once it has taken a moment.
        // Without Cancel: a save stops only at its end (a failed one keeps the old file).
        const std::unique_ptr<Progress> progress = platform().startBackgroundProgress(window, text, 0, false);
        progress->advance(0);
        loop.exec();
    }
    thread.join();
    return result;
}

} // namespace burgolan
