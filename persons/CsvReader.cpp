#include "persons/CsvReader.h"

namespace numiva {

namespace {

constexpr QChar kQuote = u'"';

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

}  // namespace

QChar detectCsvSeparator(QStringView text, qsizetype* sepLineLength)
{
    if (sepLineLength)
        *sepLineLength = 0;
    // "sep=X" alone on the first line.
    if (text.size() >= 5 && text.first(4).compare(u"sep=", Qt::CaseInsensitive) == 0 && !isLineEnd(text.at(4))
        && text.at(4) != kQuote && (text.size() == 5 || isLineEnd(text.at(5)))) {
        if (sepLineLength) {
            qsizetype end = 5;
            if (end < text.size() && text.at(end) == u'\r')
                ++end;
            if (end < text.size() && text.at(end) == u'\n')
                ++end;
            *sepLineLength = end;
        }
        return text.at(4);
    }

    int semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == kQuote) {
            quoted = !quoted;  // a doubled quote toggles twice
        } else if (!quoted) {
            if (isLineEnd(c))
                break;
            if (c == u';')
                ++semicolons;
            else if (c == u'\t')
                ++tabs;
            else if (c == u',')
                ++commas;
        }
    }
    if (tabs > semicolons && tabs >= commas)
        return u'\t';
    if (commas > semicolons && commas > tabs)
        return u',';
    return u';';
}

CsvReader::CsvReader(QStringView text) : text_(text)
{
    qsizetype sepLine = 0;
    separator_ = detectCsvSeparator(text, &sepLine);
    if (sepLine > 0) {
        pos_ = sepLine;
        line_ = 2;
    }
}

CsvReader::CsvReader(QStringView text, QChar separator) : text_(text), separator_(separator)
{
}

void CsvReader::skipLineEnd()
{
    if (text_.at(pos_) == u'\r' && pos_ + 1 < text_.size() && text_.at(pos_ + 1) == u'\n')
        ++pos_;
    ++pos_;
    ++line_;
}

bool CsvReader::next(CsvRecord& record)
{
    record.fields.clear();
    record.tooLong = false;
    record.tooManyFields = false;
    record.line = line_;
    record.endLine = line_;
    if (pos_ >= text_.size() || unclosedQuoteLine_ > 0)
        return false;

    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterQuoted };
    State state = State::FieldStart;
    QString field;
    qsizetype length = 0;
    int quoteLine = 0;
    const qsizetype n = text_.size();

    auto append = [&](QChar c) {
        if (++length > kMaxRecordLength) {
            record.tooLong = true;
            return;
        }
        field.append(c);
    };
    auto endField = [&] {
        if (!record.tooLong && !record.tooManyFields) {
            if (record.fields.size() >= kMaxFields) {
                record.tooManyFields = true;
                record.fields.clear();
            } else {
                record.fields.append(field);
            }
        }
        field.clear();
    };
    auto endRecord = [&] {
        endField();
        if (record.tooLong || record.tooManyFields) {
            record.fields.clear();
            record.tooLong = record.tooLong && !record.tooManyFields;
        }
    };

    while (pos_ < n) {
        const QChar c = text_.at(pos_);
        switch (state) {
        case State::FieldStart:
            if (c == kQuote) {
                state = State::Quoted;
                quoteLine = line_;
                ++pos_;
            } else {
                state = State::Unquoted;
            }
            break;
        case State::Unquoted:
        case State::AfterQuoted:
            if (c == separator_) {
                if (++length > kMaxRecordLength)
                    record.tooLong = true;  // a separator is a character of the row as well
                endField();
                state = State::FieldStart;
                ++pos_;
            } else if (isLineEnd(c)) {
                record.endLine = line_;
                skipLineEnd();
                endRecord();
                return true;
            } else {
                append(c);
                ++pos_;
            }
            break;
        case State::Quoted:
            if (c == kQuote) {
                state = State::QuoteInQuoted;
                ++pos_;
            } else if (isLineEnd(c)) {
                // A line break inside the field: kept as one line feed.
                skipLineEnd();
                append(u'\n');
            } else {
                append(c);
                ++pos_;
            }
            break;
        case State::QuoteInQuoted:
            if (c == kQuote) {
                append(kQuote);
                state = State::Quoted;
                ++pos_;
            } else {
                state = State::AfterQuoted;
            }
            break;
        }
    }
    if (state == State::Quoted) {
        unclosedQuoteLine_ = quoteLine;
        record.fields.clear();
        return false;
    }
    record.endLine = line_;
    endRecord();
    return true;
}

}  // namespace numiva
