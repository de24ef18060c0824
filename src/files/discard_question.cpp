/*
 * Asks before unsaved changes are lost; the || skips the question when the document is unchanged.
 */
#include "files/discard_question.h"

#include "platform/platform.h"
#include "town/town_document.h"

#include <QString>

namespace burgolan {

bool mayDiscardChanges(const TownDocument& document, QWidget* parent, const QString& secondLine,
                       const QString& title)
{
    return !document.isChanged()
        || platform().question(parent, QStringLiteral("Changes have been made.\r\n") + secondLine, title);
}

} // namespace burgolan
