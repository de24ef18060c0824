// Every item of the menu bar says what it does in the status bar, and its tooltip names its key:
// a new item without a tip fails here.
#include "app/main_window.h"
#include "app/user_guide.h"
#include "support/scripted_platform.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace burgolan;
using namespace burgolan::test;

namespace {

// Every action of `menu` and its submenus (opened first, so that the ones filled on opening,
// Recent Towns', are there), with the path of menus leading to it.
void collect(QMenu* menu, const QString& path, QList<QPair<QString, QAction*>>& into)
{
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const QString where = path + QStringLiteral(" > ") + action->text().remove(QLatin1Char('&'));
        into.append({where, action});
        if (action->menu())
            collect(action->menu(), where, into);
    }
}

} // namespace

class TestMenuTips : public QObject {
    Q_OBJECT
private slots:
    void everyItemSaysWhatItDoes()
    {
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QList<QPair<QString, QAction*>> items;
        for (QAction* top : window.menuBar()->actions())
            if (top->menu())
                collect(top->menu(), top->text().remove(QLatin1Char('&')), items);
        QStringList paths;
        for (const auto& item : items)
            paths << item.first;
        // Submenus and the items filled in on opening are looked at too.
        for (const char* path : {"File > Recent Towns > (none)", "Tools > Scatter Turns > Any Angle",
                                 "Tools > Options > Text Halo...", "Tools > Text Along Path...",
                                 "Tools > Path Preset > Pond", "Rotate > 45° CW", "Help > User Guide"})
            QVERIFY2(paths.contains(QString::fromUtf8(path)), path);
        for (const auto& [where, action] : items) {
            QVERIFY2(!action->statusTip().isEmpty(), qPrintable(where + QStringLiteral(" has no status tip")));
            const QString key = action->shortcut().toString(QKeySequence::NativeText);
            if (!key.isEmpty())
                QVERIFY2(action->toolTip().contains(key), qPrintable(where + QStringLiteral("'s tooltip does not name ") + key));
        }
    }

    // Help > User Guide opens the guide built beside the program, or the one installed beside its
    // prefix; without either it says so.
    void userGuideIsFoundBesideTheProgram()
    {
        QTemporaryDir scratch;
        const auto page = [](const QString& folder) {
            QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/index.html"));
            return file.open(QIODevice::WriteOnly) && file.write("<html></html>") > 0;
        };
        const QString built = scratch.filePath(QStringLiteral("build"));
        QVERIFY(page(built + QStringLiteral("/guide")));
        QCOMPARE(userGuidePage(built), built + QStringLiteral("/guide/index.html"));
        const QString prefix = scratch.filePath(QStringLiteral("prefix"));
        QVERIFY(page(prefix + QStringLiteral("/share/doc/burgolan/guide")));
        QCOMPARE(userGuidePage(prefix + QStringLiteral("/bin")), prefix + QStringLiteral("/share/doc/burgolan/guide/index.html"));
        QCOMPARE(userGuidePage(scratch.filePath(QStringLiteral("nowhere"))), QString());

        ScopedScriptedPlatform scripted;
        MainWindow window;
        window.menus().mGuide->trigger();
        const QString expected = userGuidePage(QCoreApplication::applicationDirPath());
        if (expected.isEmpty()) {
            QCOMPARE(scripted->messages.size(), std::size_t(1));
            QVERIFY(scripted->messages.front().text.contains(QLatin1String("user guide is not installed")));
        } else {
            QCOMPARE(scripted->openedUrls, std::vector<QUrl>{QUrl::fromLocalFile(expected)});
        }
    }

    // Open Town, Exit, the Path tool and Text Along Path have keys of their own, each on one item
    // only.
    void newKeysCollideWithNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("item");
        QTest::newRow("Ctrl+O") << "Ctrl+O" << "mOpen";
        QTest::newRow("Ctrl+Q") << "Ctrl+Q" << "mExit";
        QTest::newRow("Ctrl+R") << "Ctrl+R" << "mPath";
        QTest::newRow("Ctrl+Shift+T") << "Ctrl+Shift+T" << "mTextOnPath";
    }
    void newKeysCollideWithNothing()
    {
        QFETCH(QString, key);
        QFETCH(QString, item);
        ScopedScriptedPlatform scripted;
        MainWindow window;
        QStringList holders;
        for (QAction* action : window.findChildren<QAction*>())
            for (const QKeySequence& shortcut : action->shortcuts())
                if (shortcut == QKeySequence(key))
                    holders << action->objectName();
        QCOMPARE(holders, QStringList{item});
    }
};

QTEST_MAIN(TestMenuTips)
#include "test_menu_tips.moc"
