#pragma once
// How much memory a JSON text takes once QJsonDocument has parsed it, worked out by one scan
// over its bytes that allocates nothing, so that a description whose values would fill the
// memory is refused before it is parsed. Parsed, a text may take 40 times its bytes (a list of
// pairs of digits), and a deflated member packs up to 1032 bytes of text into one.
#include <QByteArrayView>

namespace burgolan {

// An estimate from above (within two or three times) of the bytes that
// QJsonDocument::fromJson(json) takes at its most: 48 for every value, about 180 more for every list or
// object, and 40 and four times its text for every string.
qint64 parsedJsonBytes(QByteArrayView json);

} // namespace burgolan
