#pragma once
// Everything modal that a user answers goes through this seam: message boxes, the common
// dialogs, modal windows, the shell and the clipboard. The Qt implementation is the default;
// tests install a scripted one so that no real modal dialog ever opens.
#include "platform/common_dialog.h"
#include "platform/print_document.h"
#include "platform/progress.h"

#include <QStringList>

#include <memory>

class QDialog;
class QImage;
class QPrinter;
class QUrl;
class QWidget;

namespace burgolan {

class Platform {
public:
    virtual ~Platform() = default;

    // OK button with the exclamation icon. `details`, when given, is the precise reason (a reader's
    // or writer's own words) shown below the text.
    virtual void warning(QWidget* parent, const QString& text, const QString& title,
                         const QString& details = QString()) = 0;
    // Yes/No with the question icon and No as the default button; true for Yes.
    virtual bool question(QWidget* parent, const QString& text, const QString& title) = 0;

    // Common dialogs: read the properties, write the choice back; false when cancelled.
    virtual bool showOpen(QWidget* parent, CommonDialog& dialog) = 0;
    virtual bool showSave(QWidget* parent, CommonDialog& dialog) = 0;
    virtual bool showFont(QWidget* parent, CommonDialog& dialog) = 0;
    virtual bool showColor(QWidget* parent, CommonDialog& dialog) = 0;
    // Flags 64: printer set-up into `printer`; otherwise the print dialog, Copies written back,
    // with `optionsTab` (still the caller's afterwards) as a tab of its own when given.
    virtual bool showPrinter(QWidget* parent, CommonDialog& dialog, QPrinter& printer,
                             QWidget* optionsTab = nullptr) = 0;
    // Starts a one-page document on `printer`; null when no document can be started.
    virtual std::unique_ptr<PrintDocument> beginDocument(QPrinter& printer) = 0;

    // A progress bar for a task of `steps` steps, shown once the task has taken a moment; with
    // a Cancel button unless the task cannot stop half way.
    virtual std::unique_ptr<Progress> startProgress(QWidget* parent, const QString& text, int steps,
                                                    bool cancellable = true) = 0;
    // The same for a task on another thread, watched by the event loop: advance only sets the
    // bar (the loop repaints it and takes Cancel meanwhile), called from a timer.
    virtual std::unique_ptr<Progress> startBackgroundProgress(QWidget* parent, const QString& text, int steps,
                                                              bool cancellable = true) = 0;

    // A choice among `entries` (shown in order) under `label`: `chosen` is the entry marked at
    // first and, when the user accepts, the one chosen. False when cancelled.
    virtual bool chooseFromList(QWidget* parent, const QString& title, const QString& label,
                                const QStringList& entries, int& chosen) = 0;

    // Runs a modal window to its end and returns its result code.
    virtual int runModal(QDialog& dialog) = 0;

    virtual void openUrl(const QUrl& url) = 0;
    virtual void setClipboardImage(const QImage& image) = 0;
};

Platform& platform();
// Replaces the platform (tests); returns the previous one.
std::unique_ptr<Platform> installPlatform(std::unique_ptr<Platform> replacement);

} // namespace burgolan
