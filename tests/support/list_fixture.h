#pragma once
// Building lists and bitmaps written into a temporary folder for a test.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

namespace burgolan::test {

// A list line: the name padded to the 34 name columns, then the file name.
QString listLine(const QString& name, const QString& fileName);

class ListFixture {
public:
    ListFixture();
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Writes a BMP of one colour with a magenta top-left pixel; returns the picture written.
    QImage writeBitmap(const QString& fileName, QSize size, QColor color);
    // Writes the lines joined with CR LF, each ended by one.
    void writeList(const QString& fileName, const QStringList& lines);

private:
    QTemporaryDir dir_;
};

} // namespace burgolan::test
