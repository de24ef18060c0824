#pragma once
// Scripted answers for the Enter Text dialog and small helpers shared by the label tests.
#include "app/main_window.h"
#include "canvas/town_canvas.h"
#include "tools/building_tool.h"
#include "tools/text_label.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace burgolan::test {

enum class TextAnswer { Aye, Nay, CloseBox, Escape };

// Types `text` into the real dialog and closes it the given way.
inline std::function<int(QDialog&)> answerText(TextAnswer how, const QString& text = QString())
{
    return [how, text](QDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("DrawText"));
        QTest::keyClicks(box, text);
        if (how == TextAnswer::Aye)
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        else if (how == TextAnswer::Nay)
            dialog.findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
        else if (how == TextAnswer::Escape) {
            dialog.show();
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            dialog.show(); // the close box sends a close event to the shown window
            dialog.close();
        }
        return dialog.result();
    };
}

inline QLabel* textCursor(MainWindow& window)
{
    return window.PictureTown()->findChild<QLabel*>(QStringLiteral("stDrawText"));
}

// Gives the Text Label command and answers its dialog.
inline void textLabel(MainWindow& window, ScriptedPlatform& scripted, TextAnswer how,
                      const QString& text = QString())
{
    scripted.modalAnswers.push_back(answerText(how, text));
    window.menus().mText->trigger();
}

// Mouse input as the window system delivers it: to the window, which finds the widget under
// the point, so a widget lying over the canvas would catch it.
inline QPoint inWindow(QWidget* canvas, QPoint at)
{
    return canvas->mapTo(canvas->window(), at);
}
// Qt drops a move to where the pointer already is (say, where the last test left it), so the
// pointer first steps one pixel aside.
inline void moveOn(QWidget* canvas, QPoint at)
{
    QTest::mouseMove(canvas->window()->windowHandle(), inWindow(canvas, at + QPoint(1, 1)));
    QTest::mouseMove(canvas->window()->windowHandle(), inWindow(canvas, at));
}
inline void pressOn(QWidget* canvas, Qt::MouseButton button, QPoint at)
{
    QTest::mousePress(canvas->window()->windowHandle(), button, {}, inWindow(canvas, at));
}
inline void releaseOn(QWidget* canvas, Qt::MouseButton button, QPoint at)
{
    QTest::mouseRelease(canvas->window()->windowHandle(), button, {}, inWindow(canvas, at));
}

// The smallest rectangle holding every pixel of `image` inside `area` that differs from `background`.
inline QRect inkBounds(const QImage& image, QRgb background, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// How many pixels inside `area` have exactly `colour`.
inline int countColour(const QImage& image, QRgb colour, const QRect& area)
{
    int count = 0;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

} // namespace burgolan::test
