#pragma once

#include <QImage>

#include <atomic>
#include <thread>

namespace burgolan {

// Brings the pages of a freshly mapped town image in on a second thread, in the order a decoder
// will write its rows, so that the kernel's zeroing of new memory runs on the other core while
// this one decodes. The pixels are never written by it (the pages are only faulted in), so the
// decoder may catch up with it or pass it at any point. Small images get no thread, nor does any
// image where the system cannot bring pages in without writing them (canBringPagesIn). Stops and
// joins when destroyed: keep it alive no longer than the image it was given.
class PagesAhead {
public:
    enum class Order { TopDown, BottomUp };

    // Images of fewer bytes than this are brought in by their decoder alone.
    static constexpr qsizetype kMinBytes = qsizetype(16) << 20;

    PagesAhead(QImage& image, Order order);
    ~PagesAhead();
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;

    // True while a thread was started for this image.
    bool running() const { return thread_.joinable(); }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace burgolan
