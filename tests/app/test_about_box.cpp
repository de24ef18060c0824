#include "app/about_box.h"
#include "app/main_window.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

class TestAboutBox : public QObject {
    Q_OBJECT

    static QList<AboutBox*> openBoxes(MainWindow& window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChildren<AboutBox*>();
    }

private slots:
    void secondChoiceKeepsOneBox()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.show();
        window.menus().mAbout->trigger();
        const QList<AboutBox*> first = openBoxes(window);
        QCOMPARE(first.size(), 1);
        QVERIFY(first[0]->isVisible());
        QVERIFY(!first[0]->isModal());
        QCOMPARE(first[0]->windowTitle(), QStringLiteral("About Burgolan"));
        QCOMPARE(first[0]->Label1()->text(), QStringLiteral("Burgolan 1.0b"));
        window.menus().mAbout->trigger();
        QCOMPARE(openBoxes(window), first);
        QVERIFY(first[0]->isVisible());
        // The main window stays usable: the box does not block it.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The program names one version: the About box's is the one --version prints.
    void aboutBoxNamesTheProgramsVersion()
    {
        QProcess program;
        program.start(QStringLiteral(BURGOLAN_PROGRAM), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(60000));
        const QString printed = QString::fromLocal8Bit(program.readAllStandardOutput()).trimmed();
        QVERIFY2(printed.startsWith(QLatin1String("burgolan ")), qPrintable(printed));
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.menus().mAbout->trigger();
        const QList<AboutBox*> boxes = openBoxes(window);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0]->Label1()->text(), QStringLiteral("Burgolan ") + printed.mid(9));
    }

    void okAndEnterCloseTheBox_data()
    {
        QTest::addColumn<int>("how"); // 0 click OK, else the key to press
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void okAndEnterCloseTheBox()
    {
        QFETCH(int, how);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.show();
        window.menus().mAbout->trigger();
        QPointer<AboutBox> box = openBoxes(window).value(0);
        QVERIFY(box);
        QVERIFY(box->Command1()->isDefault());
        if (how == 0)
            QTest::mouseClick(box->Command1(), Qt::LeftButton);
        else
            QTest::keyClick(box.data(), Qt::Key(how));
        QVERIFY(openBoxes(window).isEmpty());
        QVERIFY(box.isNull());
        // A later choice opens a fresh box.
        window.menus().mAbout->trigger();
        QCOMPARE(openBoxes(window).size(), 1);
    }

    void linkAsksTheShellOnce()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.show();
        window.menus().mAbout->trigger();
        AboutBox* box = openBoxes(window).value(0);
        QVERIFY(box);
        QLabel* link = box->label_website();
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        QCOMPARE(scripted->openedUrls.size(), size_t(1));
        QCOMPARE(scripted->openedUrls[0].scheme(), QStringLiteral("https"));
        QCOMPARE(scripted->openedUrls[0].host(), link->text());
        // A click that ends off the link opens nothing.
        QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
        QTest::mouseRelease(link, Qt::LeftButton, {}, link->rect().bottomRight() + QPoint(20, 20));
        QCOMPARE(scripted->openedUrls.size(), size_t(1));
        QVERIFY(box->isVisible());
    }
};

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
