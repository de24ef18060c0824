#include "core/bmp/save_file.h"

#include <QSaveFile>

namespace burgolan {

bool saveFileAtomically(const QString& path, const FileFiller& fill, QString* error)
{
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
    } else if (!fill(file, &reason)) {
        file.cancelWriting();
    } else if (!file.commit()) {
        reason = file.errorString();
    } else {
        return true;
    }
    if (error)
        *error = reason;
    return false;
}

} // namespace burgolan
