#include "app/start_up.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstring>

namespace {

void describeCommandLine(QCommandLineParser& options)
{
    QCoreApplication::setApplicationName(QStringLiteral("burgolan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BURGOLAN_VERSION));
    options.setApplicationDescription(QStringLiteral("Burgolan draws town maps from building pictures."));
    options.addHelpOption();
    options.addVersionOption();
    options.addPositionalArgument(QStringLiteral("town"), QStringLiteral("A town picture to open."),
                                  QStringLiteral("[TOWN]"));
}

bool asksForHelpOrVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Help and version print and end the program before the window system is reached, so they
    // also work without a display.
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication probe(argc, argv);
        QCommandLineParser options;
        describeCommandLine(options);
        options.process(probe);
    }
    // The application takes its own options (-platform, -style, ...) out of the arguments first.
    QApplication app(argc, argv);
    QCommandLineParser options;
    describeCommandLine(options);
    options.process(app);
    const QStringList towns = options.positionalArguments();
    burgolan::start_up(towns.isEmpty() ? QString() : towns.first());
    return app.exec();
}
