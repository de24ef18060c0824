#pragma once
// A platform for tests: answers from a script, records every call, never opens a window.
#include "core/print/page_layout.h"
#include "core/print/page_painting.h"
#include "platform/platform.h"

#include <QImage>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>

namespace burgolan::test {

// A document as the print commands made it; pictures are shared, not copied.
struct RecordedDocument {
    struct Picture {
        QPoint at;
        QImage picture;
    };
    std::vector<Picture> pictures;
    // Sheets of a page layout, and the town they show.
    std::vector<PrintPage> pages;
    QImage town;
    // Or, when they show the town without the game master's layers or with the grid, where
    // their pixels come from (valid while the command runs) and the town's size.
    PagePixels pixels;
    QSize townSize;
    bool ended = false;
    bool aborted = false;
};

struct Message {
    QString kind; // "warning" or "question"
    QString text;
    QString title;
    bool waitPointer = false; // the hourglass was still up when the box appeared
    QString details;          // a warning's precise reason, shown below its text
};

class ScriptedPlatform : public Platform {
public:
    // Answers for questions, in order; an empty queue answers No.
    std::deque<bool> questionAnswers;
    // Scripted common dialogs: called with the dialog as set up; return false to cancel.
    std::deque<std::function<bool(CommonDialog&)>> dialogAnswers;
    // Scripted modal windows: called with the window; the return value is its result.
    std::deque<std::function<int(QDialog&)>> modalAnswers;
    std::function<bool(CommonDialog&, QPrinter&)> printerAnswer;
    // The options tab of the print dialog being answered; null outside printerAnswer or without one.
    QWidget* printerOptionsTab = nullptr;
    // Progress bars: the text and steps of each, the steps reported, and the step (of any bar)
    // at which the user cancels; -1 never.
    QStringList progressTexts;
    std::vector<int> progressSteps;
    std::vector<int> progressReports;
    std::vector<bool> progressCancellable;
    int cancelProgressAt = -1;
    int backgroundProgress = 0;
    // Documents are recorded here unless `realDocuments` sends them to the QPrinter.
    std::vector<RecordedDocument> documents;
    bool realDocuments = false;
    // The index of a recorded document whose drawing fails; -1 for none.
    int failingDocument = -1;

    std::vector<Message> messages;
    QStringList dialogCalls; // "open", "save", "font", "color", "printer"
    std::vector<CommonDialog> dialogsShown; // the properties as each dialog was shown
    std::vector<QUrl> openedUrls;
    std::vector<QImage> clipboard;
    int modalRuns = 0;
    // Scripted list choices: called with the entries, return the index chosen or -1 to cancel.
    // An empty queue cancels. Each list shown is recorded: its title and entries.
    std::deque<std::function<int(const QStringList&)>> listAnswers;
    QStringList listTitles;
    std::vector<QStringList> listsShown;

    void warning(QWidget* parent, const QString& text, const QString& title, const QString& details) override;
    bool question(QWidget* parent, const QString& text, const QString& title) override;
    bool showOpen(QWidget* parent, CommonDialog& dialog) override;
    bool showSave(QWidget* parent, CommonDialog& dialog) override;
    bool showFont(QWidget* parent, CommonDialog& dialog) override;
    bool showColor(QWidget* parent, CommonDialog& dialog) override;
    bool showPrinter(QWidget* parent, CommonDialog& dialog, QPrinter& printer, QWidget* optionsTab) override;
    std::unique_ptr<PrintDocument> beginDocument(QPrinter& printer) override;
    std::unique_ptr<Progress> startProgress(QWidget* parent, const QString& text, int steps,
                                            bool cancellable = true) override;
    // Recorded and answered as startProgress; `backgroundProgress` counts them.
    std::unique_ptr<Progress> startBackgroundProgress(QWidget* parent, const QString& text, int steps,
                                                      bool cancellable = true) override;
    bool chooseFromList(QWidget* parent, const QString& title, const QString& label, const QStringList& entries,
                        int& chosen) override;
    int runModal(QDialog& dialog) override;
    void openUrl(const QUrl& url) override;
    void setClipboardImage(const QImage& image) override;

    // Queues a file dialog that chooses `path`, or cancels when `path` is empty.
    void chooseFile(const QString& path);

private:
    bool answerDialog(const QString& kind, CommonDialog& dialog);
};

// Installs a scripted platform for the life of the object and restores the previous one.
class ScopedScriptedPlatform {
public:
    ScopedScriptedPlatform();
    ~ScopedScriptedPlatform();
    ScriptedPlatform* operator->() { return platform_; }
    ScriptedPlatform& operator*() { return *platform_; }

private:
    ScriptedPlatform* platform_;
    std::unique_ptr<Platform> previous_;
};

} // namespace burgolan::test
