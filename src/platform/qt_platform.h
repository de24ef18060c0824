#pragma once
#include "platform/platform.h"

namespace burgolan {

// The real dialogs, message boxes, shell and clipboard of Qt.
class QtPlatform : public Platform {
public:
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
    std::unique_ptr<Progress> startBackgroundProgress(QWidget* parent, const QString& text, int steps,
                                                      bool cancellable = true) override;
    bool chooseFromList(QWidget* parent, const QString& title, const QString& label, const QStringList& entries,
                        int& chosen) override;
    int runModal(QDialog& dialog) override;
    void openUrl(const QUrl& url) override;
    void setClipboardImage(const QImage& image) override;
};

} // namespace burgolan
