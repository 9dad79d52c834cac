#include "system/SystemDateFormat.h"

#include <QDate>

namespace numiva {

namespace {

std::optional<int>& yearOverride()
{
    static std::optional<int> year;
    return year;
}

bool isFieldLetter(QChar c)
{
    return c == u'd' || c == u'M' || c == u'y';
}

// A character that can serve as a date separator: visible, neither a letter nor a digit.
bool isSeparatorCandidate(char32_t c)
{
    if (QChar::isLetter(c) || QChar::isSpace(c) || QChar::isDigit(c))
        return false;
    const QChar::Category category = QChar::category(c);
    return category != QChar::Other_Format && category != QChar::Other_Control;
}

struct PatternScan {
    qsizetype dayAt = -1;
    qsizetype monthAt = -1;
    qsizetype yearAt = -1;
    std::optional<char32_t> separator;
};

PatternScan scanPattern(const QString& pattern)
{
    PatternScan scan;
    int fieldsSeen = 0;   // field runs passed so far
    QChar currentField;   // letter of the field run being read, or null
    bool quoted = false;

    auto literal = [&](char32_t c) {
        currentField = QChar();
        if (fieldsSeen == 1 && !scan.separator && isSeparatorCandidate(c))
            scan.separator = c;
    };

    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < pattern.size() && pattern.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, pattern.at(i + 1));
            ++i;
        }
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern.at(i + 1) == u'\'') {  // '' is a quote character
                ++i;
                literal(U'\'');
            } else {
                quoted = !quoted;
                currentField = QChar();
            }
            continue;
        }
        if (quoted) {
            literal(code);
            continue;
        }
        if (isFieldLetter(c)) {
            if (c != currentField) {
                currentField = c;
                ++fieldsSeen;
                qsizetype& at = c == u'd' ? scan.dayAt : c == u'M' ? scan.monthAt : scan.yearAt;
                if (at < 0)
                    at = i;
            }
            continue;
        }
        literal(code);
    }
    return scan;
}

}  // namespace

DateFormat dateFormatFromPattern(const QString& qtPattern)
{
    const PatternScan scan = scanPattern(qtPattern);
    DateFormat format;
    if (scan.dayAt >= 0 && scan.monthAt >= 0 && scan.yearAt >= 0) {
        if (scan.yearAt < scan.dayAt && scan.yearAt < scan.monthAt)
            format.order = DateOrder::YearMonthDay;
        else if (scan.monthAt < scan.dayAt)
            format.order = DateOrder::MonthDayYear;
        else
            format.order = DateOrder::DayMonthYear;
    }
    const char32_t separator = scan.separator.value_or(U'/');
    format.separator = QString::fromUcs4(&separator, 1).toStdString();
    return format;
}

int currentYear()
{
    if (const auto& year = yearOverride())
        return *year;
    return QDate::currentDate().year();
}

void setCurrentYearOverride(std::optional<int> year)
{
    yearOverride() = year;
}

}  // namespace numiva
