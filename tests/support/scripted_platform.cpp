#include "support/scripted_platform.h"

#include <QApplication>
#include <QDialog>

namespace burgolan::test {

void ScriptedPlatform::warning(QWidget*, const QString& text, const QString& title, const QString& details)
{
    messages.push_back({QStringLiteral("warning"), text, title, QApplication::overrideCursor() != nullptr, details});
}

bool ScriptedPlatform::question(QWidget*, const QString& text, const QString& title)
{
    messages.push_back({QStringLiteral("question"), text, title, QApplication::overrideCursor() != nullptr});
    if (questionAnswers.empty())
        return false;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

bool ScriptedPlatform::answerDialog(const QString& kind, CommonDialog& dialog)
{
    dialogCalls << kind;
    dialogsShown.push_back(dialog);
    if (dialogAnswers.empty())
        return false;
    auto answer = std::move(dialogAnswers.front());
    dialogAnswers.pop_front();
    return answer(dialog);
}

bool ScriptedPlatform::showOpen(QWidget*, CommonDialog& dialog) { return answerDialog(QStringLiteral("open"), dialog); }
bool ScriptedPlatform::showSave(QWidget*, CommonDialog& dialog) { return answerDialog(QStringLiteral("save"), dialog); }
bool ScriptedPlatform::showFont(QWidget*, CommonDialog& dialog) { return answerDialog(QStringLiteral("font"), dialog); }
bool ScriptedPlatform::showColor(QWidget*, CommonDialog& dialog) { return answerDialog(QStringLiteral("color"), dialog); }

bool ScriptedPlatform::showPrinter(QWidget*, CommonDialog& dialog, QPrinter& printer, QWidget* optionsTab)
{
    dialogCalls << QStringLiteral("printer");
    dialogsShown.push_back(dialog);
    printerOptionsTab = optionsTab;
    const bool answer = printerAnswer ? printerAnswer(dialog, printer) : false;
    printerOptionsTab = nullptr;
    return answer;
}

namespace {

class RecordingDocument : public PrintDocument {
public:
    RecordingDocument(std::vector<RecordedDocument>& documents, bool fails)
        : documents_(documents), index_(documents.size()), fails_(fails)
    {
        documents_.emplace_back();
    }
    bool paintPicture(QPoint at, const QImage& picture) override
    {
        if (fails_)
            return false;
        documents_[index_].pictures.push_back({at, picture});
        return true;
    }
    bool paintPage(const QImage& town, const PrintPage& page) override
    {
        if (fails_)
            return false;
        documents_[index_].town = town;
        documents_[index_].pages.push_back(page);
        return true;
    }
    bool paintPage(const PagePixels& pixels, QSize town, const PrintPage& page) override
    {
        if (fails_)
            return false;
        documents_[index_].pixels = pixels;
        documents_[index_].townSize = town;
        documents_[index_].pages.push_back(page);
        return true;
    }
    bool end() override
    {
        documents_[index_].ended = true;
        return true;
    }
    void abort() override { documents_[index_].aborted = true; }

private:
    std::vector<RecordedDocument>& documents_;
    size_t index_;
    bool fails_;
};

} // namespace

std::unique_ptr<PrintDocument> ScriptedPlatform::beginDocument(QPrinter& printer)
{
    if (realDocuments)
        return beginPrinterDocument(printer);
    const bool fails = int(documents.size()) == failingDocument;
    return std::make_unique<RecordingDocument>(documents, fails);
}

namespace {

class ScriptedProgress : public Progress {
public:
    explicit ScriptedProgress(ScriptedPlatform& platform) : platform_(platform) {}
    bool advance(int done) override
    {
        platform_.progressReports.push_back(done);
        return platform_.cancelProgressAt < 0 || done < platform_.cancelProgressAt;
    }

private:
    ScriptedPlatform& platform_;
};

} // namespace

std::unique_ptr<Progress> ScriptedPlatform::startProgress(QWidget*, const QString& text, int steps, bool cancellable)
{
    progressTexts << text;
    progressSteps.push_back(steps);
    progressCancellable.push_back(cancellable);
    return std::make_unique<ScriptedProgress>(*this);
}

std::unique_ptr<Progress> ScriptedPlatform::startBackgroundProgress(QWidget* parent, const QString& text, int steps,
                                                                    bool cancellable)
{
    ++backgroundProgress;
    return startProgress(parent, text, steps, cancellable);
}

int ScriptedPlatform::runModal(QDialog& dialog)
{
    ++modalRuns;
    if (modalAnswers.empty())
        return QDialog::Rejected;
    auto answer = std::move(modalAnswers.front());
    modalAnswers.pop_front();
    return answer(dialog);
}

bool ScriptedPlatform::chooseFromList(QWidget*, const QString& title, const QString&, const QStringList& entries,
                                      int& chosen)
{
    listTitles << title;
    listsShown.push_back(entries);
    if (listAnswers.empty())
        return false;
    const int answer = listAnswers.front()(entries);
    listAnswers.pop_front();
    if (answer < 0 || answer >= entries.size())
        return false;
    chosen = answer;
    return true;
}

void ScriptedPlatform::openUrl(const QUrl& url) { openedUrls.push_back(url); }
void ScriptedPlatform::setClipboardImage(const QImage& image) { clipboard.push_back(image); }

void ScriptedPlatform::chooseFile(const QString& path)
{
    dialogAnswers.push_back([path](CommonDialog& dialog) {
        if (path.isEmpty())
            return false;
        dialog.FileName = withDefaultExtension(path, dialog.DefaultExt);
        return true;
    });
}

ScopedScriptedPlatform::ScopedScriptedPlatform()
{
    auto scripted = std::make_unique<ScriptedPlatform>();
    platform_ = scripted.get();
    previous_ = installPlatform(std::move(scripted));
}

ScopedScriptedPlatform::~ScopedScriptedPlatform()
{
    installPlatform(std::move(previous_));
}

} // namespace burgolan::test
