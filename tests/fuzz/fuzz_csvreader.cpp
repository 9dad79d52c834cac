// CSV list files: the reader on arbitrary bytes (any encoding, separator and quoting), the column
// inference on the first records (every column it names exists, a header is the first record),
// then the import under a date format chosen by the first byte. Checks the records' line numbers, that every
// person taken could have come from the add-person dialog, and that the list saved and opened again
// is the same list (ListFuzzChecks.h).
//
// Input: byte 0 chooses the date format (value % 3) and whether the names of a small list are taken
// already (value & 4); the rest is the file.

#include "ListFuzzChecks.h"
#include "persons/CsvColumns.h"
#include "persons/CsvReader.h"
#include "persons/TextDecoding.h"

#include <algorithm>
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
    QList<QStringList> sample;
    int width = 0;
    while (reader.next(record)) {
        if (sample.size() < 200 && !record.fields.isEmpty()) {
            sample.append(record.fields);
            width = std::max(width, int(record.fields.size()));
        }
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

    const CsvColumns columns = inferCsvColumns(sample);
    for (const int column : {columns.fullName, columns.lastName, columns.firstName, columns.middleName, columns.date,
                             columns.year, columns.month, columns.day, columns.tick}) {
        if (column < -1 || column >= std::max(width, 1))
            fuzz::fail("a column beyond the records");
    }
    if (columns.header && (sample.isEmpty() || columns.titles != sample.first()))
        fuzz::fail("a header that is not the first record");
    if (!sample.isEmpty() && columns.date >= 0 && columns.date == columns.tick)
        fuzz::fail("one column for the date and the tick");
    if (!sample.isEmpty()) {
        (void)columns.name(sample.first());
        (void)columns.dateCell(sample.last());
    }

    const ListFileImport result = importListData(bytes, ListFileKind::Csv, format, 2025, taken);
    fuzz::checkImport(result, format, 2025, false);
    return 0;
}
