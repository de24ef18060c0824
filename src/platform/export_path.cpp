#include "platform/export_path.h"

#include "platform/platform.h"

#include <QFileInfo>

namespace burgolan {

std::optional<QString> askExportPath(const QString& townFileName, CommonDialog& dialog, const QString& title,
                                     const QString& extension, const QString& filter, QWidget* parent)
{
    const QFileInfo townFile(townFileName);
    const bool hasFile = !townFileName.isEmpty();
    dialog.InitDir = hasFile ? townFile.absolutePath() : QString();
    dialog.FileName = (hasFile ? townFile.completeBaseName() : QStringLiteral("Town")) + QLatin1Char('.') + extension;
    dialog.DialogTitle = title;
    dialog.DefaultExt = extension;
    dialog.Filter = filter;
    dialog.FilterIndex = 1;
    dialog.Flags = 0;
    dialog.CancelError = true;
    if (!platform().showSave(parent, dialog) || dialog.FileName.isEmpty())
        return std::nullopt;
    return QFileInfo(withDefaultExtension(dialog.FileName, dialog.DefaultExt)).absoluteFilePath();
}

} // namespace burgolan
