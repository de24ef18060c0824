#include "core/files/bmp/save_file.h"

#include "core/files/bmp/writeback_device.h"

#include <QSaveFile>

namespace burgolan {

bool saveFileAtomically(const QString& path, const FileFiller& fill, QString* error)
{
    QSaveFile file(path);
    QString reason;
    // Unbuffered: a buffered flush that meets a full disk part way reports "Unknown error"; a
    // write of our own brings the system's reason (WritebackDevice writes the rest of a short one).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        reason = file.errorString();
    } else {
        // The disk starts on the bytes while later ones are made; commit() still flushes and
        // waits for all of them before the new file takes the old one's name.
        WritebackDevice writeback(file);
        if (!fill(writeback, &reason)) {
            // Qt's image writers call a refused write "Unknown error": the file knows the reason.
            if (file.error() != QFileDevice::NoError && !reason.contains(file.errorString()))
                reason = file.errorString();
            file.cancelWriting();
        }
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
