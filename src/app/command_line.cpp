#include "app/command_line.h"

#include "app/export_request.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>

namespace burgolan {
namespace {

// Taken by QGuiApplication, the xcb platform and QApplication out of the arguments.
constexpr const char* kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                               "qwindowgeometry", "qwindowtitle", "qwindowicon", "session",
                                               "display", "geometry", "title", "icon", "name", "visual",
                                               "style", "stylesheet"};
constexpr const char* kQtFlags[] = {"reverse", "sync", "widgetcount", "nograb", "dograb", "testability"};

void addHidden(QCommandLineParser& options, const char* name, bool takesValue)
{
    QCommandLineOption option(QString::fromLatin1(name));
    if (takesValue)
        option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    options.addOption(option);
}

} // namespace

void describeCommandLine(QCommandLineParser& options)
{
    options.setApplicationDescription(QStringLiteral("Burgolan draws town maps from building pictures."));
    // Qt's own options are single-dash words: -platform offscreen, not -p -l -a ...
    options.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    options.addHelpOption();
    options.addVersionOption();
    options.addPositionalArgument(QStringLiteral("town"), QStringLiteral("A town picture to open (or to export, with --export)."),
                                  QStringLiteral("[TOWN]"));
    describeExportOptions(options);
    for (const char* name : kQtOptionsWithValue)
        addHidden(options, name, true);
    for (const char* name : kQtFlags)
        addHidden(options, name, false);
}

CommandLineTowns commandLineTowns(const QStringList& positional, const QList<QByteArray>& arguments)
{
    CommandLineTowns towns;
    if (positional.isEmpty())
        return towns;
    towns.notOpened = positional.mid(1);
    // The parser saw each argument decoded; the first that decodes to the town is the town.
    towns.town = QFile::encodeName(positional.first());
    for (const QByteArray& argument : arguments) {
        if (QFile::decodeName(argument) == positional.first()) {
            towns.town = argument;
            break;
        }
    }
    return towns;
}

QString notOpenedText(const QStringList& notOpened)
{
    QStringList quoted;
    for (const QString& name : notOpened)
        quoted << QLatin1Char('\'') + name + QLatin1Char('\'');
    return QStringLiteral("Burgolan opens one town at a time. Not opened: %1.").arg(quoted.join(QStringLiteral(", ")));
}

} // namespace burgolan
