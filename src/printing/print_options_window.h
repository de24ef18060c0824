#pragma once
// The Print Options: how the town goes onto paper (Natural size, Fit to page, a scale on one page,
// or a poster of many pages), the poster's overlap, turning, and the PDF's page size; with the
// number of pages the choice takes. The same panel is the window frmPrintOptions (File > Print
// Options...) and a tab of the print dialog.
#include "core/print/print_options.h"

#include <QDialog>
#include <QPageLayout>
#include <QSize>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace burgolan {

// What the page counts depend on besides the options.
struct PrintContext {
    QSize town;
    QPageLayout printerPage;
    int printerDpi = 1200;
    double naturalDpi = 96; // the screen's pixels per inch
    int gridCell = 0;       // the town's grid cell in pixels; 0 without a grid
};

class PrintOptionsPanel : public QWidget {
    Q_OBJECT
public:
    PrintOptionsPanel(const PrintOptions& options, const PrintContext& context, QWidget* parent = nullptr);

    // The choice as the controls stand.
    PrintOptions options() const;
    // Pages the choice takes on the printer's page and on the PDF's.
    int printedPages() const;
    int pdfPages() const;

signals:
    void optionsChanged();

private:
    void refresh();

    PrintContext context_;
    QButtonGroup* modes_ = nullptr;
    QDoubleSpinBox* pixelsPerUnit_ = nullptr;
    QComboBox* unit_ = nullptr;
    QCheckBox* gridCell_ = nullptr;
    QSpinBox* overlap_ = nullptr;
    QCheckBox* turn_ = nullptr;
    QComboBox* pdfPage_ = nullptr;
    QComboBox* pdfOrientation_ = nullptr;
    QLabel* printedPages_ = nullptr;
    QLabel* pdfPages_ = nullptr;
};

// frmPrintOptions: the panel with OK and Cancel.
class PrintOptionsWindow : public QDialog {
    Q_OBJECT
public:
    PrintOptionsWindow(const PrintOptions& options, const PrintContext& context, QWidget* parent = nullptr);
    PrintOptionsPanel* panel() const { return panel_; }

private:
    PrintOptionsPanel* panel_ = nullptr;
};

} // namespace burgolan
