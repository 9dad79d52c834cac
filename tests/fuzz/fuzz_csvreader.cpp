// CSV list files: the reader on arbitrary bytes (any encoding, separator and quoting), then the
// import under a date format chosen by the first byte. Checks the records' line numbers, that every
// person taken could have come from the add-person dialog, and that the list saved and opened again
// is the same list (ListFuzzChecks.h).
//
// Input: byte 0 chooses the date format (value % 3) and whether the names of a small list are taken
// already (value & 4); the rest is the file.

#include "ListFuzzChecks.h"
#include "persons/CsvReader.h"
#include "persons/TextDecoding.h"

#include <array>
#include <cstdint>

using namespace numiva;

namespace {

const std::array<DateFormat, 3> kFormats{DateFormat{DateOrder::DayMonthYear, "."}, DateFormat{DateOrder::MonthDayYear, "/"},
                                         DateFormat{DateOrder::YearMonthDay, "-"}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const DateFormat& format = kFormats[data[0] % 3];
    const QStringList taken = (data[0] & 4) ? QStringList{QStringLiteral("Иван"), QStringLiteral("Пётр")} : QStringList{};
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const DecodedText decoded = decodeListText(bytes);
    CsvReader reader(decoded.text);
    CsvRecord record;
    int lastLine = 0;
    qsizetype lastPosition = 0;
    while (reader.next(record)) {
        if (record.line <= lastLine)
            fuzz::fail("record lines do not grow");
        if (reader.position() <= lastPosition || reader.position() > decoded.text.size())
            fuzz::fail("reading does not move on");
        if ((record.tooLong || record.tooManyFields) != record.fields.isEmpty())
            fuzz::fail("fields of a record too long, or none of another");
        qsizetype length = 0;
        for (const QString& field : record.fields)
            length += field.size();
        if (length > CsvReader::kMaxRecordLength)
            fuzz::fail("record longer than the limit");
        lastLine = record.line;
        lastPosition = reader.position();
    }

    const ListFileImport result = importListData(bytes, ListFileKind::Csv, format, 2025, taken);
    fuzz::checkImport(result, format, 2025, false);
    return 0;
}
