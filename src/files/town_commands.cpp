#include "files/town_commands.h"

#include "core/display_text.h"
#include "core/files/town_format.h"
#include "town/files/town_writer.h"
#include "files/discard_question.h"
#include "files/png_size_setting.h"
#include "files/town_file_filters.h"
#include "files/town_opener.h"
#include "files/work_beside.h"
#include "platform/common_dialog.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "town/town_document.h"

#include <QDir>
#include <QFileInfo>

namespace burgolan {

namespace {

// The open dialog adds ".bmp" to a name typed without an extension; Save Town As adds the chosen
// format's own.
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

// The chosen file as a full path, with `extension` added when the name has no extension (not
// every dialog adds it); empty when the dialog was cancelled or returned no name.
QString chosenFile(CommonDialog& dialog, const QString& extension)
{
    if (dialog.FileName.isEmpty())
        return {};
    dialog.FileName = withDefaultExtension(dialog.FileName, extension);
    return QFileInfo(dialog.FileName).absoluteFilePath();
}

// Writes the town to path in the format its extension names. On failure the user is told where
// and why, and the caller changes nothing: the drawing stays unsaved and the old file is whole.
bool writeTown(const TownDocument& document, const QString& path, QWidget* parent)
{
    QString reason;
    const auto pngSize = rememberedPngSize();
    const QImage& town = document.image();
    if (workBeside(parent, QStringLiteral("Saving the town..."),
                   [&] { return saveTown(path, town, document.items(), &reason, pngSize); }))
        return true;
    platform().warning(parent,
                       QStringLiteral("The town could not be saved to '%1'.\r\n%2\r\n"
                                      "The previous file, if any, is unchanged.")
                           .arg(elidedPath(QDir::toNativeSeparators(path)), reason),
                       QStringLiteral("Save Warning"));
    return false;
}

} // namespace

void openTown(TownOpener& opener, const TownDocument& document, CommonDialog& dialog, TownFilePlace& place,
              QWidget* parent)
{
    if (!mayDiscardTownForOpen(document, parent))
        return;

    prepareDialog(dialog, place.town_folder, QString(), QStringLiteral("Load Town"), openTownFilter(), 1);
    if (!platform().showOpen(parent, dialog))
        return;
    const QString path = chosenFile(dialog, dialog.DefaultExt);
    if (path.isEmpty())
        return;
    opener.open(path);
}

bool mayDiscardTownForOpen(const TownDocument& document, QWidget* parent)
{
    return mayDiscardChanges(document, parent, QStringLiteral("Are you sure you want to Load a map?"),
                             QStringLiteral("Load Map Warning"));
}

void rememberTownFile(TownFilePlace& place, const QString& path)
{
    place.town_folder = QFileInfo(path).absolutePath();
    place.town_file = path;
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
    // A name typed without an extension gets the chosen format's, not the dialog's own.
    dialog.DefaultExt.clear();
    if (!platform().showSave(parent, dialog))
        return;
    const QString path = chosenFile(dialog, saveTownSuffix(dialog.FilterIndex));
    if (path.isEmpty())
        return;
    // An existing file of that name is replaced without a question.
    if (writeTown(document, path, parent)) {
        document.markSaved(path);
        rememberTownFile(place, path);
    }
}

} // namespace burgolan
