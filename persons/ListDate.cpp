#include "persons/ListDate.h"

namespace numiva {

namespace {

// Reads a run of digits at pos; its value and how many digits it had.
bool digits(QStringView text, qsizetype& pos, int& value, int& count, int maxCount)
{
    value = 0;
    count = 0;
    while (pos < text.size() && count < maxCount && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
        value = value * 10 + (text.at(pos).unicode() - u'0');
        ++count;
        ++pos;
    }
    return count > 0;
}

bool expect(QStringView text, qsizetype& pos, QChar c)
{
    if (pos < text.size() && text.at(pos) == c) {
        ++pos;
        return true;
    }
    return false;
}

bool isDigitAt(QStringView text, qsizetype pos)
{
    return pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9';
}

// A time after the date: blanks or "T", then H:MM, optional :SS with a fraction, optional AM/PM,
// optional "Z" or an offset (+03, +0300, +03:00). Also nothing at all.
bool isTimePart(QStringView rest)
{
    if (rest.isEmpty())
        return true;
    qsizetype pos = 0;
    if (rest.front() == u'T' || rest.front() == u't') {
        pos = 1;
    } else {
        while (pos < rest.size() && rest.at(pos).isSpace())
            ++pos;
        if (pos == 0)
            return false;
    }
    int value = 0, count = 0;
    if (!digits(rest, pos, value, count, 2) || value > 24)
        return false;
    if (expect(rest, pos, u':')) {
        if (!digits(rest, pos, value, count, 2) || count != 2 || value > 59)
            return false;
        if (expect(rest, pos, u':')) {
            if (!digits(rest, pos, value, count, 2) || count != 2 || value > 60)
                return false;
            if (expect(rest, pos, u'.') || expect(rest, pos, u',')) {
                if (!digits(rest, pos, value, count, 9))
                    return false;
                while (isDigitAt(rest, pos))
                    ++pos;
            }
        }
    } else if (count == 2 && isDigitAt(rest, pos)) {
        // Basic form HHMM[SS].
        if (!digits(rest, pos, value, count, 4) || (count != 2 && count != 4))
            return false;
    } else {
        return false;
    }
    while (pos < rest.size() && rest.at(pos).isSpace())
        ++pos;
    const QStringView tail = rest.sliced(pos);
    if (tail.compare(u"AM", Qt::CaseInsensitive) == 0 || tail.compare(u"PM", Qt::CaseInsensitive) == 0)
        return true;
    if (tail.isEmpty() || tail.compare(u"Z", Qt::CaseInsensitive) == 0)
        return true;
    if (tail.front() == u'+' || tail.front() == u'-') {
        qsizetype p = 1;
        if (!digits(tail, p, value, count, 2) || count != 2)
            return false;
        expect(tail, p, u':');
        if (p < tail.size() && (!digits(tail, p, value, count, 2) || count != 2))
            return false;
        return p == tail.size();
    }
    return false;
}

// The latest year ending in these two digits that is not after currentYear.
int fullYear(int twoDigits, int currentYear)
{
    int year = currentYear - ((currentYear % 100 - twoDigits + 100) % 100);
    return year;
}

DateReading noDate(const QString& reason, QStringView text = {})
{
    DateReading reading;
    reading.reason = reason;
    if (!text.isEmpty())
        reading.detail = quotedValue(text);
    return reading;
}

DateReading checked(CalendarDate date, QStringView text, int yearDigits, int currentYear)
{
    const bool twoDigits = yearDigits <= 2;
    if (twoDigits)
        date.year = fullYear(date.year, currentYear);
    if (!twoDigits && date.year == 0 && date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31) {
        DateReading reading = noDate(QStringLiteral("день рождения без года (год 0000)"), text);
        reading.noYear = true;
        return reading;
    }
    if (date == CalendarDate{1000, 1, 1}) {
        DateReading reading = noDate(QStringLiteral("дата-заглушка вместо неизвестной даты"), text);
        reading.noYear = true;
        return reading;
    }
    if (!isValidDate(date))
        return noDate(QStringLiteral("нет такой даты"), text);
    DateReading reading;
    reading.date = date;
    reading.twoDigitYear = twoDigits;
    return reading;
}

struct Parts {
    int a = 0, b = 0, c = 0;
    int na = 0, nb = 0, nc = 0;
    QChar separator;
};

// Three numbers with one separator ('.', '/' or '-') and a time part after them.
std::optional<Parts> threeNumbers(QStringView text)
{
    Parts p;
    qsizetype pos = 0;
    if (!digits(text, pos, p.a, p.na, 4) || isDigitAt(text, pos) || pos >= text.size())
        return std::nullopt;
    p.separator = text.at(pos);
    if (p.separator != u'.' && p.separator != u'/' && p.separator != u'-')
        return std::nullopt;
    ++pos;
    if (!digits(text, pos, p.b, p.nb, 2) || isDigitAt(text, pos) || !expect(text, pos, p.separator))
        return std::nullopt;
    if (!digits(text, pos, p.c, p.nc, 4) || isDigitAt(text, pos))
        return std::nullopt;
    if (!isTimePart(text.sliced(pos)))
        return std::nullopt;
    return p;
}

// Numbers in the places of a day, a month and a year: ГГГГ-ММ-ДД, ГГГГ/ММ/ДД, or a day and month of
// one or two digits before a year of two or four.
bool isDateShape(const Parts& p)
{
    if (p.na == 4)
        return p.separator != u'.' && p.nb <= 2 && p.nc <= 2;
    return p.na <= 2 && (p.nc == 4 || p.nc <= 2);
}

QString unreadable()
{
    return QStringLiteral("дата не распознана (нужно ДД.ММ.ГГГГ или ГГГГ-ММ-ДД)");
}

}  // namespace

QString quotedValue(QStringView text)
{
    constexpr qsizetype kShown = 40;
    const QString shown = text.size() > kShown ? text.first(kShown).toString() + u'…' : text.toString();
    return u'«' + shown + u'»';
}

DateReading readListDate(QStringView cell, const ListDateRules& rules)
{
    const QStringView text = cell.trimmed();
    if (text.isEmpty())
        return noDate(QStringLiteral("нет даты рождения"));

    const std::optional<Parts> p = threeNumbers(text);
    if (!p || !isDateShape(*p))
        return noDate(unreadable(), text);
    // Outlook and some databases write an empty date as zeros ("0/0/00", "00.00.0000").
    if (p->a == 0 && p->b == 0 && p->c == 0)
        return noDate(QStringLiteral("нет даты рождения"));
    if (p->na == 4)  // ГГГГ-ММ-ДД, ГГГГ/ММ/ДД
        return checked({p->a, p->b, p->c}, text, 4, rules.currentYear);
    if (p->separator == u'/' && rules.slashOrder == SlashOrder::MonthFirst)
        return checked({p->c, p->a, p->b}, text, p->nc, rules.currentYear);
    return checked({p->c, p->b, p->a}, text, p->nc, rules.currentYear);
}

SlashEvidence slashEvidence(QStringView cell)
{
    SlashEvidence evidence;
    const std::optional<Parts> p = threeNumbers(cell.trimmed());
    if (!p || p->separator != u'/' || p->na > 2 || p->nc == 3)
        return evidence;
    evidence.slashDate = true;
    evidence.dayFirst = p->a > 12 && p->b <= 12;
    evidence.monthFirst = p->b > 12 && p->a <= 12;
    return evidence;
}

bool looksLikeListDate(QStringView cell)
{
    const std::optional<Parts> p = threeNumbers(cell.trimmed());
    return p && isDateShape(*p);
}

DateReading readVCardBirthday(QStringView raw)
{
    const QStringView value = raw.trimmed();
    if (value.isEmpty())
        return noDate(QStringLiteral("нет дня рождения (BDAY)"));
    if (value.startsWith(u"--")) {
        DateReading reading = noDate(QStringLiteral("день рождения без года"), value);
        reading.noYear = true;
        return reading;
    }

    // The date part ends at a time ("T...") if there is one.
    qsizetype end = value.indexOf(u'T', 0, Qt::CaseInsensitive);
    const QStringView date = end < 0 ? value : value.first(end);
    qsizetype pos = 0;
    int y = 0, m = 0, d = 0, ny = 0, nm = 0, nd = 0;
    bool ok = false;
    if (digits(date, pos, y, ny, 4) && ny == 4) {
        if (expect(date, pos, u'-'))
            ok = digits(date, pos, m, nm, 2) && nm == 2 && expect(date, pos, u'-') && digits(date, pos, d, nd, 2)
                 && nd == 2;
        else
            ok = digits(date, pos, m, nm, 2) && nm == 2 && digits(date, pos, d, nd, 2) && nd == 2;
        ok = ok && pos == date.size();
    }
    if (!ok)
        return noDate(QStringLiteral("день рождения не распознан"), value);
    return checked({y, m, d}, value, 4, 0);
}

QString listFileDateText(const CalendarDate& date)
{
    return QString::fromStdString(formatDateText(date, DateFormat{DateOrder::DayMonthYear, "."}));
}

}  // namespace numiva
