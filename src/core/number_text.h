#pragma once
#include <QString>

namespace burgolan {

// A number as captions show it: a blank in place of the sign when not negative, then the
// digits (" 7", "-3").
QString signReserving(long long value);

} // namespace burgolan
