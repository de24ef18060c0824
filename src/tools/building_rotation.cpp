#include "tools/building_rotation.h"

#include "canvas/town_canvas.h"
#include "core/bitmap_file.h"
#include "core/bmp_rotate.h"
#include "core/int16.h"
#include "core/number_text.h"
#include "palette/building_palette.h"
#include "palette/palette_panel.h"
#include "palette/selection.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"
#include "tools/building_tool.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace burgolan {

namespace {

struct MenuAngle {
    std::int16_t degrees;
    const char* direction;
};
constexpr MenuAngle kMenuAngles[8] = {{0, "CCW"},   {45, "CCW"}, {90, "CCW"}, {135, "CCW"},
                                      {180, "CCW"}, {135, "CW"}, {90, "CW"},  {45, "CW"}};

// A picture box that keeps its picture at the top-left when it is resized; new area shows
// its magenta background.
QImage resizedPictureBox(const QImage& box, QSize size)
{
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(kRotationBackground);
    QPainter painter(&resized);
    painter.drawImage(0, 0, box);
    return resized;
}

QString angleCaption(int degrees, const char* suffix)
{
    return QStringLiteral("Rotate: ") + signReserving(degrees) + QLatin1String(suffix);
}

} // namespace

void rotate_building(BuildingPalette& palette, int degrees, const QString& direction)
{
    const int entry = palette.current_building;
    const QSize picture = isPaletteEntry(palette, entry) ? palette.ListHolder().DisplayList(entry)->size()
                                                         : palette.Picture1().size();
    if (palette.Picture1().isNull() || picture.isEmpty())
        return;
    WaitPointer wait;
    const QImage picture2 = rotateBuilding(palette.Picture1(), picture, degrees, direction);
    palette.Picture1() = resizedPictureBox(palette.Picture1(), picture2.size());
    palette.ImageListBuilding().replace(picture2);
}

BuildingRotation::BuildingRotation(const ToolContext& context, BuildingTool& building, QObject* parent)
    : QObject(parent)
    , context_(context)
    , building_(building)
    , label_(new QLabel(QStringLiteral("Rotate: 0 degrees"), &context.canvas))
{
    label_->setObjectName(QStringLiteral("LabelRotate"));
    label_->setFrameShape(QFrame::Box);
    label_->setAutoFillBackground(true);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label_->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    label_->setFont(font);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->adjustSize();
    label_->hide();
}

bool BuildingRotation::reloadPicture1()
{
    BuildingPalette& palette = context_.palette;
    const int entry = palette.current_building;
    if (!isPaletteEntry(palette, entry))
        return false;
    const QString path = palette.ListHolder().DisplayList(entry)->Tag;
    const auto bitmap = readBitmap(path);
    if (!bitmap) {
        context_.platform().warning(context_.window,
                           QStringLiteral("There is a problem with the file '") + path
                               + QStringLiteral("'. Please repair this file."),
                           QStringLiteral("Image Warning"));
        return false;
    }
    palette.Picture1() = *bitmap;
    return true;
}

void BuildingRotation::rotateByMenu(int item)
{
    rotate_degrees = kMenuAngles[item].degrees;
    rotate_direction = QString::fromLatin1(kMenuAngles[item].direction);
    if (reloadPicture1())
        rotate_building(context_.palette, rotate_degrees, rotate_direction);
}

void BuildingRotation::repeatPrevious()
{
    if (reloadPicture1())
        rotate_building(context_.palette, rotate_degrees, rotate_direction);
}

void BuildingRotation::begin(double x, double y)
{
    rotate_dragging = true;
    label_->move(int(roundHalfEven(x)), int(roundHalfEven(y)));
    rotate_degrees = 0;
    label_->setText(angleCaption(0, " degrees"));
    label_->adjustSize();
    building_.last_x = saturatingInt16(x);
    label_->show();
    label_->raise();
    reloadPicture1();
}

void BuildingRotation::track(double x)
{
    const int last = building_.last_x;
    const double distance = roundHalfEven(std::abs(x - last));
    rotate_degrees = std::int16_t(std::min(distance, 180.0));
    if (x >= last) {
        label_->setText(angleCaption(rotate_degrees, rotate_degrees == 0 ? " degrees" : " degrees clockwise"));
        rotate_direction = QStringLiteral("CW");
    } else {
        label_->setText(angleCaption(rotate_degrees, " degrees counterclockwise"));
        rotate_direction = QStringLiteral("CCW");
    }
    label_->adjustSize();
}

void BuildingRotation::finish(double x, double y)
{
    rotate_dragging = false;
    label_->hide();
    rotate_busy = true;
    rotate_building(context_.palette, rotate_degrees, rotate_direction);
    building_.redrawPreview(x, y);
    rotate_busy = false;
}

} // namespace burgolan
