#include "town/journal/record_json.h"

#include "town/town_file/parsed_json_size.h"

#include <QJsonDocument>

#include <cmath>

namespace burgolan::journal {

namespace {

constexpr double kLargestNumber = 9007199254740992.0;

} // namespace

std::optional<std::uint64_t> numberIn(const QJsonValue& value)
{
    const double n = value.toDouble(-1);
    if (!value.isDouble() || !(n >= 1 && n < kLargestNumber) || n != std::floor(n))
        return std::nullopt;
    return std::uint64_t(n);
}

std::optional<int> wholeIn(const QJsonValue& value, int lowest, int highest)
{
    const double n = value.toDouble(lowest - 1.0);
    if (!value.isDouble() || !(n >= lowest && n <= highest) || n != std::floor(n))
        return std::nullopt;
    return int(n);
}

std::optional<std::pair<QJsonObject, std::vector<TownItem>>> recordItems(const QByteArray& payload,
                                                                         const MemberLoader& pictures, QString& error)
{
    // A record is not packed: parsed, an honest one takes at most some 40 times its bytes.
    if (parsedJsonBytes(payload) > kMaxParsedDescriptionBytes) {
        error = QStringLiteral("A record would take more memory to read than an honest one can ask for.");
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &parse);
    if (!document.isObject()) {
        error = QStringLiteral("A record is not JSON (%1).").arg(parse.errorString());
        return std::nullopt;
    }
    const QJsonObject top = document.object();
    if (!top.value(QLatin1String("items")).isArray()) {
        error = QStringLiteral("A record has no list of items.");
        return std::nullopt;
    }
    std::optional<DecodedItems> items = decodeItems(top.value(QLatin1String("items")).toArray(), error);
    if (!items || !attachPictures(*items, pictures, error))
        return std::nullopt;
    return std::pair(top, std::move(items->items));
}

std::optional<StepRecord> stepRecord(const QByteArray& payload, const MemberLoader& pictures, const char* listKey,
                                     QString& error)
{
    auto read = recordItems(payload, pictures, error);
    if (!read)
        return std::nullopt;
    const QJsonObject& top = read->first;
    StepRecord record{{}, std::move(read->second), top.value(QLatin1String("name")).toString(),
                      top.value(QLatin1String("kept")).toBool(true)};
    const QJsonValue list = top.value(QLatin1String(listKey));
    if (!list.isArray()) {
        error = stepRefusal(record.name, QStringLiteral("it has no list of %1").arg(QLatin1String(listKey)));
        return std::nullopt;
    }
    record.list = list.toArray();
    return record;
}

QString stepRefusal(const QString& name, const QString& why)
{
    return QStringLiteral("A step “%1” cannot be read: %2.").arg(name, why);
}

} // namespace burgolan::journal
