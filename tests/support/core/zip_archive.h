#pragma once
// Writes a whole zip archive of the members given, in their order (the first stored, the rest
// deflated), with the town file's own zip writer: OpenRaster files as other programs write them.
#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace burgolan::testing {

using ZipMembers = std::vector<std::pair<QString, QByteArray>>;

bool writeZip(const QString& path, const ZipMembers& members);

} // namespace burgolan::testing
