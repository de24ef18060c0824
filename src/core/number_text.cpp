#include "core/number_text.h"

namespace burgolan {

QString signReserving(long long value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

} // namespace burgolan
