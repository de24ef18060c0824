#include "canvas/tool_registry.h"

#include "canvas/tool.h"
#include "canvas/tool_router.h"

#include <QAction>
#include <QActionGroup>

namespace burgolan {

ToolRegistry::ToolRegistry(ToolRouter& router, QObject* parent)
    : QObject(parent)
    , router_(router)
    , group_(new QActionGroup(this))
{
    group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
}

void ToolRegistry::setDefaultTool(Tool* tool, Tool* rightButton)
{
    default_ = tool;
    defaultRightButton_ = rightButton;
    if (!current_ || current_ == default_)
        switchTo(default_);
}

void ToolRegistry::registerTool(Tool* tool, QAction* action)
{
    action->setCheckable(true);
    group_->addAction(action);
    const Entry entry{tool, action};
    entries_.push_back(entry);
    // toggled, not triggered: a window that unchecks its item ends its tool too.
    connect(action, &QAction::toggled, this, [this, entry](bool checked) { followCheck(entry, checked); });
}

void ToolRegistry::followCheck(const Entry& entry, bool checked)
{
    if (unchecking_)
        return;
    if (!checked) {
        switchTo(default_);
        return;
    }
    unchecking_ = true;
    for (const Entry& other : entries_) {
        if (other.action != entry.action)
            other.action->setChecked(false);
    }
    unchecking_ = false;
    switchTo(entry.tool);
}

void ToolRegistry::switchTo(Tool* tool)
{
    if (tool == current_)
        return;
    Tool* previous = current_;
    current_ = tool;
    if (previous)
        previous->deactivate();
    router_.setActive(tool, tool == default_ ? defaultRightButton_ : nullptr);
    if (tool)
        tool->activate();
    emit switched();
}

} // namespace burgolan
