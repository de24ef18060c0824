#include "town/town_file/parsed_json_size.h"

namespace burgolan {

namespace {

// Measured with Qt 6.4 (the resident memory's growth): a number, true or an empty list takes 16
// bytes, up to 48 while its list grows by doubling (the old list and the new one at once); a
// list or object with something in it 160 to 180 more; a string's text is kept with its length,
// as UTF-16 where it is not Latin-1, in a buffer that grows by doubling too.
constexpr qint64 kValueBytes = 48;
constexpr qint64 kContainerBytes = 176;
constexpr qint64 kStringBytes = 40;
constexpr qint64 kStringCharBytes = 4;

} // namespace

qint64 parsedJsonBytes(QByteArrayView json)
{
    qint64 values = 1;
    qint64 containers = 0;
    qint64 strings = 0;
    qint64 stringBytes = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            ++stringBytes;
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            ++strings;
            break;
        case ',':
        case ':': ++values; break;
        case '[':
        case '{':
            ++values;
            ++containers;
            break;
        default: break;
        }
    }
    return kValueBytes * values + kContainerBytes * containers + kStringBytes * strings + kStringCharBytes * stringBytes;
}

} // namespace burgolan
