#include "app/tool_bar.h"

#include "canvas/tool_registry.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>

namespace burgolan {

namespace {

// The picture of each menu item's button (resources/tool_<name>.png, drawn by artgen).
QString iconName(const QAction& menuItem)
{
    static const std::map<QString, QString> names{
        {QStringLiteral("mDrawing"), QStringLiteral("drawing")}, {QStringLiteral("mEraser"), QStringLiteral("eraser")},
        {QStringLiteral("mSelect"), QStringLiteral("select")},   {QStringLiteral("mPath"), QStringLiteral("path")},
        {QStringLiteral("mText"), QStringLiteral("text")},       {QStringLiteral("mTextOnPath"), QStringLiteral("text_on_path")},
    };
    const auto found = names.find(menuItem.objectName());
    return found != names.end() ? found->second : QString();
}

QIcon toolIcon(const QString& name)
{
    QIcon icon;
    if (name.isEmpty())
        return icon;
    icon.addFile(QStringLiteral(":/tool_%1.png").arg(name), QSize(24, 24));
    icon.addFile(QStringLiteral(":/tool_%1@2x.png").arg(name), QSize(48, 48));
    return icon;
}

QString keyText(const QAction& action)
{
    return action.shortcut().toString(QKeySequence::NativeText);
}

} // namespace

QString toolButtonTip(const QString& menuCaption, const QString& key)
{
    QString name = menuCaption;
    name.remove(QLatin1Char('&')).remove(QStringLiteral("Toggle "));
    if (name.endsWith(QStringLiteral("...")))
        name.chop(3);
    return key.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, key);
}

ToolBar::ToolBar(ToolRegistry& tools, std::initializer_list<QAction*> commands, QWidget* parent)
    : QToolBar(tr("Tool Bar"), parent)
    , tools_(tools)
    , group_(new QActionGroup(this))
{
    setObjectName(QStringLiteral("toolBar"));
    setIconSize(QSize(24, 24));
    // It stays where the window grows for it.
    setMovable(false);
    setFloatable(false);
    toggleViewAction()->setVisible(false);
    group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);

    building_ = addButton(QStringLiteral("building"), tr("Building Mode"), {});
    building_->setObjectName(QStringLiteral("tbBuildingMode"));
    building_->setStatusTip(tr("Stamp and scatter the current building, the tool Burgolan starts with"));
    connect(building_, &QAction::triggered, this, [this] {
        // Unchecking the tool in use goes back to building mode, as in the menu.
        if (QAction* item = checkedItem())
            item->trigger();
        follow(checkedItem());
    });
    for (QAction* item : tools_.group()->actions()) {
        QAction* button = addButton(iconName(*item), item->text(), keyText(*item));
        button->setObjectName(QStringLiteral("tb") + item->objectName().mid(1));
        button->setStatusTip(item->statusTip());
        buttons_[item] = button;
        connect(button, &QAction::triggered, item, [this, item] {
            if (!item->isChecked())
                item->trigger();
            // A menu item that refused (disabled) leaves the check where the tool is.
            follow(checkedItem());
        });
    }
    connect(&tools_, &ToolRegistry::toolChanged, this, &ToolBar::follow);
    follow(checkedItem());

    addSeparator();
    for (QAction* command : commands) {
        QAction* button = addAction(toolIcon(iconName(*command)), toolButtonTip(command->text(), {}));
        button->setObjectName(QStringLiteral("tb") + command->objectName().mid(1));
        button->setToolTip(toolButtonTip(command->text(), keyText(*command)));
        button->setStatusTip(command->statusTip());
        button->setEnabled(command->isEnabled());
        connect(command, &QAction::enabledChanged, button, &QAction::setEnabled);
        connect(button, &QAction::triggered, command, &QAction::trigger);
        buttons_[command] = button;
    }
}

QAction* ToolBar::addButton(const QString& icon, const QString& name, const QString& key)
{
    QAction* button = addAction(toolIcon(icon), toolButtonTip(name, {}));
    button->setToolTip(toolButtonTip(name, key));
    button->setCheckable(true);
    group_->addAction(button);
    return button;
}

QAction* ToolBar::buttonFor(const QAction* menuItem) const
{
    if (!menuItem)
        return building_;
    const auto found = buttons_.find(menuItem);
    return found != buttons_.end() ? found->second : nullptr;
}

QAction* ToolBar::checkedItem() const
{
    for (QAction* item : tools_.group()->actions())
        if (item->isChecked())
            return item;
    return nullptr;
}

void ToolBar::follow(const QAction* menuItem)
{
    if (QAction* button = buttonFor(menuItem))
        button->setChecked(true);
}

} // namespace burgolan
