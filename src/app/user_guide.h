#pragma once
// Help > User Guide: the guide's HTML pages, installed with the program in
// share/doc/burgolan/guide beside its prefix (or built beside the program, guide/), opened in the
// user's browser.
#include <QString>

namespace burgolan {

class MainWindow;

// The guide's first page for a program in `programFolder`; empty when there is none.
QString userGuidePage(const QString& programFolder);

void installUserGuide(MainWindow& window);

} // namespace burgolan
