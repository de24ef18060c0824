#include "palette/building_palette.h"

#include "core/building_list.h"
#include "core/display_text.h"
#include "core/files/bitmap_file.h"
#include "core/int16.h"
#include "platform/look.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace burgolan {

namespace {

// A list line longer than this cannot name a file (paths end at 4096 bytes); the rest of such a
// line is skipped unread, so a hostile list costs no memory or time for it.
constexpr qint64 kMaxListLine = 8192;

// One line of at most kMaxListLine bytes; the rest of a longer line is read past and dropped.
QByteArray readListLine(QFile& file)
{
    QByteArray line = file.readLine(kMaxListLine);
    if (line.endsWith('\n'))
        return line;
    char skipped[4096];
    for (;;) {
        const qint64 n = file.readLine(skipped, sizeof skipped);
        if (n <= 0 || skipped[n - 1] == '\n')
            break;
    }
    return line;
}

PaletteProblem fileWarning(const QString& listFile, const QString& reason)
{
    return {QStringLiteral("File Warning"),
            QStringLiteral("There is a problem with the required file '") + elidedPath(listFile)
                + QStringLiteral("'. Please repair this file."),
            reason};
}

PaletteProblem imageWarning(const QString& path, const BitmapRead& read)
{
    return {QStringLiteral("Image Warning"), bitmapProblemText(path, read), read.reason};
}

PaletteProblem paletteFullWarning(const QString& listFile, qint64 budget, int loaded)
{
    return {QStringLiteral("Image Warning"),
            QStringLiteral("The pictures of the building list '%1' need more memory than the palette may use "
                           "(%2 MB). Only its first %3 buildings are loaded.")
                .arg(elidedPath(listFile))
                .arg(budget >> 20)
                .arg(loaded),
            QString()};
}

// The building over the palette background; null when there is no memory for it.
QImage palettePicture(const QImage& keyed)
{
    QImage picture(keyed.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.fill(kDialogBackground);
    QPainter painter(&picture);
    painter.drawImage(0, 0, keyed);
    return picture;
}

} // namespace

BuildingPalette::BuildingPalette(QWidget* window)
    : QObject(window)
    , window_(window)
{
    connect(this, &BuildingPalette::listLoaded, this, &BuildingPalette::clearScatterSet);
}

ListLoad BuildingPalette::load(const QString& listFile)
{
    list_file = listFile;
    const ListLoad result = readList(listFile);
    emit listRead(result);
    if (result.firstIsCurrent) {
        emit currentBuildingChanged(current_building);
        emit listLoaded();
    }
    return result;
}

ListLoad BuildingPalette::readList(const QString& listFile)
{
    ListLoad result;
    // The building image is used to read the list's pictures: what it stamps meanwhile has no
    // bitmap to be turned again from.
    source_ = BuildingSource{};
    picks_.clear();
    QFile file(listFile);
    // Only a regular file: opening a pipe would wait for a writer forever.
    if (!QFileInfo(listFile).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.problem = fileWarning(listFile, !QFileInfo::exists(listFile)  ? QStringLiteral("The file does not exist.")
                                               : !QFileInfo(listFile).isFile() ? QStringLiteral("The file is not a regular file.")
                                                                               : file.errorString());
        return result;
    }

    int i = 0;
    QString path;
    // Entries of the same file share one bitmap and one palette picture. Each picture goes
    // through the image list, which makes the keyed copy it is drawn from: the list holds the
    // last bitmap read when the load ends, complete or not.
    QHash<QString, std::pair<QImage, QImage>> shared;
    qint64 paletteBytes = 0;

    while (!file.atEnd()) {
        const QByteArray raw = readListLine(file);
        if (raw.isEmpty() && file.error() != QFileDevice::NoError) {
            // Past the first line, the failure belongs to the last bitmap named.
            result.problem = i == 0 ? fileWarning(listFile, file.errorString())
                                    : imageWarning(path, {QImage(), BitmapProblem::Unreadable, QSize(), file.errorString()});
            return result;
        }
        const BuildingLine line = parseBuildingLine(decodeListLine(raw));
        path = bitmapPath(list_folder, line.fileName);

        if (i >= entryCount())
            entries_.emplace_back();
        PaletteEntry& entry = entries_[std::size_t(i)];
        entry.name = line.name;
        entry.path = path;
        result.entriesWritten = i + 1;

        auto [bitmap, shown] = shared.value(path);
        if (shown.isNull()) {
            BitmapRead read = readBuildingBitmap(path);
            if (!read.ok()) {
                result.problem = imageWarning(path, read);
                return result;
            }
            if (paletteBytes + read.image.sizeInBytes() > picture_budget) {
                result.problem = paletteFullWarning(listFile, picture_budget, i);
                return result;
            }
            if (images_.replace(read.image))
                shown = palettePicture(images_.keyed());
            if (shown.isNull()) {
                read.problem = BitmapProblem::NoMemory;
                result.problem = imageWarning(path, read);
                return result;
            }
            paletteBytes += shown.sizeInBytes();
            bitmap = read.image;
            shared.insert(path, {bitmap, shown});
        } else if (!images_.replace(bitmap)) {
            result.problem = imageWarning(path, {QImage(), BitmapProblem::NoMemory, bitmap.size(), QString()});
            return result;
        }
        entry.picture = shown;
        result.picturesRead = i + 1;
        if (shown.width() > widest_picture)
            widest_picture = roundToInt16(shown.width());
        ++i;
    }
    file.close();

    result.complete = true;
    last_building_index = i - 1;
    if (i == 0) {
        // An empty list: nothing to show and nothing to stamp.
        images_.replace(QImage());
        current_building = 0;
        return result;
    }
    const QString first = entries_.front().path;
    BitmapRead read = readBuildingBitmap(first);
    if (!read.ok() || !images_.replace(read.image)) {
        if (read.ok())
            read.problem = BitmapProblem::NoMemory;
        result.problem = imageWarning(first, read);
        return result;
    }
    current_building = 0;
    source_ = BuildingSource{read.image, {}, entries_.front().name.trimmed()};
    result.firstIsCurrent = true;
    return result;
}

void BuildingPalette::startNewList()
{
    // Entry 0 stays until the new list writes it: a list that fails before its first line
    // still shows it.
    if (entries_.size() > 1)
        entries_.resize(1);
    emit newListStarted();
}

void BuildingPalette::setCurrentBuilding(int index)
{
    current_building = index;
    emit currentBuildingChanged(index);
}

void BuildingPalette::toggleScatterMark(int index)
{
    if (index < 0 || index >= entryCount())
        return;
    const auto at = std::lower_bound(scatterSet_.begin(), scatterSet_.end(), index);
    const bool marked = at != scatterSet_.end() && *at == index;
    if (marked)
        scatterSet_.erase(at);
    else
        scatterSet_.insert(at, index);
    emit scatterMarkChanged(index, !marked);
}

void BuildingPalette::clearScatterSet()
{
    scatterSet_.clear();
    emit scatterSetCleared();
}

void BuildingPalette::setBuildingScale(int percent)
{
    const int before = images_.scale();
    images_.setScale(percent);
    if (images_.scale() != before)
        emit buildingScaleChanged(images_.scale());
}

} // namespace burgolan
