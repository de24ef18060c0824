#include "support/open_wait.h"

#include "app/main_window.h"

#include <QTest>

namespace burgolan::test {

bool waitForOpen(MainWindow& window)
{
    return QTest::qWaitFor([&window] { return !window.townOpener().busy(); }, 60000);
}

} // namespace burgolan::test
