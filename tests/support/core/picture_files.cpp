#include "support/core/picture_files.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>

namespace burgolan::testing {

QImage randomPicture(int width, int height, QImage::Format format, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, random.generate());
    }
    return picture.convertToFormat(format);
}

QImage townPicture(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(111, 168, 214));
    for (int x = 0; x < width; x += 4)
        painter.drawEllipse(QPointF(x, height / 2.0 + (x % 40 - 20) / 2.0), height / 10.0, height / 10.0);
    const QColor roofs[] = {QColor(180, 70, 50), QColor(90, 95, 110), QColor(140, 110, 70)};
    for (int i = 0; i < 12; ++i) {
        const QRect house(random.bounded(std::max(width - 8, 1)), random.bounded(std::max(height - 6, 1)), 8, 6);
        painter.setBrush(roofs[random.bounded(3)]);
        painter.drawRect(house);
        painter.setBrush(QColor(60, 40, 30));
        painter.drawRect(house.adjusted(3, 0, -3, 0));
    }
    return picture;
}

QImage texturedTownPicture(int width, int height, quint32 seed)
{
    QImage picture = townPicture(width, height, seed);
    QRandomGenerator random(seed + 1);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(7)) - 3;
            auto shade = [grain](int channel) { return std::clamp(channel + grain, 0, 255); };
            row[x] = qRgb(shade(qRed(row[x])), shade(qGreen(row[x])), shade(qBlue(row[x])));
        }
    }
    return picture;
}

int largestChannelDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QImage paintedOver(const QImage& picture, QRgb background)
{
    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.fill(QColor::fromRgb(background));
    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture.convertToFormat(QImage::Format_ARGB32));
    painter.end();
    return canvas;
}

bool sameColours(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                return false;
        }
    }
    return true;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace burgolan::testing
