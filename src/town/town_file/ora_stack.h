#pragma once
// The layer stack of an OpenRaster file (stack.xml): written for other programs to show a town's
// layers, and read, within bounds, to open a file another program wrote.
#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace burgolan {

// The resolution Burgolan's pictures say they are at.
inline constexpr int kOraPixelsPerInch = 96;

// Hostile stacks are refused before they cost anything.
inline constexpr qint64 kMaxStackXmlBytes = qint64(4) << 20;
inline constexpr int kMaxStackLayers = 1000;
inline constexpr int kMaxStackDepth = 32;

struct StackLayer {
    QString name;     // within nested stacks: their names and its own joined by "/"
    QString src;      // the member holding its picture
    QPoint offset;    // of the picture's top-left on the canvas
    double opacity = 1.0;
    bool visible = true;
    QString compositeOp; // as the file gives it; empty for none
};

struct LayerStack {
    QSize canvas;
    std::vector<StackLayer> layers; // top first, as the file lists them
};

// stack.xml for `stack`, its resolution `pixelsPerInch` both ways.
QByteArray stackXml(const LayerStack& stack, int pixelsPerInch);

// The stack stack.xml describes, nested stacks flattened; nullopt with the reason in `error`
// when it is not one, or holds more than any honest file does.
std::optional<LayerStack> readStackXml(const QByteArray& xml, QString& error);

// Whether `name` may be a member of the archive it was read from: relative, inside it.
bool isPlainMemberName(const QString& name);

} // namespace burgolan
