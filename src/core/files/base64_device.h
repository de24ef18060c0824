#pragma once
// Writing base64 text into another device as the bytes come, in 3-byte groups: a large file
// embedded in a text one (a PNG inside JSON) is never whole in memory, as bytes or as text.
#include <QByteArray>
#include <QIODevice>

namespace burgolan {

class Base64Device : public QIODevice {
public:
    // Writes into `target`, which must be open for writing and outlive this.
    explicit Base64Device(QIODevice& target);

    // Writes the last one or two bytes held back, with the padding; false when the target
    // refused any of the text. Call once, after the last write.
    bool finish();
    // Text bytes written into the target so far.
    qint64 written() const { return written_; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool put(const QByteArray& text);

    QIODevice& target_;
    char held_[2] = {};
    int heldBytes_ = 0;
    qint64 written_ = 0;
};

} // namespace burgolan
