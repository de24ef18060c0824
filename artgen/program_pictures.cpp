#include "program_pictures.h"

#include "program_icons.h"
#include "tool_icons.h"
#include "shapes.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace burgolan::artgen {

namespace {

const QColor kBackground(175, 167, 128); // the program's window colour
const QColor kEarthDark(84, 60, 34);
const QColor kEarthMid(120, 100, 66);

const QImage& sprite(const Entries& set, const QString& file)
{
    const auto it = std::find_if(set.begin(), set.end(), [&](const Entry& e) { return e.file == file; });
    Q_ASSERT(it != set.end());
    return it->image;
}

// The picture with its magenta made transparent, ready to draw over anything.
QImage cutOut(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (line[x] == kMagenta)
                line[x] = 0;
    }
    return out;
}

QImage silhouette(const QImage& picture, QColor c)
{
    QImage out = cutOut(picture);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(line[x]))
                line[x] = c.rgb();
    }
    return out;
}

// A font from fonts-dejavu-core, loaded from its file so the same face is used wherever the
// generator runs; the family name is only a fallback.
QFont dejaVuSerif(bool bold, double pixelSize)
{
    const QString file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
                              : "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    QFont font(families.isEmpty() ? QStringLiteral("DejaVu Serif") : families.first());
    font.setBold(bold);
    font.setPixelSize(int(pixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Text as outlines: filled paths do not depend on glyph caches or hinting.
QPainterPath textPath(const QString& text, const QFont& font, QPointF baseline)
{
    QPainterPath path;
    path.addText(baseline, font, text);
    return path;
}

void speckle(QPainter& p, const QRect& area, Rng& rng, int count)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + rng.uniform() * area.width(), area.top() + rng.uniform() * area.height());
        p.setBrush(rng.chance(0.5) ? QColor(190, 182, 142, 90) : QColor(140, 128, 92, 70));
        p.drawEllipse(at, 0.7, 0.7);
    }
}

void frame(QPainter& p, const QSize& size)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kEarthDark, 1));
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    p.setPen(QPen(kEarthMid, 1));
    p.drawRect(QRectF(3.5, 3.5, size.width() - 7, size.height() - 7));
}

QImage splash(const Entries& parchment)
{
    QImage img(347, 85, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng = Rng::fromName("splash");
    speckle(p, img.rect(), rng, 900);

    // Hills behind the town, then the town in silhouette on its ground line.
    constexpr int kGround = 74;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(158, 148, 108));
    p.drawEllipse(QRectF(186, 50, 110, 60));
    p.drawEllipse(QRectF(262, 44, 100, 70));
    struct Place {
        const char* file;
        int x;
    };
    const QColor town(92, 72, 44);
    for (const Place& pl : {Place{"ink_windmill.bmp", 192}, Place{"ink_spire.bmp", 232}, Place{"ink_tree.bmp", 244},
                            Place{"ink_castle.bmp", 262}, Place{"ink_fir.bmp", 318}}) {
        const QImage& picture = sprite(parchment, pl.file);
        p.drawImage(pl.x, kGround - (picture.height() - 3), silhouette(picture, town));
    }
    p.fillRect(QRectF(4, kGround + 1, 339, 85 - kGround - 5), QColor(150, 138, 98));
    p.fillRect(QRectF(4, kGround, 339, 1), town);

    // The name, cut into the paper: a light edge below right, dark letters above it.
    // The largest size that leaves room for the town.
    QPainterPath name;
    for (int size = 40; size > 20; --size) {
        name = textPath("Burgolan", dejaVuSerif(true, size), {16, 50});
        if (name.boundingRect().right() < 184)
            break;
    }
    p.fillPath(name.translated(1, 1), QColor(206, 198, 160));
    p.fillPath(name, QColor(70, 46, 22));
    const QPainterPath tag = textPath("Town Map Editor", dejaVuSerif(false, 12), {19, 67});
    p.fillPath(tag, QColor(96, 74, 44));
    frame(p, img.size());
    return img;
}

QImage about(const Entries& colour)
{
    QImage img(200, 85, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // A miniature of the editor: the palette on the left, the town on the right.
    const QRect canvas(50, 6, 144, 73);
    p.fillRect(canvas, QColor(244, 241, 230));
    QPainterPath river;
    river.moveTo(150, 6);
    river.cubicTo(140, 30, 168, 50, 156, 79);
    QPen water(QColor(70, 118, 160), 11, Qt::SolidLine, Qt::FlatCap);
    p.setPen(water);
    p.setBrush(Qt::NoBrush);
    p.drawPath(river);
    p.setPen(QPen(QColor(120, 160, 196), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(river.translated(-2, 0));
    // A plank bridge over the river.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(139, 44, 24, 8), QColor(150, 112, 70));
    p.setPen(QColor(96, 68, 40));
    for (int x = 141; x < 163; x += 3)
        p.drawLine(x, 44, x, 51);
    p.drawRect(QRect(139, 44, 23, 7));
    p.setRenderHint(QPainter::Antialiasing);
    struct Place {
        const char* file;
        int x, y;
    };
    for (const Place& pl : {Place{"house1.bmp", 54, 9}, Place{"cottage1.bmp", 98, 10}, Place{"tree4.bmp", 124, 10},
                            Place{"tree1.bmp", 54, 50}, Place{"well1.bmp", 80, 42}, Place{"cottage3.bmp", 98, 50},
                            Place{"tree3.bmp", 124, 60}, Place{"tree5.bmp", 164, 10}, Place{"hay1.bmp", 170, 58}})
        p.drawImage(pl.x, pl.y, cutOut(sprite(colour, pl.file)));
    // The pointer carrying a building: a crosshair.
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.drawLine(QPointF(84.5, 34), QPointF(84.5, 41));
    p.drawLine(QPointF(81, 37.5), QPointF(88, 37.5));
    p.setPen(QPen(kEarthDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(canvas).adjusted(-0.5, -0.5, 0.5, 0.5));

    // The palette: names as short strokes, pictures below them, the first one framed in red.
    const QImage first = cutOut(sprite(colour, "cottage1.bmp"));
    const QImage second = cutOut(sprite(colour, "tower2.bmp"));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(8, 9, 22, 2), QColor(40, 34, 24));
    p.fillRect(QRect(7, 14, first.width() + 4, first.height() + 4), QColor(255, 0, 0));
    p.fillRect(QRect(9, 16, first.width(), first.height()), kBackground);
    p.drawImage(9, 16, first);
    p.fillRect(QRect(8, 46, 18, 2), QColor(40, 34, 24));
    p.drawImage(9, 51, second);
    p.setPen(QPen(kEarthMid, 1));
    p.drawLine(44, 6, 44, 78);
    return img;
}

} // namespace

bool writeProgramPictures(const QDir& folder, const Entries& colour, const Entries& parchment,
                          QString* error)
{
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        *error = "cannot create " + folder.path();
        return false;
    }
    const std::pair<const char*, QImage> pictures[] = {
        {"splash.png", splash(parchment)},
        {"about.png", about(colour)},
        {"icon.png", icon()},
        {"link_cursor.png", linkCursor()},
        {"transparent_cursor.png", transparentCursor()},
    };
    for (const auto& [name, image] : pictures) {
        if (!image.save(folder.filePath(name), "PNG")) {
            *error = QString("cannot write ") + folder.filePath(name);
            return false;
        }
    }
    for (const ToolIcon& tool : toolIcons()) {
        for (const auto& [size, suffix] : {std::pair{24, ""}, std::pair{48, "@2x"}}) {
            const QString name = "tool_" + tool.name + suffix + ".png";
            if (!tool.draw(size).save(folder.filePath(name), "PNG")) {
                *error = "cannot write " + folder.filePath(name);
                return false;
            }
        }
    }
    return true;
}

} // namespace burgolan::artgen
