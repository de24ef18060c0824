#include "app/edit_commands.h"

#include "canvas/canvas_overlay.h"
#include "town/town_document.h"

#include <QAction>

namespace burgolan {

namespace {

QString caption(const QString& verb, const QString& step)
{
    return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
}

} // namespace

void installEditCommands(TownDocument& document, QAction& undo, QAction& redo, CanvasOverlay& overlay)
{
    auto refresh = [&document, &undo, &redo] {
        undo.setEnabled(document.canUndo());
        undo.setText(caption(QStringLiteral("&Undo"), document.canUndo() ? document.undoText() : QString()));
        redo.setEnabled(document.canRedo());
        redo.setText(caption(QStringLiteral("&Redo"), document.canRedo() ? document.redoText() : QString()));
    };
    QObject::connect(&document, &TownDocument::historyChanged, &undo, refresh);
    QObject::connect(&undo, &QAction::triggered, &document, [&document, &overlay] {
        overlay.clear();
        document.undo();
    });
    QObject::connect(&redo, &QAction::triggered, &document, [&document, &overlay] {
        overlay.clear();
        document.redo();
    });
    refresh();
}

} // namespace burgolan
