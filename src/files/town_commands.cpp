#include "files/town_commands.h"

#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "core/bmp/bmp_reader.h"
#include "core/bmp/bmp_writer.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace burgolan {

namespace {

// Both file dialogs list only bitmaps and add ".bmp" to a name typed without an extension.
void prepareDialog(CommonDialog& dialog, const QString& folder, const QString& fileName, const QString& title)
{
    dialog.InitDir = folder;
    dialog.FileName = fileName;
    dialog.DialogTitle = title;
    dialog.CancelError = true;
    dialog.DefaultExt = QStringLiteral("bmp");
    dialog.Filter = QStringLiteral("Pictures(*.bmp)|*.bmp");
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

// The file is now the town's: Save Town writes there and the dialogs start in its folder.
void rememberTownFile(MainWindow& window, const QString& path)
{
    ProgramState& state = window.state();
    state.town_folder = QFileInfo(path).absolutePath();
    state.town_file = path;
    state.town_changed = false;
    window.menus().mSave->setEnabled(true);
}

// Writes the canvas's persistent image to path. On failure the user is told where and why, and
// the caller changes nothing: the drawing stays unsaved and the old file is still whole.
bool writeTown(MainWindow& window, const QString& path)
{
    WaitPointer wait;
    QString reason;
    if (writeTownFile(path, window.PictureTown()->surface().image(), &reason))
        return true;
    wait.restore();
    platform().warning(&window,
                       QStringLiteral("The town could not be saved to '%1'.\r\n%2\r\n"
                                      "The previous file, if any, is unchanged.")
                           .arg(QDir::toNativeSeparators(path), reason),
                       QStringLiteral("Save Warning"));
    return false;
}

} // namespace

void openTown(MainWindow& window)
{
    ProgramState& state = window.state();
    if (state.town_changed
        && !platform().question(&window,
                                QStringLiteral("Changes have been made.\r\n"
                                               "Are you sure you want to Load a map?"),
                                QStringLiteral("Load Map Warning")))
        return;

    CommonDialog& dialog = window.CommonDialog1();
    prepareDialog(dialog, state.town_folder, QString(), QStringLiteral("Load Town"));
    if (!platform().showOpen(&window, dialog))
        return;
    const QString path = chosenFile(dialog);
    if (path.isEmpty())
        return;

    WaitPointer wait;
    // The whole picture is read before anything changes, so a bad file leaves the town as it was.
    TownReadResult read = readTownFile(path);
    if (!read.ok()) {
        wait.restore();
        platform().warning(&window, QStringLiteral("There is a problem with your file. Not loaded."),
                           QStringLiteral("File Warning"));
        return;
    }

    TownCanvas& canvas = *window.PictureTown();
    // Moved, not copied: the old town's pixels go as the canvas lets go of its image, and the
    // opened picture is the town from now on.
    canvas.setTownImage(std::move(*read.image));
    read.image.reset();
    state.town_height = std::int16_t(canvas.height());
    state.town_width = std::int16_t(canvas.width());
    rememberTownFile(window, path);
    window.fit_town_view();
}

void saveTown(MainWindow& window)
{
    ProgramState& state = window.state();
    // mSave is enabled exactly while town_file holds the town on the canvas.
    if (!window.menus().mSave->isEnabled() || state.town_file.isEmpty())
        return;
    if (writeTown(window, state.town_file))
        state.town_changed = false;
}

void saveTownAs(MainWindow& window)
{
    ProgramState& state = window.state();
    CommonDialog& dialog = window.CommonDialog1();
    prepareDialog(dialog, state.town_folder, state.town_file, QStringLiteral("Save Town"));
    if (!platform().showSave(&window, dialog))
        return;
    const QString path = chosenFile(dialog);
    if (path.isEmpty())
        return;
    // An existing file of that name is replaced without a question.
    if (writeTown(window, path))
        rememberTownFile(window, path);
}

void installTownCommands(MainWindow& window)
{
    const MenuActions& menus = window.menus();
    QObject::connect(menus.mOpen, &QAction::triggered, &window, [&window] { openTown(window); });
    QObject::connect(menus.mSave, &QAction::triggered, &window, [&window] { saveTown(window); });
    QObject::connect(menus.mSaveAs, &QAction::triggered, &window, [&window] { saveTownAs(window); });
}

} // namespace burgolan
