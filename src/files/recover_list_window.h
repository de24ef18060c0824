#pragma once
// frmRecoverList: two or more towns left unsaved by runs that did not end cleanly, in one list.
// Only one can be brought back into the window: Recover takes the selected one and closes the
// list; every other town is kept for the next start unless it was marked Discard. Later for All
// and Discard All answer for every town at once; Done keeps the unmarked ones and throws the
// marked ones away. Closing the window keeps them all: nothing is lost.
#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace burgolan {

class RecoverListWindow : public QDialog {
    Q_OBJECT
public:
    // The result codes.
    enum Choice { Recover = 1, LaterForAll = 2, DiscardAll = 3, Done = 4 };
    // What a town's row says will become of it, unless it is the one recovered.
    enum class Answer { Later, Discard };

    struct Town {
        QString summary; // one line: which town, its size, its changes
        QString text;    // everything said of it, shown while it is selected
        bool canRecover = false;
    };

    explicit RecoverListWindow(std::vector<Town> towns, QWidget* parent = nullptr);

    QTreeWidget* Towns() const { return towns_; }
    QLabel* Message() const { return message_; }
    QPushButton* RecoverButton() const { return recover_; }
    QPushButton* LaterButton() const { return later_; }
    QPushButton* DiscardButton() const { return discard_; }
    QPushButton* LaterForAllButton() const { return laterForAll_; }
    QPushButton* DiscardAllButton() const { return discardAll_; }
    QPushButton* DoneButton() const { return done_; }

    // The selected town's row (the one Recover takes), or -1.
    int current() const;
    Answer answer(int row) const { return answers_.at(std::size_t(row)); }

private:
    void selectionChanged();
    void answerCurrent(Answer answer);

    std::vector<Town> list_;
    std::vector<Answer> answers_;
    QTreeWidget* towns_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* recover_ = nullptr;
    QPushButton* later_ = nullptr;
    QPushButton* discard_ = nullptr;
    QPushButton* laterForAll_ = nullptr;
    QPushButton* discardAll_ = nullptr;
    QPushButton* done_ = nullptr;
};

} // namespace burgolan
