#include "town/journal/journal_header.h"

#include "town/journal/journal_format.h"

#include <QColor>
#include <QJsonDocument>
#include <QJsonObject>

namespace burgolan::journal {

namespace {

constexpr int kMaxTownSide = 32767;

} // namespace

QByteArray encodeHeader(const JournalHeader& header)
{
    QJsonObject base{{"width", header.base.size.width()}, {"height", header.base.size.height()}};
    if (header.base.colour) {
        base.insert(QLatin1String("colour"), QColor::fromRgba(*header.base.colour).name(QColor::HexArgb));
    } else {
        base.insert(QLatin1String("path"), header.base.path);
        base.insert(QLatin1String("member"), header.base.member);
        base.insert(QLatin1String("bytes"), QString::number(header.base.bytes));
        base.insert(QLatin1String("modified"), QString::number(header.base.modified));
        base.insert(QLatin1String("pixelsXxh3"), QString::number(header.base.pixelsXxh3, 16));
    }
    const QJsonObject top{{"format", "burgolan-recovery-journal"},
                          {"version", header.version},
                          {"base", base},
                          {"fileName", header.fileName},
                          {"pid", QString::number(header.pid)}};
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

std::optional<JournalHeader> decodeHeader(const QByteArray& payload, QString& error, bool& newer)
{
    newer = false;
    const QJsonDocument document = QJsonDocument::fromJson(payload);
    const QJsonObject top = document.object();
    if (!document.isObject() || top.value(QLatin1String("format")).toString() != QLatin1String("burgolan-recovery-journal")) {
        error = QStringLiteral("It is not a recovery journal.");
        return std::nullopt;
    }
    JournalHeader header;
    header.version = top.value(QLatin1String("version")).toInt();
    if (header.version > kFormatVersion) {
        newer = true;
        error = QStringLiteral("It was written by a newer Burgolan (journal version %1; this one reads %2).")
                    .arg(header.version)
                    .arg(kFormatVersion);
        return std::nullopt;
    }
    const QJsonObject base = top.value(QLatin1String("base")).toObject();
    header.base.size = QSize(base.value(QLatin1String("width")).toInt(), base.value(QLatin1String("height")).toInt());
    const bool sized = header.base.size.width() >= 1 && header.base.size.height() >= 1
                       && header.base.size.width() <= kMaxTownSide && header.base.size.height() <= kMaxTownSide;
    bool ok = header.version >= 1 && sized;
    if (base.contains(QLatin1String("colour"))) {
        const QColor colour(base.value(QLatin1String("colour")).toString());
        ok = ok && colour.isValid();
        header.base.colour = colour.rgba();
    } else {
        bool bytes = false;
        bool modified = false;
        bool hash = false;
        header.base.path = base.value(QLatin1String("path")).toString();
        header.base.member = base.value(QLatin1String("member")).toString();
        header.base.bytes = base.value(QLatin1String("bytes")).toString().toLongLong(&bytes);
        header.base.modified = base.value(QLatin1String("modified")).toString().toLongLong(&modified);
        header.base.pixelsXxh3 = base.value(QLatin1String("pixelsXxh3")).toString().toULongLong(&hash, 16);
        ok = ok && bytes && modified && hash && !header.base.path.isEmpty();
    }
    header.fileName = top.value(QLatin1String("fileName")).toString();
    header.pid = top.value(QLatin1String("pid")).toString().toLongLong();
    if (!ok) {
        error = QStringLiteral("Its first record does not say what the town lies on.");
        return std::nullopt;
    }
    return header;
}

} // namespace burgolan::journal
