#pragma once
// The drawing a journal's replay asks for, counted before any of it is done: the items as they
// stood, every item a step adds or changes, what a removal or a move draws again, and each undo
// and redo drawing its step again. A journal whose items ask for more than a town of its size
// may hold, or whose replay would ask for more than a minute of drawing (or the town's bound,
// where that is more), or that lays a grid over a town of another size, is replayed only as far
// as the entry before.
#include "town/journal/journal_recovery.h"

#include <QSize>
#include <QString>

#include <optional>

namespace burgolan::journal {

// How many of the reading's entries can be replayed on a town of `town`; where that is fewer
// than all, `why` says what the next one asks for. nullopt when the items it begins with ask for
// too much already.
std::optional<std::size_t> entriesWithinWork(const JournalReading& reading, QSize town, QString& why);

// Leaves out the entries past those entriesWithinWork() allows, as a damaged end is left out;
// a journal whose first items ask for too much cannot be recovered, and says why.
void leaveOutPastWork(JournalReading& reading);

} // namespace burgolan::journal
