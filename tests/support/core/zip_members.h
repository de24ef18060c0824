#pragma once
// Reads and changes single members of a zip archive with libzip, as another program might, for
// tests of Burgolan's own town files.
#include <QByteArray>
#include <QString>

namespace burgolan::testing {

// The member's bytes as stored, or empty when it cannot be read. `method` gets its compression
// (libzip's ZIP_CM_*), `index` its place in the archive.
QByteArray memberBytes(const QString& path, const char* name, int* method = nullptr, qint64* index = nullptr);

// Replaces (or with a null `bytes`, deletes) one member.
bool changeMember(const QString& path, const char* name, const QByteArray& bytes);

// Deletes every member whose name begins with `prefix`; how many, or -1 when it cannot.
int dropMembersUnder(const QString& path, const char* prefix);

} // namespace burgolan::testing
