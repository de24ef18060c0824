// Fuzz target: any bytes as a building list, both as one line and split into lines the way the
// palette reads the file. Every line must come apart into a name and a file name that are
// pieces of it, whatever its length or encoding.
#include "core/building_list.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

using namespace burgolan;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool onlySpaces(QStringView text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

void checkLine(const QByteArray& raw)
{
    const QString text = decodeListLine(raw);
    // The palette reads up to and including a line feed: the line end goes, nothing else.
    if (!raw.chopped(raw.isEmpty() ? 0 : 1).contains('\n'))
        check(!text.contains(QLatin1Char('\n')));
    if (raw.endsWith("\r\n") && !raw.chopped(2).contains('\r'))
        check(!text.contains(QLatin1Char('\r')));

    const BuildingLine line = parseBuildingLine(text);
    check(line.name.size() <= kNameColumns);
    check(text.startsWith(line.name));
    check(line.name.size() == kNameColumns || line.fileName.isEmpty());

    // The file name is what follows the name columns, spaces around it removed and no more.
    const QStringView rest = QStringView(text).mid(qMin(text.size(), qsizetype(kNameColumns)));
    check(line.fileName.isEmpty() || (line.fileName.front() != QLatin1Char(' ') && line.fileName.back() != QLatin1Char(' ')));
    if (line.fileName.isEmpty()) {
        check(onlySpaces(rest));
    } else {
        const qsizetype at = rest.indexOf(line.fileName);
        check(at >= 0);
        check(onlySpaces(rest.left(at)) && onlySpaces(rest.mid(at + line.fileName.size())));
    }

    const QString folder = QStringLiteral("/lists");
    const QString path = bitmapPath(folder, line.fileName);
    check(path.size() == folder.size() + 1 + line.fileName.size());
    check(path.startsWith(folder + QLatin1Char('/')) && path.endsWith(line.fileName));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    checkLine(bytes);

    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    while (!file.atEnd())
        checkLine(file.readLine());
    return 0;
}
