#include "town/files/town_read_task.h"

#include "core/files/row_hashes.h"

#include <QMetaObject>

#include <system_error>

namespace burgolan {

TownReadTask::TownReadTask(QString path, QRgb background, QObject* parent)
    : QObject(parent)
    , path_(std::move(path))
    , background_(background)
{
}

TownReadTask::~TownReadTask()
{
    watch_.cancel();
    if (thread_.joinable())
        thread_.join();
}

void TownReadTask::start()
{
    try {
        thread_ = std::thread([this] { read(); });
    } catch (const std::system_error&) {
        read();
    }
}

void TownReadTask::read()
{
    result_ = readTownFile(path_, watch_, background_);
    // A picture read is the base its items will lie on: the recovery journal knows it again by
    // this hash. A town file says its own.
    if (result_.ok() && !result_.items && !watch_.cancelled())
        result_.basePixels = pixelsXxh3(*result_.image);
    // Queued: delivered on this object's thread, and dropped if the object is gone by then
    // (which cannot happen while the thread runs: the destructor joins it first).
    QMetaObject::invokeMethod(this, &TownReadTask::finished, Qt::QueuedConnection);
}

TownReadResult TownReadTask::takeResult()
{
    // The thread's last act was to announce the end: joining costs nothing and makes its
    // writes to the result visible here.
    if (thread_.joinable())
        thread_.join();
    return std::move(result_);
}

} // namespace burgolan
