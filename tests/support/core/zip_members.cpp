#include "support/core/zip_members.h"

#include <QFile>

#include <zip.h>

namespace burgolan::testing {

QByteArray memberBytes(const QString& path, const char* name, int* method, qint64* index)
{
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!zip)
        return {};
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(zip, name, 0, &stat) == 0) {
        if (method)
            *method = stat.comp_method;
        if (index)
            *index = qint64(stat.index);
        zip_file_t* file = zip_fopen(zip, name, 0);
        bytes.resize(qsizetype(stat.size));
        if (!file || zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size))
            bytes.clear();
        if (file)
            zip_fclose(file);
    }
    zip_discard(zip);
    return bytes;
}

bool changeMember(const QString& path, const char* name, const QByteArray& bytes)
{
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), 0, nullptr);
    if (!zip)
        return false;
    bool ok = true;
    if (bytes.isNull()) {
        const zip_int64_t index = zip_name_locate(zip, name, 0);
        ok = index >= 0 && zip_delete(zip, zip_uint64_t(index)) == 0;
    } else {
        zip_source_t* source = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        ok = source && zip_file_add(zip, name, source, ZIP_FL_OVERWRITE) >= 0;
    }
    return zip_close(zip) == 0 && ok;
}

int dropMembersUnder(const QString& path, const char* prefix)
{
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), 0, nullptr);
    if (!zip)
        return -1;
    int dropped = 0;
    const QByteArray start(prefix);
    for (zip_int64_t k = 0; k < zip_get_num_entries(zip, 0); ++k) {
        const char* name = zip_get_name(zip, zip_uint64_t(k), 0);
        if (name && QByteArray(name).startsWith(start) && zip_delete(zip, zip_uint64_t(k)) == 0)
            ++dropped;
    }
    return zip_close(zip) == 0 ? dropped : -1;
}

} // namespace burgolan::testing
