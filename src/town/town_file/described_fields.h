#pragma once
// The checked reading of a town file description's fields, shared by the town's own fields and
// each kind of item's: a damaged or hostile file is refused with a message that names the field
// and says what is wrong with it. A refusal is thrown as Refusal and turned into the reader's
// message where the description is read.
#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QSize>
#include <QString>

namespace burgolan::described {

inline constexpr int kMaxTownSide = 32767;
inline constexpr int kMaxMemberNameLength = 200;

struct Refusal {
    QString message;
};

[[noreturn]] void refuse(const QString& message);

// The field `key`; refused when it is missing.
QJsonValue field(const QJsonObject& object, const char* key);
// A number in lowest..highest.
double number(const QJsonObject& object, const char* key, double lowest, double highest);
// A whole number in lowest..highest.
int whole(const QJsonObject& object, const char* key, int lowest, int highest);
// Text of at most `longest` characters.
QString text(const QJsonObject& object, const char* key, qsizetype longest);
// A colour #AARRGGBB.
QColor colour(const QJsonObject& object, const char* key);
// A member name that stays inside the file and names a PNG (isSafeMemberName).
QString member(const QJsonObject& object, const char* key);
// A whole town coordinate, within ±kMaxDescribedCoordinate.
int coordinate(const QJsonObject& object, const char* key);
// A coordinate kept to the last bit (a label's or a dab's place), within the same range.
double exactCoordinate(const QJsonObject& object, const char* key);
// `value` as an object; `what` names it in the refusal.
QJsonObject object(const QJsonValue& value, const QString& what);
// A town's size, 1..kMaxTownSide each way.
QSize townSize(const QJsonObject& object, const char* widthKey, const char* heightKey);

// Colours are kept as #AARRGGBB: the editor's colours are 8 bits a channel.
QByteArray colourName(const QColor& colour);

} // namespace burgolan::described
