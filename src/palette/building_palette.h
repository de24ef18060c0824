#pragma once
// The palette's model: the building list it was loaded from, its entries (name, bitmap path and
// palette picture), the current building (the keyed image that is stamped, and the bitmap a
// rotation starts from) and the scatter set. It holds no widget: the palette panel shows it and
// follows its signals, and the commands show the problems a load reports.
#include "core/image_list.h"
#include "palette/shared_picks.h"

#include "town/items/town_item.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace burgolan {

// One building of the list.
struct PaletteEntry {
    QString name;   // as the list writes it
    QString path;   // the bitmap's full path
    QImage picture; // the building over the palette background; null until one is read
};

// What stopped a list load, in the words of the warning that reports it; null when nothing did.
struct PaletteProblem {
    QString title;
    QString text;
    QString details;
    bool isNull() const { return title.isEmpty(); }
};

// What one load of a list did.
struct ListLoad {
    // Entries written from entry 0 on, the one the load stopped at included; a load that stops
    // early leaves the entries after these as they were.
    int entriesWritten = 0;
    // Of those, the first ones that got their picture: all of them but one the load stopped at.
    int picturesRead = 0;
    // Every line was read and last_building_index names the last entry.
    bool complete = false;
    // Entry 0 became the current building.
    bool firstIsCurrent = false;
    PaletteProblem problem;
};

class BuildingPalette : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the palette's messages, which its commands show.
    explicit BuildingPalette(QWidget* window = nullptr);

    QString list_folder;             // folder of the current building list
    QString list_file;               // full path of the current building list
    std::int16_t widest_picture = 0; // widest palette picture since start; never shrinks
    int last_building_index = -1;    // index of the last palette entry; -1 before any load
    int current_building = 0;
    // Bytes the palette pictures of one list may take, each distinct file counted once.
    qint64 picture_budget = qint64(512) << 20;

    QWidget* window() const { return window_; }
    ImageList& ImageListBuilding() { return images_; }
    const ImageList& ImageListBuilding() const { return images_; }
    // The current building's scale in percent, kept whichever building is current (100 at
    // start); stamps, scatters and the preview use it.
    int buildingScale() const { return images_.scale(); }
    void setBuildingScale(int percent);
    // The rotation source: the current building's bitmap as read from its file.
    QImage& Picture1() { return picture1_; }
    // What ImageListBuilding was made from, kept with every stamp of it.
    BuildingSource& currentSource() { return source_; }
    const BuildingSource& currentSource() const { return source_; }
    // The last pick of each of the list's files, whose pictures a pick that reads the same shares.
    SharedPicks& picks() { return picks_; }

    int entryCount() const { return int(entries_.size()); }
    const PaletteEntry& entry(int index) const { return entries_.at(std::size_t(index)); }

    // Reads the list in `listFile` (its bitmaps named from list_folder): each entry's name, path
    // and palette picture, within picture_budget, then makes entry 0 the current building. Stops
    // at the first problem, which the result names; the entries read before it stay.
    ListLoad load(const QString& listFile);
    // Forgets every entry but the first, before another list is loaded.
    void startNewList();
    // Makes entry `index` the current building's place; the caller has set its images.
    void setCurrentBuilding(int index);

    // The entries scatter picks among when any are marked, in palette order. Not remembered
    // between runs, and emptied when another list loads.
    const std::vector<int>& scatterSet() const { return scatterSet_; }
    // Marks an unmarked entry and unmarks a marked one.
    void toggleScatterMark(int index);
    void clearScatterSet();

signals:
    // Every load ends with this, whether it read the whole list or stopped.
    void listRead(const burgolan::ListLoad& load);
    // A list load made its first entry the current building.
    void listLoaded();
    void newListStarted();
    void currentBuildingChanged(int index);
    void scatterMarkChanged(int index, bool marked);
    void buildingScaleChanged(int percent);
    void scatterSetCleared();

private:
    ListLoad readList(const QString& listFile);

    QWidget* window_;
    std::vector<PaletteEntry> entries_;
    ImageList images_;
    QImage picture1_;
    BuildingSource source_;
    SharedPicks picks_;
    std::vector<int> scatterSet_;
};

} // namespace burgolan
