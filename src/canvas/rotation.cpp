/*
 * Turns the current building by the angle and direction held in the program state, which the menu
 * and the right drag both write. reloadPicture1 fetches the unturned bitmap into Picture1, and
 * rotate_building makes the building image from it, so the reload has to come first. In a drag,
 * begin does the reload, track only updates the angle and the label, and finish does the turning.
 */
#include "canvas/rotation.h"

#include "app/main_window.h"
#include "canvas/building_mode.h"
#include "canvas/canvas_dispatch.h"
#include "canvas/town_canvas.h"
#include "core/bitmap_file.h"
#include "core/bmp_rotate.h"
#include "core/int16.h"
#include "core/number_text.h"
#include "palette/palette_panel.h"
#include "palette/selection.h"
#include "platform/platform.h"
#include "platform/wait_pointer.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace burgolan {

namespace {

struct MenuAngle {
    std::int16_t degrees;
    const char* direction;
};
// Row k belongs to mRotateDegrees[k], so the order must match the menu. The rows go round in steps
// of 45, and past 180 they change direction: 225 counterclockwise is written as 135 clockwise.
constexpr MenuAngle kMenuAngles[8] = {{0, "CCW"},   {45, "CCW"}, {90, "CCW"}, {135, "CCW"},
                                      {180, "CCW"}, {135, "CW"}, {90, "CW"},  {45, "CW"}};

// A picture box that keeps its picture at the top-left when it is resized; new area shows
// its magenta background.
QImage resizedPictureBox(const QImage& box, QSize size)
{
    QImage resized(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before the drawing. The box is
    // not scaled: a smaller size cuts it off at the right and bottom.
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

void rotate_building(MainWindow& window)
{
    ProgramState& state = window.state();
    const int entry = state.current_building;
    // A palette entry gives the size where there is one, because Picture1 takes on the size of
    // each result below and may still have that of an earlier turn.
    const QSize picture = isPaletteEntry(window, entry) ? window.ListHolder()->DisplayList(entry)->size()
                                                        : window.Picture1().size();
    // With nothing to turn, the present building image stays as it is.
    if (window.Picture1().isNull() || picture.isEmpty())
        return;
    WaitPointer wait;
    const QImage picture2 = rotateBuilding(window.Picture1(), picture, state.rotate_degrees, state.rotate_direction);
    // Picture1 takes only the size of the result and keeps the unturned picture; the turned one
    // goes to the building list alone.
    window.Picture1() = resizedPictureBox(window.Picture1(), picture2.size());
    window.ImageListBuilding().replace(picture2);
}

// The window is the QObject parent and deletes this object. The label is a child of the canvas, so
// its position is in canvas pixels.
BuildingRotation::BuildingRotation(MainWindow& window)
    : QObject(&window)
    , window_(window)
    , label_(new QLabel(QStringLiteral("Rotate: 0 degrees"), window.PictureTown()))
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
    // Mouse events over the label go to the canvas beneath it, so it does not get in the way of a
    // drag.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->adjustSize();
    label_->hide();
}

bool BuildingRotation::reloadPicture1()
{
    const int entry = window_.state().current_building;
    // An entry outside the palette has no file to read: Picture1 is left alone and no warning
    // appears.
    if (!isPaletteEntry(window_, entry))
        return false;
    const QString path = window_.ListHolder()->DisplayList(entry)->Tag;
    const auto bitmap = readBitmap(path);
    // On a failed read Picture1 keeps its earlier picture, and the false result stops the menu
    // commands from turning it.
    if (!bitmap) {
        platform().warning(&window_,
                           QStringLiteral("There is a problem with the file '") + path
                               + QStringLiteral("'. Please repair this file."),
                           QStringLiteral("Image Warning"));
        return false;
    }
    window_.Picture1() = *bitmap;
    return true;
}

void BuildingRotation::rotateByMenu(int item)
{
    ProgramState& state = window_.state();
    // `item` is used as an index without a check, so it must be 0 to 7. Angle and direction are
    // stored before the reload, so Repeat uses them even when the reload fails.
    state.rotate_degrees = kMenuAngles[item].degrees;
    state.rotate_direction = QString::fromLatin1(kMenuAngles[item].direction);
    if (reloadPicture1())
        rotate_building(window_);
}

void BuildingRotation::repeatPrevious()
{
    // A drag writes the same angle and direction as the menu, so this repeats whichever came last.
    if (reloadPicture1())
        rotate_building(window_);
}

void BuildingRotation::begin(double x, double y)
{
    ProgramState& state = window_.state();
    state.rotate_dragging = true;
    label_->move(int(roundHalfEven(x)), int(roundHalfEven(y)));
    state.rotate_degrees = 0;
    label_->setText(angleCaption(0, " degrees"));
    label_->adjustSize();
    // The start of the drag, in canvas pixels, in the same field that scatter uses for its last
    // stamp.
    state.last_x = saturatingInt16(x);
    label_->show();
    label_->raise();
    // Read once, at the press; finish turns this picture without going back to the file.
    reloadPicture1();
}

void BuildingRotation::track(double x)
{
    ProgramState& state = window_.state();
    // One pixel is one degree, up to 180. From 100, a move to 62.4 gives 37.6, rounded to 38
    // counterclockwise; a move to 400 gives 300, held at 180.
    const double distance = roundHalfEven(std::abs(x - state.last_x));
    state.rotate_degrees = std::int16_t(std::min(distance, 180.0));
    // The press point itself counts as clockwise, but at 0 degrees this caption names no
    // direction.
    if (x >= state.last_x) {
        label_->setText(angleCaption(state.rotate_degrees,
                                     state.rotate_degrees == 0 ? " degrees" : " degrees clockwise"));
        state.rotate_direction = QStringLiteral("CW");
    } else {
        label_->setText(angleCaption(state.rotate_degrees, " degrees counterclockwise"));
        state.rotate_direction = QStringLiteral("CCW");
    }
    label_->adjustSize();
}

void BuildingRotation::finish(double x, double y)
{
    ProgramState& state = window_.state();
    state.rotate_dragging = false;
    label_->hide();
    // Stays set through both the turn and the redraw, and is cleared only when the new preview is
    // drawn.
    state.rotate_busy = true;
    rotate_building(window_);
    // Shows the turned building at the release point at once, without waiting for the next move.
    redrawPreview(window_, x, y);
    state.rotate_busy = false;
}

void installRotation(MainWindow& window)
{
    auto* rotation = new BuildingRotation(window);
    window.dispatch().setRotationHandler(rotation);
    const MenuActions& menus = window.menus();
    // k is captured by value, so each action keeps its own row after the loop has moved on.
    for (int k = 0; k < 8; ++k)
        QObject::connect(menus.mRotateDegrees[k], &QAction::triggered, rotation,
                         [rotation, k] { rotation->rotateByMenu(k); });
    QObject::connect(menus.mRotatePrev, &QAction::triggered, rotation, [rotation] { rotation->repeatPrevious(); });
}

} // namespace burgolan
