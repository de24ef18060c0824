#include "program_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <iterator>

namespace burgolan::artgen {

namespace {
const QColor kEarthDark(84, 60, 34);
} // namespace

QImage icon()
{
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A map sheet...
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(3, 7, 58, 52), 5, 5);
    QLinearGradient paper(0, 0, 64, 64);
    paper.setColorAt(0, QColor(240, 228, 190));
    paper.setColorAt(1, QColor(208, 190, 142));
    p.fillPath(sheet, paper);
    p.save();
    p.setClipPath(sheet);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 130, 176), 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath river;
    river.moveTo(44, 2);
    river.cubicTo(38, 24, 60, 36, 52, 64);
    p.drawPath(river);
    p.setPen(QPen(QColor(160, 126, 82), 2, Qt::DashLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 46), QPointF(64, 38));
    // Little red roofs, lit on their northern slope.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (QRect roof : {QRect(8, 13, 10, 7), QRect(49, 14, 9, 6), QRect(8, 49, 9, 6)}) {
        p.fillRect(roof, QColor(150, 56, 38));
        p.fillRect(QRect(roof.left(), roof.top(), roof.width(), roof.height() / 2), QColor(204, 104, 80));
        p.setPen(QColor(96, 40, 28));
        p.setBrush(Qt::NoBrush);
        p.drawRect(roof.adjusted(0, 0, -1, -1));
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.restore();
    p.setPen(QPen(kEarthDark, 1.5));
    p.drawPath(sheet);
    // ...with a tower standing on it.
    QPainterPath body;
    body.addRect(QRectF(24, 22, 16, 34));
    QLinearGradient stone(24, 0, 40, 0);
    stone.setColorAt(0, QColor(214, 206, 188));
    stone.setColorAt(1, QColor(136, 126, 110));
    p.fillPath(body, stone);
    QPainterPath crown;
    crown.addRect(QRectF(21, 16, 22, 7));
    for (int i = 0; i < 4; ++i)
        crown.addRect(QRectF(21 + i * 6.33, 11, 3.4, 6));
    crown = crown.simplified();
    QLinearGradient stone2(21, 0, 43, 0);
    stone2.setColorAt(0, QColor(222, 214, 196));
    stone2.setColorAt(1, QColor(130, 120, 104));
    p.fillPath(crown, stone2);
    p.setPen(QPen(kEarthDark, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.drawPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(kEarthDark);
    QPainterPath door;
    door.addRect(QRectF(29, 48, 6, 8));
    door.addEllipse(QRectF(29, 45, 6, 6));
    p.drawPath(door.simplified());
    p.drawRect(QRectF(31, 28, 2, 6));
    // A red pennant on the top.
    p.setPen(QPen(kEarthDark, 1.2));
    p.drawLine(QPointF(32, 11), QPointF(32, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 40, 32));
    p.drawPolygon(QPolygonF{{{32.5, 2}, {43, 4.5}, {32.5, 7}}});
    return img;
}

// A pointing hand, drawn pixel by pixel so its edges stay crisp at pointer size: '#' ink,
// '.' white, blank transparent. Its hot spot is the tip of the index finger, (5, 0).
QImage linkCursor()
{
    static const char* const rows[] = {
        "     ##         ",
        "    #..#        ",
        "    #..#        ",
        "    #..#        ",
        "    #..#        ",
        "    #..###      ",
        "    #..#..###   ",
        "    #..#..#..## ",
        " ## #..#..#..#.#",
        "#..##........#.#",
        "#...#..........#",
        " #.............#",
        " #.............#",
        "  #............#",
        "  #...........# ",
        "   #..........# ",
        "   #.........#  ",
        "    #........#  ",
        "    #........#  ",
        "    ##########  ",
    };
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < int(std::size(rows)); ++y)
        for (int x = 0; rows[y][x] != '\0'; ++x) {
            if (rows[y][x] == '#')
                img.setPixel(x, y, qRgb(0, 0, 0));
            else if (rows[y][x] == '.')
                img.setPixel(x, y, qRgb(255, 255, 255));
        }
    return img;
}

QImage transparentCursor()
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

} // namespace burgolan::artgen
