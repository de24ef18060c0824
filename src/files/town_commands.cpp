#include "files/town_commands.h"

#include "core/files/town_reader.h"
#include "core/display_text.h"
#include "core/files/town_writer.h"
#include "files/discard_question.h"
#include "files/png_size_setting.h"
#include "files/town_file_filters.h"
#include "platform/common_dialog.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "town/town_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace burgolan {

namespace {

// Both file dialogs add ".bmp" to a name typed without an extension.
void prepareDialog(CommonDialog& dialog, const QString& folder, const QString& fileName, const QString& title,
                   const QString& filter, int filterIndex)
{
    dialog.InitDir = folder;
    dialog.FileName = fileName;
    dialog.DialogTitle = title;
    dialog.CancelError = true;
    dialog.DefaultExt = QStringLiteral("bmp");
    dialog.Filter = filter;
    dialog.FilterIndex = filterIndex;
}

// The chosen file as a full path, with ".bmp" added when the name has no extension (not every
// dialog adds it); empty when the dialog was cancelled or returned no name.
QString chosenFile(CommonDialog& dialog)
{
    if (dialog.FileName.isEmpty())
        return {};
    dialog.FileName = withDefaultExtension(dialog.FileName, dialog.DefaultExt);
    return QFileInfo(dialog.FileName).absoluteFilePath();
}

// The dialogs start in the file's folder and Save Town As suggests its name.
void rememberTownFile(TownFilePlace& place, const QString& path)
{
    place.town_folder = QFileInfo(path).absolutePath();
    place.town_file = path;
}

// Writes the town to path in the format its extension names. On failure the user is told where
// and why, and the caller changes nothing: the drawing stays unsaved and the old file is whole.
bool writeTown(const TownDocument& document, const QString& path, QWidget* parent)
{
    WaitPointer wait;
    QString reason;
    if (saveTownFile(path, document.image(), &reason, rememberedPngSize()))
        return true;
    wait.restore();
    platform().warning(parent,
                       QStringLiteral("The town could not be saved to '%1'.\r\n%2\r\n"
                                      "The previous file, if any, is unchanged.")
                           .arg(elidedPath(QDir::toNativeSeparators(path)), reason),
                       QStringLiteral("Save Warning"));
    return false;
}

void warnNotLoaded(QWidget* parent, const QString& reason)
{
    platform().warning(parent, QStringLiteral("There is a problem with your file. Not loaded."),
                       QStringLiteral("File Warning"), reason);
}

// Reads the town in `path` and gives it to the document as the town of `fileName`.
bool readIntoDocument(TownDocument& document, const QString& path, const QString& fileName, QWidget* parent)
{
    WaitPointer wait;
    // The whole picture is read before anything changes, so a bad file leaves the town as it was.
    TownReadResult read = readTownFile(path);
    if (!read.ok()) {
        wait.restore();
        warnNotLoaded(parent, read.error);
        return false;
    }
    // Moved, not copied: the old town's pixels and history go as the document takes the picture.
    document.replaceTown(std::move(*read.image), fileName);
    read.image.reset();
    return true;
}

} // namespace

void openTown(TownDocument& document, CommonDialog& dialog, TownFilePlace& place, QWidget* parent)
{
    if (!mayDiscardTownForOpen(document, parent))
        return;

    prepareDialog(dialog, place.town_folder, QString(), QStringLiteral("Load Town"), openTownFilter(), 1);
    if (!platform().showOpen(parent, dialog))
        return;
    const QString path = chosenFile(dialog);
    if (path.isEmpty())
        return;
    openTownFile(document, path, place, parent);
}

bool mayDiscardTownForOpen(const TownDocument& document, QWidget* parent)
{
    return mayDiscardChanges(document, parent, QStringLiteral("Are you sure you want to Load a map?"),
                             QStringLiteral("Load Map Warning"));
}

bool openTownFile(TownDocument& document, const QString& path, TownFilePlace& place, QWidget* parent)
{
    if (!readIntoDocument(document, path, path, parent))
        return false;
    rememberTownFile(place, path);
    return true;
}

bool openTownFileNamed(TownDocument& document, const QByteArray& localName, TownFilePlace& place, QWidget* parent)
{
    const QString name = QFile::decodeName(localName);
    if (QFile::encodeName(name) == localName)
        return openTownFile(document, name, place, parent);
    // Without waiting: a pipe of that name must not block the open (the reader refuses it).
    const int fd = ::open(localName.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        warnNotLoaded(parent, QStringLiteral("The file cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    // The descriptor's own name in /proc is plain ASCII and leads to the same file.
    const bool opened = readIntoDocument(document, QStringLiteral("/proc/self/fd/%1").arg(fd), QString(), parent);
    ::close(fd);
    return opened;
}

void saveTown(TownDocument& document, QWidget* parent)
{
    // Save Town is enabled exactly while the town belongs to a file.
    if (!document.hasFile())
        return;
    const QString path = document.fileName();
    if (writeTown(document, path, parent))
        document.markSaved(path);
}

void saveTownAs(TownDocument& document, CommonDialog& dialog, TownFilePlace& place, QWidget* parent)
{
    prepareDialog(dialog, place.town_folder, place.town_file, QStringLiteral("Save Town"), saveTownFilter(),
                  saveTownFilterIndex(place.town_file));
    if (!platform().showSave(parent, dialog))
        return;
    const QString path = chosenFile(dialog);
    if (path.isEmpty())
        return;
    // An existing file of that name is replaced without a question.
    if (writeTown(document, path, parent)) {
        document.markSaved(path);
        rememberTownFile(place, path);
    }
}

} // namespace burgolan
