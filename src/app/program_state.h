#pragma once
// The state every command shares, with its start values. Sizes and counters are 16-bit
// as the files and dialogs limit them; flags are bool.
#include <QString>

#include <cstdint>

namespace burgolan {

struct ProgramState {
    // Shared by every window.
    QString list_folder;               // folder of the current building list
    QString list_file;                 // full path of the current building list
    std::int16_t chrome_height = 0;    // outer height less client height
    std::int16_t chrome_width = 0;     // outer width less client width
    int list_row_step = 0;             // palette scroll step, about one row
    std::int16_t widest_picture = 0;   // widest palette picture since start; never shrinks
    int last_building_index = -1;      // index of the last palette entry; -1 before any load
    std::int16_t town_width = 800;
    std::int16_t town_height = 600;
    std::int16_t preview_x = 0;
    std::int16_t preview_y = 0;
    bool new_town_accepted = false;
    bool town_changed = false;         // the town has changes that no file holds yet
    QString town_folder;
    QString town_file;
    QString pending_text;              // label waiting to be placed; "" when none
    std::int16_t brush_size = 0;
    bool rough_edges = false;
    std::int16_t last_x = 0;
    std::int16_t last_y = 0;
    int current_building = 0;
    std::int16_t rotate_degrees = 0;
    bool rotate_dragging = false;
    bool rotate_busy = false;
    QString rotate_direction;          // "CW", "CCW", or "" before the first rotation

    // Main-window state.
    bool placing = false;              // a building-mode left press is held; moves scatter
    std::int16_t anchor_mode = 1;      // corner of the building at the pointer, 1..4
    float last_mouse_x = 0;
    float last_mouse_y = 0;
    long long buildings_drawn = 0;     // scattered buildings since start; keeps counting past 32767
    bool no_gap = false;
};

} // namespace burgolan
