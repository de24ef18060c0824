#pragma once
// A GUI application for fuzz targets whose inputs reach fonts (a label's lettering box): made once,
// on the first input, without a display, as the tests run.
#include <QGuiApplication>

namespace burgolan::fuzz {

inline void makeGuiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    static QGuiApplication application(argc, argv);
}

} // namespace burgolan::fuzz
