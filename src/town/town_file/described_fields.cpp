/*
 * Turns single fields of a parsed JSON object into checked C++ values and throws Refusal as soon
 * as one does not fit. The readers build on each other: field() finds the value, number() and
 * text() check its type and limits, and the narrower readers add their own rule to those. No state
 * is kept between calls, so a caller may read fields in whatever order it likes but must catch
 * Refusal.
 */
#include "town/town_file/described_fields.h"

#include "town/town_file/item_description.h"

#include <cmath>

namespace burgolan::described {

void refuse(const QString& message)
{
    throw Refusal{message};
}

QJsonValue field(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Only an absent key is undefined; a JSON null gets past here and is refused by the caller's
    // type check.
    if (value.isUndefined())
        refuse(QStringLiteral("“%1” is missing").arg(QLatin1String(key)));
    return value;
}

double number(const QJsonObject& object, const char* key, double lowest, double highest)
{
    const QJsonValue value = field(object, key);
    if (!value.isDouble())
        refuse(QStringLiteral("“%1” is not a number").arg(QLatin1String(key)));
    const double n = value.toDouble();
    // Both ends are allowed, and the negated form also refuses a NaN, which fails every
    // comparison.
    if (!(n >= lowest && n <= highest))
        refuse(QStringLiteral("“%1” is %2, outside %3..%4").arg(QLatin1String(key)).arg(n).arg(lowest).arg(highest));
    return n;
}

int whole(const QJsonObject& object, const char* key, int lowest, int highest)
{
    // The range check comes first, so the later cast to int cannot overflow: the limits are ints
    // themselves.
    const double n = number(object, key, lowest, highest);
    if (n != std::floor(n))
        refuse(QStringLiteral("“%1” is not a whole number").arg(QLatin1String(key)));
    return int(n);
}

QString text(const QJsonObject& object, const char* key, qsizetype longest)
{
    const QJsonValue value = field(object, key);
    if (!value.isString())
        refuse(QStringLiteral("“%1” is not text").arg(QLatin1String(key)));
    const QString s = value.toString();
    // The size counts UTF-16 units, so a character outside the basic plane counts as two.
    if (s.size() > longest)
        refuse(QStringLiteral("“%1” is longer than %2 characters").arg(QLatin1String(key)).arg(longest));
    return s;
}

QColor colour(const QJsonObject& object, const char* key)
{
    const QString name = text(object, key, 9);
    bool ok = false;
    // “#80FF0000” gives 0x80FF0000, alpha 0x80 first; a wrong length or a missing # leaves `ok`
    // false.
    const uint argb = name.size() == 9 && name.startsWith(QLatin1Char('#')) ? name.mid(1).toUInt(&ok, 16) : 0;
    if (!ok)
        refuse(QStringLiteral("“%1” is not a colour #AARRGGBB").arg(QLatin1String(key)));
    return QColor::fromRgba(argb);
}

QString member(const QJsonObject& object, const char* key)
{
    const QString name = text(object, key, kMaxMemberNameLength);
    if (!isSafeMemberName(name))
        refuse(QStringLiteral("“%1” names a member outside the file or not a PNG: %2").arg(QLatin1String(key), name));
    return name;
}

int coordinate(const QJsonObject& object, const char* key)
{
    return whole(object, key, -int(kMaxDescribedCoordinate), int(kMaxDescribedCoordinate));
}

double exactCoordinate(const QJsonObject& object, const char* key)
{
    return number(object, key, -kMaxDescribedCoordinate, kMaxDescribedCoordinate);
}

QJsonObject object(const QJsonValue& value, const QString& what)
{
    if (!value.isObject())
        refuse(QStringLiteral("%1 is not an object").arg(what));
    return value.toObject();
}

QSize townSize(const QJsonObject& object, const char* widthKey, const char* heightKey)
{
    return {whole(object, widthKey, 1, kMaxTownSide), whole(object, heightKey, 1, kMaxTownSide)};
}

QByteArray colourName(const QColor& colour)
{
    // HexArgb gives # and eight digits, the nine characters colour() expects.
    return colour.name(QColor::HexArgb).toLatin1();
}

} // namespace burgolan::described
