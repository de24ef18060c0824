#pragma once
// The one common dialog object the main window owns. Its properties keep their values from
// one use to the next; each show reads them and writes the user's choice back.
#include <QColor>
#include <QString>

namespace burgolan {

struct CommonDialog {
    QString InitDir;
    QString FileName = QStringLiteral("BuildingList.txt");
    QString DialogTitle = QStringLiteral("Open Building List");
    QString DefaultExt = QStringLiteral("txt");
    QString Filter = QStringLiteral("Text Files (*.txt)|*.txt");
    int FilterIndex = 1; // the filter shown first (1-based); the one chosen is written back
    int Flags = 0;
    bool CancelError = false;

    QString FontName;
    double FontSize = 0.0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontStrikethru = false;
    bool FontUnderline = false;

    QColor Color = Qt::black;
    int Copies = 1;
};

// "Pictures(*.bmp)|*.bmp|All|*.png;*.jpg" as Qt name filters: "Pictures (*.bmp);;All (*.png
// *.jpg)". A pattern list already in the description is replaced by the real one.
QString qtNameFilters(const QString& filter);

// The chosen name with DefaultExt added when the user typed no extension.
QString withDefaultExtension(const QString& fileName, const QString& defaultExt);

} // namespace burgolan
