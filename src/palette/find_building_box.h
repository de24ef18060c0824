#pragma once
// Find Building: a search box over a list of its own, the entries whose names hold what is typed.
// Enter or a click on a match chooses it (entryChosen), and the box closes; Escape closes it
// choosing nothing. The palette itself never hides or moves an entry for it.
#include <QDialog>

class QLineEdit;
class QListWidget;

namespace burgolan {

class BuildingPalette;

class FindBuildingBox : public QDialog {
    Q_OBJECT
public:
    FindBuildingBox(const BuildingPalette& palette, QWidget* parent);

    QLineEdit* SearchText() const { return search_; }
    QListWidget* Matches() const { return matches_; }
    // Shows the box afresh: the text kept from the last time, selected, and its matches.
    void open();

signals:
    void entryChosen(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showMatches();
    void choose(int row);

    const BuildingPalette& palette_;
    QLineEdit* search_;
    QListWidget* matches_;
};

} // namespace burgolan
