#include "support/core/zip_archive.h"

#include "town/town_file/zip_sources.h"

#include <QFile>

namespace burgolan::testing {

bool writeZip(const QString& path, const ZipMembers& members)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    QString error;
    ZipOnDevice archive(file, error);
    zip_t* zip = archive.zip();
    if (!zip)
        return false;
    for (std::size_t k = 0; k < members.size(); ++k) {
        const QByteArray& bytes = members[k].second;
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = source ? zip_file_add(zip, members[k].first.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            return false;
        }
        if (zip_set_file_compression(zip, zip_uint64_t(index), k == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0)
            return false;
    }
    return archive.close(error);
}

} // namespace burgolan::testing
