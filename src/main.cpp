#include "app/command_line.h"
#include "app/export_command.h"
#include "app/export_request.h"
#include "app/start_up.h"
#include "core/files/bmp/town_image.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <optional>

namespace {

// An export draws no window: it needs no display, whatever the session offers, unless the
// user chose a platform.
int exportWithoutWindow(int argc, char* argv[], const burgolan::ExportRequest& request)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The town is read once, from cold memory, and written: small pages come in faster.
    burgolan::askForHugePages(false);
    return burgolan::runExport(request);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("burgolan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BURGOLAN_VERSION));
    burgolan::CommandLineTowns towns;
    std::optional<burgolan::ExportRequest> exportRequest;
    {
        // Read before the window system is reached: help, version and a wrong option print and
        // end the program here, so they work without a display too.
        QCoreApplication probe(argc, argv);
        QCommandLineParser options;
        burgolan::describeCommandLine(options);
        options.process(probe);
        if (burgolan::asksForExport(options)) {
            auto request = burgolan::exportRequest(options);
            if (const QString* error = std::get_if<QString>(&request)) {
                std::fprintf(stderr, "burgolan: %s\n", error->toLocal8Bit().constData());
                return 1;
            }
            exportRequest = std::get<burgolan::ExportRequest>(request);
        } else {
            QList<QByteArray> arguments;
            for (int i = 1; i < argc; ++i)
                arguments << QByteArray(argv[i]);
            towns = burgolan::commandLineTowns(options.positionalArguments(), arguments);
        }
    }
    if (exportRequest)
        return exportWithoutWindow(argc, argv, *exportRequest);
    if (!towns.notOpened.isEmpty())
        std::fprintf(stderr, "burgolan: %s\n", burgolan::notOpenedText(towns.notOpened).toLocal8Bit().constData());
    QApplication app(argc, argv);
    burgolan::start_up(towns);
    return app.exec();
}
