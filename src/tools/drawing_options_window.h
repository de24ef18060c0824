#pragma once
// frmDrawingOptions: the small tool window of drawing mode. It sets the brush radius, the
// brush colour (the shared ForeColor and FillColor) and the rough-edges switch, offers the
// Water and Path colours, and keeps itself above other windows through AlwaysOnTop.
#include "tools/brush_settings.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace burgolan {

class BrushPreview;
class PresetBox;
class TownCanvas;
struct DrawingStyle;

inline const QColor kWaterColour(121, 176, 214);
inline const QColor kPathColour(116, 100, 68);

class DrawingOptionsWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint16 AlwaysOnTop READ AlwaysOnTop WRITE setAlwaysOnTop)
public:
    // Builds the window and loads it: brush radius 4, the water colour, the preview, topmost.
    // The window is a tool window of `window`, which owns it. It sets `brush` and the brush
    // colours of `style`; its close box ends drawing mode by unchecking `drawingMode` and gives
    // `canvas` its crosshair back.
    DrawingOptionsWindow(BrushSettings& brush, DrawingStyle& style, TownCanvas& canvas, QAction& drawingMode,
                         QWidget* window);

    // The last value written (0 when loaded). Exactly -1 asks for the topmost band; any other
    // value for the normal band. Position and size are left alone.
    std::int16_t AlwaysOnTop() const { return alwaysOnTop_; }
    void setAlwaysOnTop(std::int16_t value);

    // The preset clicks: set the three colour bars, red first. A bar that already holds its
    // value raises nothing, so the colour is applied only by bars that change.
    void setBars(const QColor& colour);

    QScrollBar* ColorScroll(int i) const { return colorScroll_[i]; }
    QLabel* ColorScrollValue(int i) const { return colorValue_[i]; }
    QWidget* Shape1() const { return shape_; }
    BrushPreview* pic_brushsize() const { return preview_; }
    QScrollBar* BrushSize() const { return brushSize_; }
    QCheckBox* Check1() const { return check_; }
    QPushButton* colourButton() const { return colour_; }
    PresetBox* pic_water() const { return water_; }
    PresetBox* pic_path() const { return path_; }

signals:
    // The close box was used; the window deletes itself afterwards.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A modal window blocks this one while it runs: step out of the topmost band meanwhile.
    bool event(QEvent* event) override;

private:
    void buildControls();
    void colourChanged(int i);
    void brushSizeChanged(int value);
    // The bar's tooltip says the brush's size in pixels.
    void showBrushSize(int radius);
    // The colour dialog on the bars' colour; its answer goes to the bars, a cancel nowhere.
    void chooseColour();

    BrushSettings& brush_;
    DrawingStyle& style_;
    TownCanvas& canvas_;
    QAction& drawingMode_;
    std::int16_t alwaysOnTop_ = 0;
    std::int16_t beforeModal_ = 0;
    bool blocked_ = false;

    QWidget* shape_ = nullptr;
    std::array<QScrollBar*, 3> colorScroll_{};
    std::array<QLabel*, 3> colorValue_{};
    PresetBox* water_ = nullptr;
    PresetBox* path_ = nullptr;
    BrushPreview* preview_ = nullptr;
    QScrollBar* brushSize_ = nullptr;
    QCheckBox* check_ = nullptr;
    QPushButton* colour_ = nullptr;
};

} // namespace burgolan
