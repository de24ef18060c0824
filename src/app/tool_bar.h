#pragma once
// The tool bar (toolBar): a button for every tool, one of them checked, in step with the Tools
// menu's checks both ways. Building mode, the tool in use while no menu item is checked, has a
// button of its own; the label commands follow as plain buttons, since a label is placed once
// and the tool in use stays. Each button does what its menu item does, and its tip gives the
// item's name and key.
#include <QToolBar>

#include <map>

class QAction;
class QActionGroup;

namespace burgolan {

class ToolRegistry;

class ToolBar : public QToolBar {
    Q_OBJECT
public:
    // The registry's items become the tool buttons, in their order; `commands` are added after
    // them as plain buttons.
    ToolBar(ToolRegistry& tools, std::initializer_list<QAction*> commands, QWidget* parent);

    // The button standing for `menuItem`; building mode's for none.
    QAction* buttonFor(const QAction* menuItem) const;

private:
    QAction* addButton(const QString& icon, const QString& name, const QString& key);
    // The registry's item checked now; none while building mode is in use.
    QAction* checkedItem() const;
    // Checks the button of the tool now in use (none: building mode).
    void follow(const QAction* menuItem);

    ToolRegistry& tools_;
    QActionGroup* group_;
    QAction* building_ = nullptr;
    std::map<const QAction*, QAction*> buttons_; // menu item -> its button
};

// A button's tip: the item's name as the menu shows it without the marks, and its key.
QString toolButtonTip(const QString& menuCaption, const QString& key);

} // namespace burgolan
