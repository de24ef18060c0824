#pragma once
// The command line, read before any application object with a window system exists: help,
// version and a wrong option answer and end the program without a display.
#include <QByteArray>
#include <QList>
#include <QStringList>

class QCommandLineParser;

namespace burgolan {

struct CommandLineTowns {
    QByteArray town;       // the first town named, in the bytes it was given as; empty for none
    QStringList notOpened; // the towns named after it: one town opens at a time
};

// The program's options, and those Qt's application object takes for itself (-platform,
// -style, -display, ...), known but not listed, so that they are not taken for wrong ones.
void describeCommandLine(QCommandLineParser& options);

// The towns of the positional arguments the parser found. `arguments` are the program's own
// (argv without the program name): the first town keeps its bytes from there, since a name
// that is not valid UTF-8 does not survive the trip through a QString.
CommandLineTowns commandLineTowns(const QStringList& positional, const QList<QByteArray>& arguments);

// What is said about the towns that are not opened.
QString notOpenedText(const QStringList& notOpened);

} // namespace burgolan
