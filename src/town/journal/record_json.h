#pragma once
// Reading the JSON of a journal's records: numbers that name ids and places, bounded whole
// numbers, and a record's object with its items and their pictures.
#include "town/town_file/item_description.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace burgolan::journal {

// A whole number from 1 up to 2^53, which a JSON number holds exactly (ids and places).
std::optional<std::uint64_t> numberIn(const QJsonValue& value);
std::optional<int> wholeIn(const QJsonValue& value, int lowest, int highest);

// The record's object and its items with their pictures, or nullopt with `error` set.
std::optional<std::pair<QJsonObject, std::vector<TownItem>>> recordItems(const QByteArray& payload,
                                                                         const MemberLoader& pictures, QString& error);

// A step's record: its name, whether the history kept it, its list of changes (under `listKey`)
// and its items.
struct StepRecord {
    QJsonArray list;
    std::vector<TownItem> items;
    QString name;
    bool kept = true;
};
std::optional<StepRecord> stepRecord(const QByteArray& payload, const MemberLoader& pictures, const char* listKey,
                                     QString& error);
// Why the step `name` cannot be read, as the recovery says it.
QString stepRefusal(const QString& name, const QString& why);

} // namespace burgolan::journal
