/*
 * Gathers named pictures into one list and turns such lists into bitmap files or a preview image.
 * colourSet passes a single list through the part builders, which append to it by calling add; add
 * runs a drawing callback on a new sprite and stores the finished image. The entries can then go
 * to writeSet, or by pointer to contactSheet. List order is kept throughout, so the order of calls
 * decides the order of lines in the list file and of cells on the sheet.
 */
#include "building_set.h"

#include <QFile>
#include <QPainter>
#include <algorithm>

namespace burgolan::artgen {

namespace {
constexpr int kNameColumns = 34;
const QColor kBackground(175, 167, 128);
} // namespace

void add(Entries& out, const QString& name, const QString& file, int width, int height,
         const std::function<void(Sprite&)>& draw)
{
    Sprite s(width, height, file.toStdString());
    draw(s);
    out.push_back({name, file, s.finish()});
}

bool writeSet(const QDir& folder, const QString& listName, const Entries& entries, QString* error)
{
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        *error = "cannot create " + folder.path();
        return false;
    }
    QByteArray list;
    for (const Entry& e : entries) {
        // Blanks pad the column, so outer blanks in a name could not be told from padding. A
        // longer name would push the file name out of place, since leftJustified does not cut
        // here.
        if (e.name.size() > kNameColumns || e.name.trimmed() != e.name) {
            *error = "name does not fit its column: " + e.name;
            return false;
        }
        // The list is read as plain 8-bit text: keep it to ASCII.
        const QByteArray name = e.name.toLatin1();
        if (QString::fromLatin1(name) != e.name || e.file.toLatin1().contains(' ')) {
            *error = "name or file is not plain ASCII: " + e.name;
            return false;
        }
        if (!e.image.save(folder.filePath(e.file), "BMP")) {
            *error = "cannot write " + folder.filePath(e.file);
            return false;
        }
        list += name.leftJustified(kNameColumns, ' ') + e.file.toLatin1() + "\r\n";
    }
    QFile file(folder.filePath(listName));
    // Opened without the Text flag so the CR LF pairs go out unchanged. The bitmaps are on disk by
    // now and stay there if this step fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) {
        *error = "cannot write " + file.fileName();
        return false;
    }
    return true;
}

// Works in two passes, because the sheet's height is known only after the last cell is placed.
// Cells point into the sets, which must stay unchanged until the drawing is done.
QImage contactSheet(const std::vector<const Entries*>& sets, int scale)
{
    constexpr int kRowWidth = 1400;
    constexpr int kGap = 14;
    constexpr int kLabel = 14;
    struct Cell {
        const Entry* entry;
        QRect box;
    };
    std::vector<Cell> cells;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Entries* set : sets) {
        for (const Entry& e : *set) {
            const int w = std::max(e.image.width() * scale, 90);
            const int h = e.image.height() * scale + kLabel;
            if (x + w > kRowWidth) {
                x = kGap;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            cells.push_back({&e, QRect(x, y, w, h)});
            x += w + kGap;
            rowHeight = std::max(rowHeight, h);
        }
        // Each set starts on a new row.
        x = kGap;
        y += rowHeight + kGap * 2;
        rowHeight = 0;
    }
    QImage sheet(kRowWidth, y + kGap, QImage::Format_RGB32);
    sheet.fill(kBackground);
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    for (const Cell& c : cells) {
        QImage shown = c.entry->image.convertToFormat(QImage::Format_ARGB32);
        for (int yy = 0; yy < shown.height(); ++yy) {
            auto* line = reinterpret_cast<QRgb*>(shown.scanLine(yy));
            for (int xx = 0; xx < shown.width(); ++xx)
                if (line[xx] == kMagenta)
                    line[xx] = 0;
        }
        // Fast scaling repeats pixels instead of blending them, so the edges of the cut-out stay
        // hard.
        shown = shown.scaled(shown.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        p.drawImage(c.box.topLeft(), shown);
        p.setPen(QColor(50, 40, 30));
        p.drawText(QRect(c.box.left(), c.box.bottom() - kLabel + 2, c.box.width() + kGap, kLabel),
                   Qt::AlignLeft | Qt::AlignTop, c.entry->file);
    }
    return sheet;
}

Entries colourSet()
{
    Entries out;
    addHouses(out);
    addTownBuildings(out);
    addBridges(out);
    addDefences(out);
    addNature(out);
    return out;
}

} // namespace burgolan::artgen
