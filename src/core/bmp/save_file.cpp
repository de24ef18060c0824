#include "core/bmp/save_file.h"

#include "core/bmp/writeback_device.h"

#include <QSaveFile>

namespace burgolan {

bool saveFileAtomically(const QString& path, const FileFiller& fill, QString* error)
{
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else {
        // The disk starts on the bytes while later ones are made; commit() still flushes and
        // waits for all of them before the new file takes the old one's name.
        WritebackDevice writeback(file);
        if (!fill(writeback, &reason))
            file.cancelWriting();
        else if (!file.commit())
            reason = file.errorString();
        else
            return true;
    }
    if (error)
        *error = reason;
    return false;
}

} // namespace burgolan
