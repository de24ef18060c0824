#pragma once
// Opening a town file without freezing the window: the file is read on a thread of its own while
// the event loop runs on (the window repaints, a progress bar shows once the read has taken a
// moment, Cancel stops it). The town changes only once the whole picture is in: a cancelled or
// failed open leaves the town, its file, its saved state and its history as they were.
#include "platform/input_block.h"
#include "platform/wait_pointer.h"
#include "town/journal/journal_header.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class QWidget;

namespace burgolan {

class FileOpenedByName;
class Progress;
class TownDocument;
struct DrawingStyle;
class TownReadTask;
struct TownFilePlace;

class TownOpener : public QObject {
    Q_OBJECT
public:
    // The progress bar's steps: thousandths of the file read.
    static constexpr int kSteps = 1000;

    // Opens into `document` for `window`, which owns it (and takes no input while an open runs);
    // a picture's transparent pixels are laid over the style's BackColor at the time of the open.
    TownOpener(TownDocument& document, TownFilePlace& place, const DrawingStyle& style, QWidget* window);
    // Stops an open still running and waits for its thread.
    ~TownOpener() override;

    // Starts making the picture in `path` the town of that file; false when another open runs.
    bool open(const QString& path);
    // The same for a file named in the system's own bytes (the command line). Qt holds file names
    // as UTF-8, so a name that is not cannot be reached through a QString: that file is read
    // through a descriptor opened by its bytes, and the town comes in without a file name (Save
    // Town As asks for one) rather than with a name that would save somewhere else. False when
    // nothing was started (another open runs, or the file cannot be opened: the File Warning).
    bool openNamed(const QByteArray& localName);

    // True from the start of an open until its end has been dealt with.
    bool busy() const { return task_ != nullptr; }
    // Stops a running open and waits for its thread; the town stays as it was and finished()
    // does not come (the window is closing).
    void cancel();

signals:
    // An open came to its end: the town replaced (true), or cancelled or refused (false, after
    // the File Warning for a file that cannot be read).
    void finished(bool opened);
    // The town just opened lies on a picture read from a file (not on one colour): where it is.
    void pictureBaseRead(const burgolan::journal::JournalBase& base);

private:
    bool start(const QString& path, const QString& fileName, std::unique_ptr<FileOpenedByName> named);
    void tick();
    void readEnded();
    // Takes down the progress bar, the pointer and the input block, and closes a file opened by name.
    void tearDown();

    TownDocument& document_;
    TownFilePlace& place_;
    const DrawingStyle& style_;
    QWidget* window_;
    QTimer ticks_;
    std::unique_ptr<TownReadTask> task_;
    std::unique_ptr<Progress> progress_;
    std::optional<WaitPointer> wait_;
    std::unique_ptr<InputBlock> block_;
    QString fileName_;
    QString path_;
    qint64 fileBytes_ = 0;    // the file's size and modification time when the open began
    qint64 fileModified_ = 0;
    std::unique_ptr<FileOpenedByName> named_; // open while it is read
    bool cancelled_ = false;
};

} // namespace burgolan
