// burgolan_artgen: draws the bundled building sets, the program's pictures and the patterns
// areas are filled with (into <resources folder>/patterns).
//   burgolan_artgen <data folder> <resources folder> [--sheet <contact sheet png>]
// Output is the same on every run: all randomness comes from fixed, per-picture seeds.
#include "building_set.h"
#include "patterns.h"
#include "program_pictures.h"

#include <QGuiApplication>
#include <QTextStream>

using namespace burgolan::artgen;

int main(int argc, char* argv[])
{
    // Drawing text needs a GUI application, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3 && !(args.size() == 5 && args[3] == "--sheet")) {
        err << "usage: burgolan_artgen <data folder> <resources folder> [--sheet <file.png>]\n";
        return 2;
    }
    const QDir data(args[1]);
    const QDir resources(args[2]);

    const Entries colour = colourSet();
    const Entries parchment = parchmentSet();
    QString error;
    if (!writeSet(QDir(data.filePath("townfile/Color")), "ColorList.txt", colour, &error)
        || !writeSet(QDir(data.filePath("townfile/Parchment")), "ParchmentList.txt", parchment, &error)
        || !writeProgramPictures(resources, colour, parchment, &error)
        || !writePatterns(QDir(resources.filePath("patterns")), &error)) {
        err << "burgolan_artgen: " << error << "\n";
        return 1;
    }
    if (args.size() == 5 && !contactSheet({&colour, &parchment}, 2).save(args[4], "PNG")) {
        err << "burgolan_artgen: cannot write " << args[4] << "\n";
        return 1;
    }
    QTextStream(stdout) << colour.size() << " colour and " << parchment.size()
                        << " parchment buildings written\n";
    return 0;
}
