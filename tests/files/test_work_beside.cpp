// Work beside the event loop: the loop runs while the work does (timers fire, the window could
// repaint), the window takes no input and cannot be closed meanwhile, a progress bar is shown,
// and the caller gets the work's result as from a plain call.
#include "files/work_beside.h"
#include "support/scripted_platform.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace burgolan;
using namespace burgolan::test;

namespace {

class ClickCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

class TestWorkBeside : public QObject {
    Q_OBJECT
private slots:
    void loopRunsWhileInputAndClosingWait_data()
    {
        QTest::addColumn<bool>("outcome");
        QTest::newRow("work succeeds") << true;
        QTest::newRow("work fails") << false;
    }
    void loopRunsWhileInputAndClosingWait()
    {
        QFETCH(bool, outcome);
        ScopedScriptedPlatform scripted;
        ClickCounter window;
        window.resize(200, 100);
        window.show();
        std::atomic<bool> release{false};
        bool closedDuringWork = true;
        bool timerRan = false;
        // Fires only if the event loop runs while the work waits for it.
        QTimer::singleShot(20, &window, [&] {
            timerRan = true;
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), window.mapToGlobal(QPointF(10, 10)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &press);
            closedDuringWork = window.close();
            release = true;
        });
        const bool result = workBeside(&window, QStringLiteral("Working..."), [&] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return outcome;
        });
        QCOMPARE(result, outcome);
        QVERIFY(timerRan);
        QCOMPARE(window.presses, 0);
        QVERIFY(!closedDuringWork);
        QVERIFY(window.isVisible());
        QCOMPARE(scripted->backgroundProgress, 1);
        QCOMPARE(scripted->progressTexts, QStringList{QStringLiteral("Working...")});
        QCOMPARE(scripted->progressCancellable, std::vector<bool>{false}); // nothing to stop it

        // Afterwards the window is itself again.
        QTest::mouseClick(&window, Qt::LeftButton);
        QCOMPARE(window.presses, 1);
        QVERIFY(window.close());
    }
};

QTEST_MAIN(TestWorkBeside)
#include "test_work_beside.moc"
