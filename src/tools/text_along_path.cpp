#include "tools/text_along_path.h"

#include "canvas/town_canvas.h"
#include "town/drawing_style.h"
#include "town/label_along_path.h"
#include "town/town_document.h"

namespace burgolan {

namespace {
const QString kStepName = QStringLiteral("Text Along Path");
}

TextAlongPath::TextAlongPath(const ToolContext& context, QObject* parent)
    : QObject(parent)
    , context_(context)
{
    // A path undone or deleted meanwhile leaves nothing to follow; another town has none of it.
    connect(&context.document, &TownDocument::historyChanged, this, [this] {
        if (waiting() && !followedPath())
            drop();
    });
    connect(&context.document, &TownDocument::townReplaced, this, [this] { drop(); });
}

void TextAlongPath::command(ItemId path)
{
    TextAlongAnswer asked = answer_;
    if (!askTextAlongPath(asked, context_.window)) {
        drop();
        return;
    }
    answer_ = asked;
    if (!waiting()) {
        emit aboutToWait();
        pointerBefore_ = context_.canvas.mousePointer();
    }
    path_ = path;
    // The pending label's pointer: a label is about to be placed.
    context_.canvas.setMousePointer(kIBeam);
}

void TextAlongPath::drop(bool givePointerBack)
{
    if (!waiting())
        return;
    path_ = 0;
    if (givePointerBack)
        context_.canvas.setMousePointer(pointerBefore_);
}

void TextAlongPath::press(const ToolEvent& event)
{
    if (event.button == Qt::LeftButton)
        place(event.town);
    drop();
}

bool TextAlongPath::keyPress(const ToolEvent& event)
{
    if (event.key != Qt::Key_Escape)
        return false;
    drop();
    return true;
}

QString TextAlongPath::stepName(const ToolEvent& event) const
{
    return waiting() && event.button == Qt::LeftButton ? kStepName : QString();
}

const PathItem* TextAlongPath::followedPath() const
{
    return std::get_if<PathItem>(context_.document.items().find(path_));
}

void TextAlongPath::place(QPointF near)
{
    TownDocument& document = context_.document;
    const PathItem* path = followedPath();
    if (!path)
        return;
    std::optional<LabelItem> label = labelAlongPath(document.size(), path_, *path, near, answer_.text, answer_.side,
                                                    answer_.distance, context_.style.text, context_.style.ForeColor);
    if (label)
        document.addItem(std::move(*label), kStepName);
}

} // namespace burgolan
