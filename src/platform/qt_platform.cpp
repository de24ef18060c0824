#include "platform/qt_platform.h"

#include "platform/font_dialog_fit.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace burgolan {

void QtPlatform::warning(QWidget* parent, const QString& text, const QString& title, const QString& details)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    // Messages carry names from files and lists: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    // The informative text has no format of its own: given as escaped rich text, it shows as written.
    if (!details.isEmpty())
        box.setInformativeText(Qt::convertFromPlainText(details, Qt::WhiteSpaceNormal));
    box.exec();
}

bool QtPlatform::question(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

namespace {

bool runFileDialog(QWidget* parent, CommonDialog& dialog, QFileDialog::AcceptMode mode)
{
    QFileDialog files(parent, dialog.DialogTitle, dialog.InitDir, qtNameFilters(dialog.Filter));
    const QStringList nameFilters = files.nameFilters();
    if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= nameFilters.size())
        files.selectNameFilter(nameFilters[dialog.FilterIndex - 1]);
    files.setAcceptMode(mode);
    files.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    // The save command replaces an existing file of the chosen name without a question.
    files.setOption(QFileDialog::DontConfirmOverwrite, true);
    files.setDefaultSuffix(dialog.DefaultExt);
    if (!dialog.FileName.isEmpty())
        files.selectFile(dialog.FileName);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty())
        return false;
    dialog.FilterIndex = int(nameFilters.indexOf(files.selectedNameFilter())) + 1;
    dialog.FileName = withDefaultExtension(QFileInfo(files.selectedFiles().first()).absoluteFilePath(),
                                           dialog.DefaultExt);
    return true;
}

} // namespace

bool QtPlatform::showOpen(QWidget* parent, CommonDialog& dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptOpen);
}

bool QtPlatform::showSave(QWidget* parent, CommonDialog& dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptSave);
}

bool QtPlatform::showFont(QWidget* parent, CommonDialog& dialog)
{
    const QFont shown = fontToShow(dialog);
    QFontDialog fonts(shown, parent);
    fonts.setOption(QFontDialog::DontUseNativeDialog, true);
    // Flags 1: screen fonts and no effects group; strikethrough and underline pass through.
    if (dialog.Flags & 1) {
        for (auto* group : fonts.findChildren<QGroupBox*>())
            group->hide();
    }
    if (fonts.exec() != QDialog::Accepted)
        return false;
    takeFontChoice(dialog, shown, fonts.selectedFont());
    return true;
}

bool QtPlatform::showColor(QWidget* parent, CommonDialog& dialog)
{
    QColorDialog colours(dialog.Color, parent);
    if (colours.exec() != QDialog::Accepted)
        return false;
    dialog.Color = colours.selectedColor();
    return true;
}

namespace {

// Qt's print dialog on Linux keeps its tabs folded away behind "Options >>": a tab of our own
// opens unfolded and chosen, so nobody prints without seeing it.
void showOptionsTab(QPrintDialog& print, QWidget& tab)
{
    for (QWidget* above = tab.parentWidget(); above; above = above->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(above)) {
            tabs->setCurrentWidget(&tab);
            break;
        }
    }
    const QString unfold = QCoreApplication::translate("QPrintDialog", "&Options >>");
    for (QPushButton* button : print.findChildren<QPushButton*>()) {
        if (button->text() == unfold) {
            button->click();
            break;
        }
    }
}

} // namespace

bool QtPlatform::showPrinter(QWidget* parent, CommonDialog& dialog, QPrinter& printer, QWidget* optionsTab)
{
    if (dialog.Flags & 64) {
        QPageSetupDialog setup(&printer, parent);
        return setup.exec() == QDialog::Accepted;
    }
    QPrintDialog print(&printer, parent);
    // Flags 4: no Selection choice; &H100000: no print-to-file. On a machine without any
    // printer, printing to a PDF file is the only way to print, so it stays offered there.
    print.setOption(QAbstractPrintDialog::PrintSelection, !(dialog.Flags & 4));
    print.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.Flags & 0x100000)
        print.setOption(QAbstractPrintDialog::PrintToFile, QPrinterInfo::availablePrinters().isEmpty());
    printer.setCopyCount(std::max(1, dialog.Copies));
    if (optionsTab) {
        print.setOptionTabs({optionsTab});
        showOptionsTab(print, *optionsTab);
    }
    const bool accepted = print.exec() == QDialog::Accepted;
    // The tab goes back to its owner before the dialog, which deletes its children, is gone.
    if (optionsTab)
        optionsTab->setParent(nullptr);
    if (!accepted)
        return false;
    dialog.Copies = printer.copyCount();
    return true;
}

namespace {

class ProgressWindow : public Progress {
public:
    ProgressWindow(QWidget* parent, const QString& text, int steps, bool cancellable)
        : bar_(text, QStringLiteral("Cancel"), 0, steps, parent)
    {
        if (!cancellable)
            bar_.setCancelButton(nullptr);
        bar_.setObjectName(QStringLiteral("frmProgress"));
        bar_.setWindowTitle(QStringLiteral("Burgolan"));
        bar_.setWindowModality(Qt::WindowModal);
        bar_.setMinimumDuration(500);
        bar_.setAutoClose(false);
        bar_.setAutoReset(false);
        bar_.setValue(0);
    }

    bool advance(int done) override
    {
        // A window-modal bar takes the events itself once it shows; before that the other
        // windows still repaint.
        bar_.setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !bar_.wasCanceled();
    }

private:
    QProgressDialog bar_;
};

// The bar of a task on another thread. Not modal: a modal bar's setValue runs the event loop
// itself once it shows, which would deliver the task's end inside the timer that updates the
// bar; the caller keeps the user's input from its window instead (InputBlock). Owned through a
// guard, as the parent window may be torn down first.
class BackgroundProgressWindow : public Progress {
public:
    BackgroundProgressWindow(QWidget* parent, const QString& text, int steps, bool cancellable)
        : bar_(new QProgressDialog(text, QStringLiteral("Cancel"), 0, steps, parent))
    {
        if (!cancellable)
            bar_->setCancelButton(nullptr);
        bar_->setObjectName(QStringLiteral("frmProgress"));
        bar_->setWindowTitle(QStringLiteral("Burgolan"));
        // Short tasks end before it would show: no window flashes by.
        bar_->setMinimumDuration(400);
        bar_->setAutoClose(false);
        bar_->setAutoReset(false);
        bar_->setValue(0);
    }
    ~BackgroundProgressWindow() override { delete bar_.data(); }

    bool advance(int done) override
    {
        if (!bar_)
            return false;
        bar_->setValue(done);
        return !bar_->wasCanceled();
    }

private:
    QPointer<QProgressDialog> bar_;
};

} // namespace

std::unique_ptr<Progress> QtPlatform::startProgress(QWidget* parent, const QString& text, int steps,
                                                    bool cancellable)
{
    return std::make_unique<ProgressWindow>(parent, text, steps, cancellable);
}

std::unique_ptr<Progress> QtPlatform::startBackgroundProgress(QWidget* parent, const QString& text, int steps,
                                                              bool cancellable)
{
    return std::make_unique<BackgroundProgressWindow>(parent, text, steps, cancellable);
}

std::unique_ptr<PrintDocument> QtPlatform::beginDocument(QPrinter& printer)
{
    return beginPrinterDocument(printer);
}

bool QtPlatform::chooseFromList(QWidget* parent, const QString& title, const QString& label,
                                const QStringList& entries, int& chosen)
{
    bool accepted = false;
    const QString entry = QInputDialog::getItem(parent, title, label, entries, std::max(0, chosen), false, &accepted);
    if (!accepted || !entries.contains(entry))
        return false;
    chosen = int(entries.indexOf(entry));
    return true;
}

int QtPlatform::runModal(QDialog& dialog)
{
    return dialog.exec();
}

void QtPlatform::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void QtPlatform::setClipboardImage(const QImage& image)
{
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setImage(image);
}

} // namespace burgolan
