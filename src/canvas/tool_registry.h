#pragma once
// The tools the pointer can work with, each registered once with the menu item that chooses
// it. The registry owns the items' group and keeps at most one checked: checking an item
// unchecks the others and switches to its tool; unchecking it (or closing a tool's window,
// which unchecks it) goes back to the default tool. Switching deactivates the tool that was in
// use, then activates the new one. (The group is not Qt's exclusive kind, whose items show a
// dot: the items keep their check marks.)
#include <QObject>

#include <vector>

class QAction;
class QActionGroup;

namespace burgolan {

class Tool;
class ToolRouter;

class ToolRegistry : public QObject {
    Q_OBJECT
public:
    ToolRegistry(ToolRouter& router, QObject* parent);

    // The tool in use while no registered item is checked, and its right-button tool.
    void setDefaultTool(Tool* tool, Tool* rightButton = nullptr);
    // `action` becomes checkable and joins the group; checking it chooses `tool`.
    void registerTool(Tool* tool, QAction* action);

    Tool* current() const { return current_; }
    QActionGroup* group() const { return group_; }

signals:
    // Another tool is in use (it is activated already): `action` chose it, or none for the
    // default tool.
    void toolChanged(QAction* action);

private:
    struct Entry {
        Tool* tool;
        QAction* action;
    };
    void switchTo(Tool* tool);
    void followCheck(const Entry& entry, bool checked);

    ToolRouter& router_;
    QActionGroup* group_;
    std::vector<Entry> entries_;
    Tool* default_ = nullptr;
    Tool* defaultRightButton_ = nullptr;
    Tool* current_ = nullptr;
    bool unchecking_ = false; // the registry is unchecking the other items
};

} // namespace burgolan
