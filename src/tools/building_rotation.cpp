#include "tools/building_rotation.h"

#include "canvas/town_canvas.h"
#include "core/files/bitmap_file.h"
#include "core/rotation/bmp_rotate.h"
#include "core/display_text.h"
#include "core/int16.h"
#include "core/number_text.h"
#include "palette/building_palette.h"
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
    TurnDirection direction;
};
constexpr TurnDirection kLeft = TurnDirection::Counterclockwise;
constexpr TurnDirection kRight = TurnDirection::Clockwise;
constexpr MenuAngle kMenuAngles[8] = {{0, kLeft},   {45, kLeft},   {90, kLeft}, {135, kLeft},
                                      {180, kLeft}, {135, kRight}, {90, kRight}, {45, kRight}};

QString angleCaption(int degrees, const char* suffix)
{
    return QStringLiteral("Rotate: ") + signReserving(degrees) + QLatin1String(suffix);
}

} // namespace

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
    const QString path = palette.entry(entry).path;
    BitmapRead read = readBuildingBitmap(path);
    if (!read.ok()) {
        context_.platform().warning(context_.window, bitmapProblemText(path, read), QStringLiteral("Image Warning"),
                                    read.reason);
        return false;
    }
    palette.Picture1() = read.image;
    return true;
}

void BuildingRotation::rotate(int degrees, TurnDirection direction)
{
    if (rotate_building(context_.palette, degrees, direction))
        return;
    const int entry = context_.palette.current_building;
    const QString path = isPaletteEntry(context_.palette, entry)
                             ? context_.palette.entry(entry).path
                             : QString();
    context_.platform().warning(context_.window,
                                QStringLiteral("There is not enough memory to turn the building in the file '%1'.")
                                    .arg(elidedPath(path)),
                                QStringLiteral("Image Warning"));
}

void BuildingRotation::rememberMenuTurn(int item)
{
    rotate_degrees = kMenuAngles[item].degrees;
    rotate_direction = kMenuAngles[item].direction;
}

void BuildingRotation::rotateByMenu(int item)
{
    rememberMenuTurn(item);
    if (reloadPicture1())
        rotate(rotate_degrees, rotate_direction);
}

void BuildingRotation::repeatPrevious()
{
    if (reloadPicture1())
        rotate(rotate_degrees, rotate_direction);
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
        rotate_direction = TurnDirection::Clockwise;
    } else {
        label_->setText(angleCaption(rotate_degrees, " degrees counterclockwise"));
        rotate_direction = TurnDirection::Counterclockwise;
    }
    label_->adjustSize();
}

void BuildingRotation::finish(double x, double y)
{
    rotate_dragging = false;
    label_->hide();
    rotate_busy = true;
    rotate(rotate_degrees, rotate_direction);
    building_.redrawPreview(x, y);
    rotate_busy = false;
}

} // namespace burgolan
