#include "app/command_line.h"
#include "app/start_up.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("burgolan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BURGOLAN_VERSION));
    burgolan::CommandLineTowns towns;
    {
        // Read before the window system is reached: help, version and a wrong option print and
        // end the program here, so they work without a display too.
        QCoreApplication probe(argc, argv);
        QCommandLineParser options;
        burgolan::describeCommandLine(options);
        options.process(probe);
        QList<QByteArray> arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QByteArray(argv[i]);
        towns = burgolan::commandLineTowns(options.positionalArguments(), arguments);
    }
    if (!towns.notOpened.isEmpty())
        std::fprintf(stderr, "burgolan: %s\n", burgolan::notOpenedText(towns.notOpened).toLocal8Bit().constData());
    QApplication app(argc, argv);
    burgolan::start_up(towns);
    return app.exec();
}
