#pragma once
// A town file read on a thread of its own, so that the event loop of the thread that started it
// (the user interface) runs on meanwhile: it repaints, shows the progress and takes Cancel.
#include "core/files/read_watch.h"
#include "town/files/town_reader.h"

#include <QObject>
#include <QRgb>
#include <QString>

#include <thread>

namespace burgolan {

class TownReadTask : public QObject {
    Q_OBJECT
public:
    // A picture's transparent pixels are laid over `background`.
    TownReadTask(QString path, QRgb background, QObject* parent = nullptr);
    // Cancels a read still running and waits for its thread: nothing is left behind.
    ~TownReadTask() override;
    TownReadTask(const TownReadTask&) = delete;
    TownReadTask& operator=(const TownReadTask&) = delete;

    // Starts the read; finished() follows through this object's event loop. Where no thread can
    // be had the read runs here, and finished() still comes through the event loop.
    void start();
    // Asks the read to stop soon; it then finishes without a picture.
    void cancel() { watch_.cancel(); }
    // How far the read has come, in steps of `steps`.
    int done(int steps) const { return watch_.done(steps); }
    // The outcome, once finished() came; moved out.
    TownReadResult takeResult();

signals:
    void finished();

private:
    void read();

    QString path_;
    QRgb background_;
    ReadWatch watch_;
    TownReadResult result_;
    std::thread thread_;
};

} // namespace burgolan
