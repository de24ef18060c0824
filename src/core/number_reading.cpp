#include "core/number_reading.h"

#include "core/int16.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace burgolan {

namespace {

// Walks the text one character at a time, skipping blanks before every character.
class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text) {}

    // The next non-blank character, or '\0' at the end.
    char16_t peek()
    {
        while (pos_ < text_.size() && isBlank(text_[pos_].unicode()))
            ++pos_;
        return pos_ < text_.size() ? text_[pos_].unicode() : u'\0';
    }
    void advance() { ++pos_; }
    qsizetype position() const { return pos_; }
    void rewind(qsizetype pos) { pos_ = pos; }

private:
    static bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
    const QString& text_;
    qsizetype pos_ = 0;
};

bool isDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int digitValue(char16_t c, int base)
{
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c - u'A' + 10;
    return v < base ? v : -1;
}

double readRadix(Scanner& scan, int base)
{
    double value = 0;
    for (int d; (d = digitValue(scan.peek(), base)) >= 0; scan.advance())
        value = value * base + d;
    return value;
}

// Whether the decimal number outside the double range is huge (true) or tiny (false): the
// position of its first significant digit relative to the point, plus the exponent.
bool overflows(const std::string& intDigits, const std::string& fracDigits, long long exponent)
{
    const auto firstInt = intDigits.find_first_not_of('0');
    long long magnitude;
    if (firstInt != std::string::npos) {
        magnitude = static_cast<long long>(intDigits.size() - firstInt);
    } else {
        const auto firstFrac = fracDigits.find_first_not_of('0');
        magnitude = -static_cast<long long>(firstFrac == std::string::npos ? fracDigits.size() : firstFrac);
    }
    return magnitude + exponent > 0;
}

double readDecimal(Scanner& scan)
{
    bool negative = false;
    if (scan.peek() == u'+' || scan.peek() == u'-') {
        negative = scan.peek() == u'-';
        scan.advance();
    }
    std::string intDigits, fracDigits;
    for (; isDecimalDigit(scan.peek()); scan.advance())
        intDigits += char(scan.peek());
    if (scan.peek() == u'.') {
        scan.advance();
        for (; isDecimalDigit(scan.peek()); scan.advance())
            fracDigits += char(scan.peek());
    }
    if (intDigits.empty() && fracDigits.empty())
        return 0;

    std::string expText;
    long long exponent = 0;
    const char16_t e = scan.peek();
    if (e == u'e' || e == u'E' || e == u'd' || e == u'D') {
        const qsizetype mark = scan.position();
        scan.advance();
        std::string sign;
        if (scan.peek() == u'+' || scan.peek() == u'-') {
            sign = char(scan.peek());
            scan.advance();
        }
        std::string digits;
        for (; isDecimalDigit(scan.peek()); scan.advance()) {
            digits += char(scan.peek());
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (scan.peek() - u'0');
        }
        if (digits.empty()) {
            scan.rewind(mark); // "1e" and "1e+" are just 1
            exponent = 0;
        } else {
            expText = "e" + sign + digits;
            if (sign == "-")
                exponent = -exponent;
        }
    }

    const std::string number = (intDigits.empty() ? "0" : intDigits) + "."
        + (fracDigits.empty() ? "0" : fracDigits) + expText;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = overflows(intDigits, fracDigits, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

} // namespace

double readLeadingNumber(const QString& text)
{
    Scanner scan(text);
    if (scan.peek() == u'&') {
        scan.advance();
        const char16_t kind = scan.peek();
        scan.advance();
        if (kind == u'h' || kind == u'H')
            return readRadix(scan, 16);
        if (kind == u'o' || kind == u'O')
            return readRadix(scan, 8);
        return 0;
    }
    return readDecimal(scan);
}

std::optional<int> townSizeFromText(const QString& text)
{
    const double value = readLeadingNumber(text);
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    if (rounded < kMinTownSide || rounded > kMaxTownSide)
        return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace burgolan
