// Fuzz target: any text typed into a number box. The number read must not depend on blanks or
// on what follows the number, and a town side is either a side a town can have or nothing.
#include "core/int16.h"
#include "core/number_reading.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace burgolan;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkText(const QString& text)
{
    const double value = readLeadingNumber(text);
    check(!std::isnan(value));

    // Blanks may stand anywhere, even inside the digits: without them the text reads the same.
    QString packed = text;
    packed.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
    check(readLeadingNumber(packed) == value);
    // Reading stops at the first character that cannot continue the number.
    check(readLeadingNumber(text + QLatin1Char('z')) == value);

    const std::optional<int> side = townSizeFromText(text);
    const double rounded = std::isfinite(value) ? roundHalfEven(value) : value;
    if (side) {
        check(*side >= kMinTownSide && *side <= kMaxTownSide);
        check(double(*side) == rounded);
    } else {
        check(!std::isfinite(value) || rounded < kMinTownSide || rounded > kMaxTownSide);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    checkText(QString::fromUtf8(bytes));
    // The same bytes as UTF-16, to reach characters UTF-8 text rarely holds.
    if (size >= sizeof(QChar)) {
        QString wide(qsizetype(size / sizeof(QChar)), Qt::Uninitialized);
        std::memcpy(wide.data(), data, size_t(wide.size()) * sizeof(QChar));
        checkText(wide);
    }
    return 0;
}
