// vCard files: the reader on arbitrary bytes, then the import. Checks that cards come in the order
// of their lines, that contacts come unticked, that every person taken could have come from the
// add-person dialog, and that the list saved and opened again is the same list (ListFuzzChecks.h).

#include "ListFuzzChecks.h"
#include "persons/VCardReader.h"

#include <cstdint>

using namespace numiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DateFormat format{DateOrder::DayMonthYear, "."};

    VCardReader reader(bytes);
    VCard card;
    int lastLine = 0;
    while (reader.next(card)) {
        if (card.line <= lastLine)
            fuzz::fail("card lines do not grow");
        if (reader.position() > bytes.size())
            fuzz::fail("reading beyond the end");
        if (card.name != card.name.trimmed())
            fuzz::fail("name not trimmed", card.name);
        lastLine = card.line;
    }

    const ListFileImport result = importListData(bytes, ListFileKind::VCard, format, 2025);
    fuzz::checkImport(result, format, 2025, true);
    return 0;
}
