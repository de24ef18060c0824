#include "palette/find_building_box.h"

#include "palette/building_palette.h"
#include "palette/find_building.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace burgolan {

FindBuildingBox::FindBuildingBox(const BuildingPalette& palette, QWidget* parent)
    : QDialog(parent)
    , palette_(palette)
    , search_(new QLineEdit(this))
    , matches_(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmFindBuilding"));
    setWindowTitle(tr("Find Building"));
    search_->setObjectName(QStringLiteral("SearchText"));
    search_->setPlaceholderText(tr("Part of a building's name"));
    matches_->setObjectName(QStringLiteral("Matches"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(matches_);
    resize(260, 320);
    connect(search_, &QLineEdit::textChanged, this, [this] { showMatches(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { choose(std::max(0, matches_->currentRow())); });
    connect(matches_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(matches_->row(item)); });
    connect(matches_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { choose(matches_->row(item)); });
}

void FindBuildingBox::keyPressEvent(QKeyEvent* event)
{
    // The arrows move through the matches while the text keeps the focus.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        matches_->setCurrentRow(std::clamp(matches_->currentRow() + step, 0, std::max(0, matches_->count() - 1)));
        return;
    }
    QDialog::keyPressEvent(event);
}

void FindBuildingBox::open()
{
    showMatches();
    search_->selectAll();
    show();
    raise();
    activateWindow();
    search_->setFocus();
}

void FindBuildingBox::showMatches()
{
    matches_->clear();
    for (const int index : entriesNamed(palette_, search_->text())) {
        auto* item = new QListWidgetItem(palette_.entry(index).name, matches_);
        item->setData(Qt::UserRole, index);
    }
    matches_->setCurrentRow(0);
}

void FindBuildingBox::choose(int row)
{
    const QListWidgetItem* item = matches_->item(row);
    if (!item)
        return;
    hide();
    emit entryChosen(item->data(Qt::UserRole).toInt());
}

} // namespace burgolan
