// Fuzz target: any bytes as a recovery journal left in its folder, read and brought back the way
// the program offers it at start-up: over a blank town of the size its header says (its base
// picture is not looked for), every entry replayed into a town document. What is read must hang
// together, the replayed town's picture must be what its items draw, and undoing and redoing the
// whole history replayed must keep it so.
#include "core/files/bmp/town_image.h"
#include "town/journal/journal_recovery.h"
#include "town/journal/town_journal.h"
#include "town/town_document.h"
#include "gui_application.h"
#include "town_items_checks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using namespace burgolan;
using namespace burgolan::fuzz;
using namespace burgolan::journal;

namespace {

void checkReading(const JournalReading& reading, qint64 bytes)
{
    if (!reading.header) {
        check(!reading.problem.isEmpty() && reading.entries.empty() && !reading.snapshot);
        return;
    }
    check(reading.startBytes <= reading.goodBytes && reading.goodBytes <= bytes);
    // Recovery goes on writing from the end of the last entry replayed.
    check(reading.entryEnds.size() == reading.entries.size());
    for (std::size_t k = 0; k < reading.entryEnds.size(); ++k)
        check(reading.entryEnds[k] > (k == 0 ? reading.startBytes : reading.entryEnds[k - 1])
              && reading.entryEnds[k] <= reading.goodBytes);
}

void checkDocument(const TownDocument& document)
{
    checkItemsDrawTown(document.image(), document.items());
}

void replay(const JournalReading& reading)
{
    const JournalBase& base = reading.header->base;
    if (!fuzzTownSize(base.size))
        return;
    // A base of one colour is made again as findBase() makes it; a lost picture is a white town.
    const std::optional<QRgb> colour = base.colour ? base.colour : std::optional<QRgb>(qRgb(255, 255, 255));
    std::optional<QImage> blank = createTownImage(base.size.width(), base.size.height(), *colour);
    check(blank.has_value());
    TownDocument document;
    QString error;
    std::size_t replayed = 0;
    const bool whole = replayJournal(document, std::move(*blank), colour, reading, error, replayed);
    check(whole ? replayed == reading.entries.size() && error.isEmpty() : replayed < reading.entries.size() && !error.isEmpty());
    check(document.size() == base.size);
    checkDocument(document);

    int undone = 0;
    while (document.canUndo()) {
        document.undo();
        ++undone;
    }
    checkDocument(document);
    for (int k = 0; k < undone; ++k) {
        check(document.canRedo());
        document.redo();
    }
    checkDocument(document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    makeGuiApplication();
    static QTemporaryDir folder;
    {
        QFile file(QDir(folder.path()).filePath(QLatin1String(kJournalFile)));
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    const JournalReading reading = readJournal(folder.path());
    checkReading(reading, qint64(size));
    if (reading.header)
        replay(reading);
    return 0;
}
