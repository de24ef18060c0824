#pragma once
// The Print Options: how the town goes onto paper (Natural size, Fit to page, a scale on one page,
// or a poster of many pages), the poster's overlap and blank sheets, turning, the game master's
// layers and the grid, and the PDF's page size; with the number of pages the choice takes. The same panel is the window frmPrintOptions (File > Print
// Options...) and a tab of the print dialog.
#include "core/print/page_layout.h"
#include "core/print/print_options.h"

#include <QDialog>
#include <QPageLayout>
#include <QSize>

#include <functional>
#include <map>
#include <tuple>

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
    // Whether a rectangle of the town prints blank, with or without the game master's layers;
    // empty when the town's pixels are not known (no sheet is then counted as skipped).
    std::function<bool(const QRect& part, bool gameMaster)> blank;
};

class PrintOptionsPanel : public QWidget {
    Q_OBJECT
public:
    PrintOptionsPanel(const PrintOptions& options, const PrintContext& context, QWidget* parent = nullptr);

    // The choice as the controls stand.
    PrintOptions options() const;
    // Pages the choice takes on the printer's page and on the PDF's, blank sheets left out.
    int printedPages() const;
    int pdfPages() const;

signals:
    void optionsChanged();

private:
    void refresh();
    // The sheets printed of `plan` with the choice.
    std::vector<int> sheets(const PagePlan& plan, const PrintOptions& chosen) const;

    PrintContext context_;
    // Blankness already looked at: rectangle and game master's layers.
    mutable std::map<std::tuple<int, int, int, int, bool>, bool> blankSeen_;
    QButtonGroup* modes_ = nullptr;
    QDoubleSpinBox* pixelsPerUnit_ = nullptr;
    QComboBox* unit_ = nullptr;
    QCheckBox* gridCell_ = nullptr;
    QSpinBox* overlap_ = nullptr;
    QCheckBox* turn_ = nullptr;
    QCheckBox* gameMaster_ = nullptr;
    QCheckBox* grid_ = nullptr;
    QCheckBox* skipBlank_ = nullptr;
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
