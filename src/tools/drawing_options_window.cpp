#include "tools/drawing_options_window.h"

#include "platform/look.h"
#include "canvas/town_canvas.h"
#include "town/drawing_style.h"
#include "platform/common_dialog.h"
#include "platform/platform.h"
#include "tools/brush_preview.h"
#include "tools/preset_box.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <cstdlib>

namespace burgolan {

namespace {

constexpr int kBarTops[3] = {13, 24, 35};
constexpr int kLabelTops[3] = {12, 23, 34};

} // namespace

DrawingOptionsWindow::DrawingOptionsWindow(BrushSettings& brush, DrawingStyle& style, TownCanvas& canvas,
                                           QAction& drawingMode, QWidget* window)
    : QWidget(window, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , brush_(brush)
    , style_(style)
    , canvas_(canvas)
    , drawingMode_(drawingMode)
{
    setObjectName(QStringLiteral("frmDrawingOptions"));
    setWindowTitle(QStringLiteral("Drawing Options"));
    // Showing it leaves the keyboard with the main window, so its shortcuts keep working.
    setAttribute(Qt::WA_ShowWithoutActivating);
    paintDialogBackground(*this);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    setFixedSize(308, 75);
    move(73, 203);
    buildControls();

    // Loading: an empty preview, radius 4, the water colour through the bars, the disc, topmost.
    preview_->clear();
    brush_.brush_size = 4;
    // The Rough Edges box starts unchecked, and so does the switch it sets.
    brush_.rough_edges = false;
    setBars(kWaterColour);
    preview_->showRadius(brush_.brush_size);
    setAlwaysOnTop(-1);
}

void DrawingOptionsWindow::buildControls()
{
    shape_ = new QWidget(this);
    shape_->setObjectName(QStringLiteral("Shape1"));
    shape_->setGeometry(8, 4, 64, 56);
    shape_->setAutoFillBackground(true);

    const QString rgb[3] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    for (int i = 0; i < 3; ++i) {
        // Control arrays carry their index after the name: Label10..12, ColorScroll0..2.
        auto* label = new QLabel(rgb[i], this);
        label->setObjectName(QStringLiteral("Label1%1").arg(i));
        label->adjustSize();
        label->move(76, kLabelTops[i]);

        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName(QStringLiteral("ColorScroll%1").arg(i));
        bar->setGeometry(85, kBarTops[i], 61, 10);
        bar->setRange(0, 255);
        bar->setPageStep(5);
        bar->setSingleStep(1);
        colorScroll_[i] = bar;

        auto* value = new QLabel(QStringLiteral("0"), this);
        value->setObjectName(QStringLiteral("ColorScrollValue%1").arg(i));
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        value->adjustSize();
        value->move(159, kLabelTops[i]);
        colorValue_[i] = value;

        const QString channel[3] = {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")};
        bar->setToolTip(QStringLiteral("The brush's %1, 0 to 255 (the label colour too)").arg(channel[i]));
        // valueChanged comes once per change, whether from the thumb, a step or code, and
        // not at all when the value stays the same.
        connect(bar, &QScrollBar::valueChanged, this, [this, i] { colourChanged(i); });
    }

    water_ = new PresetBox(QStringLiteral("pic_water"), kWaterColour, QStringLiteral("st_water"),
                           QStringLiteral("Water"), QPoint(3, 1), Qt::AlignRight, this);
    water_->setGeometry(179, 10, 40, 19);
    path_ = new PresetBox(QStringLiteral("pic_path"), kPathColour, QStringLiteral("st_path"),
                          QStringLiteral("Path"), QPoint(7, 1), Qt::AlignLeft, this);
    path_->setGeometry(179, 30, 40, 19);
    water_->setToolTip(QStringLiteral("Paint water"));
    path_->setToolTip(QStringLiteral("Paint paths"));
    connect(water_, &PresetBox::clicked, this, [this] { setBars(kWaterColour); });
    connect(path_, &PresetBox::clicked, this, [this] { setBars(kPathColour); });

    preview_ = new BrushPreview(this);
    preview_->setGeometry(230, 4, 56, 56);
    preview_->setToolTip(QStringLiteral("The brush at its size and colour"));

    brushSize_ = new QScrollBar(Qt::Vertical, this);
    brushSize_->setObjectName(QStringLiteral("BrushSize"));
    brushSize_->setGeometry(286, 4, 13, 56);
    brushSize_->setRange(0, 30);
    brushSize_->setPageStep(5);
    brushSize_->setSingleStep(1);
    // Design value 26, radius 4; set before connecting, since loading does not run the handler.
    brushSize_->setValue(26);
    showBrushSize(4);
    connect(brushSize_, &QScrollBar::valueChanged, this, &DrawingOptionsWindow::brushSizeChanged);

    colour_ = new QPushButton(QStringLiteral("Colour..."), this);
    colour_->setObjectName(QStringLiteral("colourButton"));
    colour_->setGeometry(222, 60, 64, 14);
    colour_->setToolTip(QStringLiteral("Choose any colour for the brush"));
    connect(colour_, &QPushButton::clicked, this, &DrawingOptionsWindow::chooseColour);

    check_ = new QCheckBox(QStringLiteral("Rough Edges?"), this);
    check_->setObjectName(QStringLiteral("Check1"));
    check_->setGeometry(103, 55, 103, 17);
    check_->setToolTip(QStringLiteral("Jitter the dabs at each pointer move, for ragged shores and tracks"));
    connect(check_, &QCheckBox::toggled, this, [this](bool checked) { brush_.rough_edges = checked; });
}

void DrawingOptionsWindow::setBars(const QColor& colour)
{
    colorScroll_[0]->setValue(colour.red());
    colorScroll_[1]->setValue(colour.green());
    colorScroll_[2]->setValue(colour.blue());
}

void DrawingOptionsWindow::colourChanged(int i)
{
    colorValue_[i]->setText(QString::number(colorScroll_[i]->value()));
    colorValue_[i]->adjustSize();
    const QColor colour(colorScroll_[0]->value(), colorScroll_[1]->value(), colorScroll_[2]->value());
    QPalette look = shape_->palette();
    look.setColor(QPalette::Window, colour);
    shape_->setPalette(look);
    style_.ForeColor = colour;
    style_.FillColor = colour;
}

void DrawingOptionsWindow::chooseColour()
{
    CommonDialog dialog;
    dialog.Color = QColor(colorScroll_[0]->value(), colorScroll_[1]->value(), colorScroll_[2]->value());
    dialog.CancelError = true;
    if (platform().showColor(this, dialog))
        setBars(dialog.Color);
}

void DrawingOptionsWindow::brushSizeChanged(int value)
{
    // The top of the bar is the largest brush.
    const int radius = std::abs(30 - value);
    brush_.brush_size = std::int16_t(radius);
    preview_->showRadius(radius);
    showBrushSize(radius);
}

void DrawingOptionsWindow::showBrushSize(int radius)
{
    brushSize_->setToolTip(QStringLiteral("Brush size: a radius of %1 pixels; up is bigger").arg(radius));
}

void DrawingOptionsWindow::setAlwaysOnTop(std::int16_t value)
{
    alwaysOnTop_ = value;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, value == -1);
    if (flags == windowFlags())
        return;
    // Changing the flags through QWidget would hide a shown window; the window handle takes
    // the new band in place, without moving, resizing or activating it.
    overrideWindowFlags(flags);
    if (QWindow* handle = windowHandle())
        handle->setFlags(flags);
}

bool DrawingOptionsWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowBlocked && !blocked_) {
        blocked_ = true;
        beforeModal_ = alwaysOnTop_;
        setAlwaysOnTop(0);
    } else if (event->type() == QEvent::WindowUnblocked && blocked_) {
        blocked_ = false;
        setAlwaysOnTop(beforeModal_);
    }
    return QWidget::event(event);
}

void DrawingOptionsWindow::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window and ends drawing mode, leaving the crosshair.
    drawingMode_.setChecked(false);
    canvas_.setMousePointer(kCrosshair);
    event->accept();
    emit unloaded();
    deleteLater();
}

} // namespace burgolan
