#pragma once
// The main window's layout and the placing of the town canvas in its view, as plain arithmetic
// in client pixels. The window applies the results to its controls.
#include <QRect>
#include <QSize>

namespace burgolan {

// Smallest outer window size, in twips and in pixels at 15 twips per pixel.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kMinWindowWidthTwips = 4575;
inline constexpr int kMinWindowHeightTwips = 2610;
inline constexpr int kMinWindowWidth = kMinWindowWidthTwips / kTwipsPerPixel;   // 305
inline constexpr int kMinWindowHeight = kMinWindowHeightTwips / kTwipsPerPixel; // 174

// Fixed geometry: the palette scroll bar at x 0, the palette panel from x 16, the town view from
// x 212 (so 196 pixels of palette show), both town scroll bars 16 pixels thick.
inline constexpr int kScrollBarThickness = 16;
inline constexpr int kPalettePanelLeft = 16;
inline constexpr int kTownViewLeft = 212;

// An outer window size raised to the minimum where it is smaller.
QSize atLeastMinimumWindow(QSize outer);

// Every size and place a resize sets, for a client area of clientWidth x clientHeight.
struct MainLayout {
    int scrollListHeight = 0;  // ScrollList: at (0, 0), 16 wide, the full client height
    int scrollListMaximum = 0; // panel height - client height, never below 0 (see below)
    int panelWidth = 0;        // the palette panel reaches beneath the town view
    QRect townView;            // PictureTownHolder: (212, 0, CW - 228, CH - 16)
    QRect townHScroll;         // (212, CH - 16, CW - 228, 16)
    QRect townVScroll;         // (CW - 16, 0, 16, CH - 16)
};

// outerWidth is the window's outer width in pixels (the palette panel is made that wide);
// panelHeight the palette panel's height. A palette shorter than the client area gives the
// palette scroll bar maximum 0, so it cannot move the panel. Widths and heights that would be
// negative in a tiny client area are 0.
MainLayout mainLayout(int clientWidth, int clientHeight, int outerWidth, int panelHeight);

// Scroll bars and canvas place for a town in a view of view_w x view_h (fit_town_view).
struct TownFit {
    bool vShown = false;    // TownVScroll visible
    bool hShown = false;    // TownHScroll visible
    int vMax = 0;           // TownVScroll maximum (its value becomes 0); 0 when hidden
    int hMax = 0;           // TownHScroll maximum (its value becomes 0); 0 when hidden
    double canvasLeft = 0;  // canvas place in the view; centred places may be half pixels
    double canvasTop = 0;
};

// Two tests in order, both strict (a town exactly as large as the view needs no bar):
// 1. town_height > view_h: vertical bar with maximum canvas_h - view_h, canvas at (0, 0);
//    otherwise no bar and the canvas centred both ways.
// 2. town_width > view_w: horizontal bar with maximum canvas_w - view_w, canvas at (0, 0);
//    otherwise no bar, left centred, and top centred too unless the vertical bar is shown.
// The tests use the town size, the maxima the canvas size (normally equal); a maximum is never
// below 0.
TownFit fit_town_view(int town_width, int town_height, int canvas_w, int canvas_h, int view_w,
                      int view_h);

} // namespace burgolan
