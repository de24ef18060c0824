#pragma once
// The palette as the rest of the program sees it: the list it was loaded from, its entries, and
// the current building (the keyed image that is stamped, and the bitmap a rotation starts from).
#include "core/image_list.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class QScrollBar;
class QWidget;

namespace burgolan {

class PalettePanel;

class BuildingPalette : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the palette's messages.
    BuildingPalette(PalettePanel& panel, QScrollBar& scrollList, QWidget* window);

    QString list_folder;             // folder of the current building list
    QString list_file;               // full path of the current building list
    int list_row_step = 0;           // palette scroll step, about one row
    std::int16_t widest_picture = 0; // widest palette picture since start; never shrinks
    int last_building_index = -1;    // index of the last palette entry; -1 before any load
    int current_building = 0;
    // Bytes the palette pictures of one list may take, each distinct file counted once.
    qint64 picture_budget = qint64(512) << 20;

    PalettePanel& ListHolder() const { return panel_; }
    QScrollBar& ScrollList() const { return scrollList_; }
    QWidget* window() const { return window_; }
    ImageList& ImageListBuilding() { return images_; }
    const ImageList& ImageListBuilding() const { return images_; }
    // The rotation source: the current building's bitmap as read from its file.
    QImage& Picture1() { return picture1_; }

    // The entries scatter picks among when any are marked, in palette order. Not remembered
    // between runs, and emptied when another list loads.
    const std::vector<int>& scatterSet() const { return scatterSet_; }
    // Marks an unmarked entry and unmarks a marked one.
    void toggleScatterMark(int index);
    void clearScatterSet();

signals:
    // A list load made its first entry the current building.
    void listLoaded();

private:
    friend void load_building_list(BuildingPalette& palette);

    PalettePanel& panel_;
    QScrollBar& scrollList_;
    QWidget* window_;
    ImageList images_;
    QImage picture1_;
    std::vector<int> scatterSet_;
};

} // namespace burgolan
