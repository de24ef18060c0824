#include "app/main_window.h"
#include "tools/building_tool.h"
#include "support/scripted_platform.h"
#include "support/town_state.h"

#include <QAction>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

class TestCloseQuestion : public QObject {
    Q_OBJECT
private slots:
    void closeAsksOnlyWithChanges_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("no changes") << false << false << false << true;
        QTest::newRow("changes, No") << true << false << true << false;
        QTest::newRow("changes, Yes") << true << true << true << true;
    }
    void closeAsksOnlyWithChanges()
    {
        QFETCH(bool, changed);
        QFETCH(bool, answerYes);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        ScopedScriptedPlatform scripted;
        scripted->questionAnswers.push_back(answerYes);
        MainWindow window;
        window.show();
        setTownChanged(window.document(), changed);
        window.menus().mExit->trigger();
        QCOMPARE(!scripted->messages.empty(), asked);
        if (asked) {
            QCOMPARE(scripted->messages[0].text,
                     QStringLiteral("Changes have been made.\r\nAre you sure you want to Exit?"));
            QCOMPARE(scripted->messages[0].title, QStringLiteral("New Town Warning"));
        }
        QCOMPARE(window.isVisible(), !closed);
        QCOMPARE(window.document().isChanged(), changed);
        if (!closed) {
            window.close(); // a second close asks again
            QCOMPARE(scripted->messages.size(), size_t(2));
        }
    }
    void startValues()
    {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Vessmor Software's Burgolan v1.0"));
        QVERIFY(!window.menus().mSave->isEnabled());
        QCOMPARE(window.menus().mSaveAs->shortcut(), QKeySequence(Qt::Key_F12));
        QCOMPARE(window.menus().mRotateDegrees[7]->text(), QStringLiteral("45° CW"));
        QCOMPARE(window.menus().mRotateDegrees[7]->shortcut(), QKeySequence(Qt::Key_F8));
        QCOMPARE(window.document().width(), 800);
        QCOMPARE(window.buildingTool().anchor_mode, AnchorTopLeft);
        QVERIFY(window.findChild<QAction*>(QStringLiteral("mHideMouse"))->isCheckable());
    }
};

QTEST_MAIN(TestCloseQuestion)
#include "test_close_question.moc"
