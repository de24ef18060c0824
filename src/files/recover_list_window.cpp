#include "files/recover_list_window.h"

#include "platform/look.h"
#include "platform/screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace burgolan {

namespace {

enum Column { AnswerColumn, TownColumn };

QString answerText(RecoverListWindow::Answer answer)
{
    return answer == RecoverListWindow::Answer::Discard ? QStringLiteral("Discard") : QStringLiteral("Later");
}

} // namespace

RecoverListWindow::RecoverListWindow(std::vector<Town> towns, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      list_(std::move(towns)), answers_(list_.size(), Answer::Later)
{
    setObjectName(QStringLiteral("frmRecoverList"));
    setWindowTitle(QStringLiteral("Recover Town"));
    paintDialogBackground(*this);

    auto* intro = new QLabel(QStringLiteral("Burgolan did not close properly last time, and left %1 towns unsaved. Only one "
                                            "can be recovered into the window: Recover brings back the selected town and "
                                            "closes this list, and the others are kept for the next start unless you "
                                            "discard them.")
                                 .arg(list_.size()),
                             this);
    intro->setObjectName(QStringLiteral("Intro"));
    intro->setWordWrap(true);

    towns_ = new QTreeWidget(this);
    towns_->setObjectName(QStringLiteral("Towns"));
    towns_->setToolTip(QStringLiteral("The towns left unsaved, the latest first; select one to see what it is"));
    towns_->setHeaderLabels({QStringLiteral("Answer"), QStringLiteral("Town")});
    towns_->setRootIsDecorated(false);
    towns_->setUniformRowHeights(true);
    towns_->setSelectionMode(QAbstractItemView::SingleSelection);
    towns_->header()->setSectionResizeMode(AnswerColumn, QHeaderView::ResizeToContents);
    towns_->header()->setStretchLastSection(true);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(list_.size()));
    for (const Town& town : list_)
        rows.push_back(new QTreeWidgetItem(QStringList{answerText(Answer::Later), town.summary}));
    towns_->addTopLevelItems(rows);
    towns_->setMinimumSize(560, 160);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setWordWrap(true);
    message_->setMinimumWidth(560);
    message_->setMinimumHeight(message_->fontMetrics().lineSpacing() * 5);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const auto button = [this](const QString& caption, const char* name, const QString& tip) {
        auto* pushed = new QPushButton(caption, this);
        pushed->setObjectName(QLatin1String(name));
        pushed->setToolTip(tip);
        pushed->setAutoDefault(false);
        return pushed;
    };
    recover_ = button(QStringLiteral("&Recover"), "Recover",
                      QStringLiteral("Bring the selected town back as it was, unsaved, with its undo history, and "
                                     "close this list"));
    later_ = button(QStringLiteral("&Later"), "Later", QStringLiteral("Keep the selected town and ask again at the next start"));
    discard_ = button(QStringLiteral("&Discard"), "Discard",
                      QStringLiteral("Mark the selected town to be thrown away when the list closes"));
    laterForAll_ = button(QStringLiteral("Later for &All"), "LaterForAll",
                          QStringLiteral("Keep every town and ask again at the next start"));
    discardAll_ = button(QStringLiteral("Discard A&ll"), "DiscardAll", QStringLiteral("Throw every town in the list away"));
    done_ = button(QStringLiteral("D&one"), "Done",
                   QStringLiteral("Throw away the towns marked Discard and keep the others for the next start"));
    done_->setDefault(true);

    connect(recover_, &QPushButton::clicked, this, [this] {
        if (current() >= 0 && list_[std::size_t(current())].canRecover)
            done(Recover);
    });
    connect(later_, &QPushButton::clicked, this, [this] { answerCurrent(Answer::Later); });
    connect(discard_, &QPushButton::clicked, this, [this] { answerCurrent(Answer::Discard); });
    connect(laterForAll_, &QPushButton::clicked, this, [this] { done(LaterForAll); });
    connect(discardAll_, &QPushButton::clicked, this, [this] { done(DiscardAll); });
    connect(done_, &QPushButton::clicked, this, [this] { done(Done); });
    connect(towns_, &QTreeWidget::currentItemChanged, this, &RecoverListWindow::selectionChanged);

    auto* oneTown = new QHBoxLayout;
    for (QPushButton* pushed : {recover_, later_, discard_})
        oneTown->addWidget(pushed);
    oneTown->addStretch();
    auto* allTowns = new QHBoxLayout;
    allTowns->addStretch();
    for (QPushButton* pushed : {laterForAll_, discardAll_, done_})
        allTowns->addWidget(pushed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(towns_, 1);
    layout->addWidget(message_);
    layout->addLayout(oneTown);
    layout->addLayout(allTowns);
    // Closing the window is Later for every town: nothing is lost.
    connect(this, &QDialog::rejected, this, [this] { setResult(LaterForAll); });

    if (!list_.empty())
        towns_->setCurrentItem(towns_->topLevelItem(0));
    selectionChanged();
    adjustSize(); // centred at the size it opens at
    centreOnScreen(*this);
}

int RecoverListWindow::current() const
{
    QTreeWidgetItem* item = towns_->currentItem();
    return item ? towns_->indexOfTopLevelItem(item) : -1;
}

void RecoverListWindow::selectionChanged()
{
    const int row = current();
    const bool any = row >= 0;
    message_->setText(any ? list_[std::size_t(row)].text : QString());
    recover_->setEnabled(any && list_[std::size_t(row)].canRecover);
    later_->setEnabled(any);
    discard_->setEnabled(any);
}

void RecoverListWindow::answerCurrent(Answer answer)
{
    const int row = current();
    if (row < 0)
        return;
    answers_[std::size_t(row)] = answer;
    towns_->topLevelItem(row)->setText(AnswerColumn, answerText(answer));
    // On to the next town, so that a run of answers needs no selecting in between.
    if (row + 1 < towns_->topLevelItemCount())
        towns_->setCurrentItem(towns_->topLevelItem(row + 1));
}

} // namespace burgolan
