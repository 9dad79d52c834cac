#pragma once
// A reader of comma-separated values as RFC 4180 and spreadsheets write them: fields separated by
// one character, a field in double quotes may hold the separator, line breaks and quotes (doubled),
// records end with CRLF, LF or CR. Lenient where spreadsheets are: a quote inside an unquoted field
// is an ordinary character, and text after a closing quote belongs to the field.
//
// The separator is taken from the first line: a first line "sep=X" (as Excel writes it) names it
// and is no record; otherwise it is whichever of ';', tab and ',' occurs most often outside quotes
// in the first record, ';' when none does or on a tie with ';'.
//
// Records come one at a time (next), so a long text never stands in memory twice. A record longer
// than kMaxRecordLength characters (separators count) or with more than kMaxFields fields is read
// to its end but keeps no fields, so no record takes more memory than its limits allow.

#include <QChar>
#include <QStringList>
#include <QStringView>

namespace numiva {

struct CsvRecord {
    int line = 0;     // the line the record begins on, from 1
    int endLine = 0;  // the line it ends on (a quoted field may hold line breaks)
    QStringList fields;
    bool tooLong = false;        // longer than CsvReader::kMaxRecordLength: fields left empty
    bool tooManyFields = false;  // more than CsvReader::kMaxFields fields: fields left empty
};

class CsvReader {
public:
    static constexpr qsizetype kMaxRecordLength = 4096;
    static constexpr qsizetype kMaxFields = 256;

    // The text must outlive the reader.
    explicit CsvReader(QStringView text);
    CsvReader(QStringView text, QChar separator);

    QChar separator() const { return separator_; }

    // Reads the next record; false at the end of the text, or when the text ends inside a quoted
    // field (unclosedQuoteLine then says where that field began; the record is not given).
    bool next(CsvRecord& record);

    // The line where a quoted field that the text left open began, 0 when there was none.
    int unclosedQuoteLine() const { return unclosedQuoteLine_; }

    // How far the reading has come, in characters of the text.
    qsizetype position() const { return pos_; }

private:
    void skipLineEnd();

    QStringView text_;
    QChar separator_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int unclosedQuoteLine_ = 0;
};

// The separator of a CSV text as CsvReader takes it; sepLineLength is set to the length of a
// "sep=X" line with its line end (0 when there is none).
QChar detectCsvSeparator(QStringView text, qsizetype* sepLineLength = nullptr);

}  // namespace numiva
