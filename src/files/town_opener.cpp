#include "files/town_opener.h"

#include "town/files/town_read_task.h"
#include "files/town_commands.h"
#include "platform/platform.h"
#include "platform/platform_fd_path.h"
#include "town/drawing_style.h"
#include "town/town_document.h"

#include <QFile>
#include <QDateTime>
#include <QFileInfo>

namespace burgolan {

namespace {

// Often enough for a smooth bar, seldom enough to cost nothing.
constexpr int kTickMs = 50;

void warnNotLoaded(QWidget* parent, const QString& reason)
{
    platform().warning(parent, QStringLiteral("There is a problem with your file. Not loaded."),
                       QStringLiteral("File Warning"), reason);
}

} // namespace

TownOpener::TownOpener(TownDocument& document, TownFilePlace& place, const DrawingStyle& style, QWidget* window)
    : document_(document)
    , place_(place)
    , style_(style)
    , window_(window)
{
    ticks_.setInterval(kTickMs);
    connect(&ticks_, &QTimer::timeout, this, &TownOpener::tick);
}

TownOpener::~TownOpener()
{
    cancel();
}

bool TownOpener::open(const QString& path)
{
    return start(path, path, nullptr);
}

bool TownOpener::openNamed(const QByteArray& localName)
{
    if (busy())
        return false;
    const QString name = QFile::decodeName(localName);
    if (QFile::encodeName(name) == localName)
        return open(name);
    // Without waiting: a pipe of that name must not block the open (the reader refuses it). It
    // stays open until the read has ended.
    auto named = std::make_unique<FileOpenedByName>();
    QString why;
    if (!named->open(localName, why)) {
        warnNotLoaded(window_, QStringLiteral("The file cannot be opened: %1").arg(why));
        return false;
    }
    const QString path = named->readablePath();
    return start(path, QString(), std::move(named));
}

bool TownOpener::start(const QString& path, const QString& fileName, std::unique_ptr<FileOpenedByName> named)
{
    if (busy())
        return false;
    fileName_ = fileName;
    path_ = path;
    const QFileInfo info(path);
    fileBytes_ = info.size();
    fileModified_ = info.lastModified().toMSecsSinceEpoch();
    named_ = std::move(named);
    cancelled_ = false;
    wait_.emplace(Qt::BusyCursor);
    block_ = std::make_unique<InputBlock>(window_);
    const QString shown = fileName.isEmpty() ? QStringLiteral("the town") : QFileInfo(fileName).fileName();
    progress_ = platform().startBackgroundProgress(window_, QStringLiteral("Opening %1...").arg(shown), kSteps);
    task_ = std::make_unique<TownReadTask>(path, style_.BackColor.rgb());
    connect(task_.get(), &TownReadTask::finished, this, &TownOpener::readEnded);
    task_->start();
    ticks_.start();
    tick(); // starts the bar's clock, and takes a Cancel given at once
    return true;
}

void TownOpener::tick()
{
    if (!task_ || cancelled_)
        return;
    if (!progress_->advance(task_->done(kSteps))) {
        cancelled_ = true;
        task_->cancel();
        ticks_.stop();
    }
}

void TownOpener::readEnded()
{
    // Cancel pressed after the last bytes came in still means: leave the town as it was.
    const bool cancelled = cancelled_ || !progress_->advance(kSteps);
    TownReadResult read = task_->takeResult();
    task_.reset();
    tearDown();
    if (cancelled) {
        emit finished(false);
        return;
    }
    if (!read.ok()) {
        warnNotLoaded(window_, read.error);
        emit finished(false);
        return;
    }
    std::optional<journal::JournalBase> base;
    if (read.basePixels)
        base = journal::JournalBase{read.image->size(), std::nullopt, QFileInfo(path_).absoluteFilePath(),
                                    read.baseMember, fileBytes_, fileModified_, *read.basePixels};
    // Moved, not copied: the old town's pixels and history go as the document takes the picture.
    if (read.items)
        document_.replaceTown(std::move(*read.image), std::move(*read.items), fileName_);
    else
        document_.replaceTown(std::move(*read.image), fileName_);
    read.image.reset();
    read.items.reset();
    if (base)
        emit pictureBaseRead(*base);
    if (!read.notice.isEmpty())
        platform().warning(window_, read.notice, QStringLiteral("Load Town"), QString());
    if (!fileName_.isEmpty())
        rememberTownFile(place_, fileName_);
    emit finished(true);
}

void TownOpener::cancel()
{
    if (!task_)
        return;
    cancelled_ = true;
    task_.reset(); // cancels and joins
    tearDown();
}

void TownOpener::tearDown()
{
    ticks_.stop();
    progress_.reset();
    block_.reset();
    wait_.reset();
    named_.reset();
}

} // namespace burgolan
