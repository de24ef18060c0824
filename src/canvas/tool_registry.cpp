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
    // At most one item checked, and none is allowed: that is the default tool.
    group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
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
    entries_.push_back({tool, action});
    // toggled, not triggered: a window that unchecks its item ends its tool too.
    connect(action, &QAction::toggled, this, &ToolRegistry::followChecks);
}

void ToolRegistry::followChecks()
{
    Tool* chosen = default_;
    for (const Entry& entry : entries_) {
        if (entry.action->isChecked())
            chosen = entry.tool;
    }
    switchTo(chosen);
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
}

} // namespace burgolan
