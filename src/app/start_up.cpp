#include "app/start_up.h"

#include <QLabel>

namespace burgolan {

void start_up()
{
    // Replaced by the real main window below in the same commit series.
    auto* label = new QLabel(QStringLiteral("Vessmor Software's Burgolan v1.0"));
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->show();
}

} // namespace burgolan
