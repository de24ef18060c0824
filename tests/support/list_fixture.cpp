#include "support/list_fixture.h"

#include <QFile>

namespace burgolan::test {

QString listLine(const QString& name, const QString& fileName)
{
    return name.leftJustified(34, QLatin1Char(' ')) + fileName;
}

ListFixture::ListFixture() = default;

QImage ListFixture::writeBitmap(const QString& fileName, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.setPixel(0, 0, qRgb(255, 0, 255));
    image.save(path(fileName), "BMP");
    return image;
}

void ListFixture::writeList(const QString& fileName, const QStringList& lines)
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the list fixture");
    for (const QString& line : lines)
        file.write(line.toLocal8Bit() + "\r\n");
}

} // namespace burgolan::test
