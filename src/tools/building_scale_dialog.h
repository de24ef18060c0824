#pragma once
// Building Scale...: asks for a building scale in percent.
#include <QDialog>

#include <optional>

class QSpinBox;

namespace burgolan {

class BuildingScaleDialog : public QDialog {
    Q_OBJECT
public:
    BuildingScaleDialog(int percent, QWidget* parent);
    QSpinBox* Percent() const { return percent_; }

private:
    QSpinBox* percent_;
};

// The scale typed into the window (through the platform's modal run), or nothing on Cancel.
std::optional<int> askBuildingScale(QWidget* parent, int percent);

} // namespace burgolan
