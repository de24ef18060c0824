#pragma once
// JSON written straight into bytes, for documents of hundreds of thousands of objects where
// building a QJsonDocument first costs several times the writing. The caller puts the commas and
// braces; this writes the values exactly: text escaped as JSON wants, numbers in the shortest
// form that reads back to the same double.
#include <QByteArray>
#include <QString>

#include <charconv>

namespace burgolan {

class JsonText {
public:
    explicit JsonText(qsizetype reserve = 0) { bytes_.reserve(reserve); }

    // Text that is JSON already (punctuation, keys, names known to need no escaping).
    template <std::size_t N>
    JsonText& raw(const char (&text)[N])
    {
        bytes_.append(text, qsizetype(N - 1));
        return *this;
    }
    JsonText& raw(const QByteArray& text)
    {
        bytes_.append(text);
        return *this;
    }
    // "name": (a key known to need no escaping)
    JsonText& key(const char* name)
    {
        bytes_.append('"').append(name).append("\":");
        return *this;
    }
    // "text" for text known to need no escaping (member names the writer made).
    JsonText& plain(const QByteArray& text)
    {
        bytes_.append('"').append(text).append('"');
        return *this;
    }
    JsonText& string(const QString& text) { return string(text.toUtf8()); }
    JsonText& string(const QByteArray& utf8);
    JsonText& number(long long value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        bytes_.append(digits, end - digits);
        return *this;
    }
    JsonText& number(int value) { return number(static_cast<long long>(value)); }
    // Finite values only; the shortest digits that read back to `value` exactly.
    JsonText& number(double value)
    {
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        bytes_.append(digits, end - digits);
        return *this;
    }
    JsonText& boolean(bool value)
    {
        bytes_.append(value ? QByteArrayView("true") : QByteArrayView("false"));
        return *this;
    }

    const QByteArray& bytes() const { return bytes_; }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};

inline JsonText& JsonText::string(const QByteArray& utf8)
{
    static constexpr char kHex[] = "0123456789abcdef";
    bytes_.append('"');
    qsizetype plain = 0; // the start of the run of bytes that need no escape
    for (qsizetype k = 0; k < utf8.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(utf8[k]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        bytes_.append(utf8.constData() + plain, k - plain);
        plain = k + 1;
        if (c == '"' || c == '\\') {
            bytes_.append('\\').append(char(c));
        } else {
            const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            bytes_.append(escaped, sizeof escaped);
        }
    }
    bytes_.append(utf8.constData() + plain, utf8.size() - plain).append('"');
    return *this;
}

} // namespace burgolan
