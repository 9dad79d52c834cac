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

QString quoted(QStringView text)
{
    constexpr qsizetype kShown = 40;
    const QString shown = text.size() > kShown ? text.first(kShown).toString() + u'…' : text.toString();
    return u'«' + shown + u'»';
}

DateReading checked(const CalendarDate& date, QStringView text)
{
    if (!isValidDate(date))
        return {std::nullopt, QStringLiteral("нет такой даты: %1").arg(quoted(text))};
    return {date, QString()};
}

}  // namespace

DateReading readListDate(QStringView cell)
{
    const QStringView text = cell.trimmed();
    if (text.isEmpty())
        return {std::nullopt, QStringLiteral("нет даты рождения")};

    qsizetype pos = 0;
    int a = 0, b = 0, c = 0, na = 0, nb = 0, nc = 0;
    if (digits(text, pos, a, na, 4)) {
        // ДД.ММ.ГГГГ or Д.М.ГГГГ
        if (na <= 2 && expect(text, pos, u'.') && digits(text, pos, b, nb, 2) && expect(text, pos, u'.')
            && digits(text, pos, c, nc, 5) && pos == text.size()) {
            if (nc == 4)
                return checked({c, b, a}, text);
            if (nc <= 2)
                return {std::nullopt, QStringLiteral("в дате %1 год из двух цифр, нужны четыре (формат ДД.ММ.ГГГГ)").arg(quoted(text))};
        }
        // ГГГГ-ММ-ДД
        pos = 0;
        if (digits(text, pos, a, na, 5) && na == 4 && expect(text, pos, u'-') && digits(text, pos, b, nb, 2)
            && expect(text, pos, u'-') && digits(text, pos, c, nc, 2) && pos == text.size())
            return checked({a, b, c}, text);
    }
    return {std::nullopt,
            QStringLiteral("дата %1 не распознана (нужно ДД.ММ.ГГГГ или ГГГГ-ММ-ДД)").arg(quoted(text))};
}

DateReading readVCardBirthday(QStringView raw)
{
    const QStringView value = raw.trimmed();
    if (value.isEmpty())
        return {std::nullopt, QStringLiteral("нет дня рождения (BDAY)")};
    if (value.startsWith(u"--"))
        return {std::nullopt, QStringLiteral("день рождения без года: %1").arg(quoted(value))};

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
        return {std::nullopt, QStringLiteral("день рождения %1 не распознан").arg(quoted(value))};
    return checked({y, m, d}, value);
}

QString listFileDateText(const CalendarDate& date)
{
    return QString::fromStdString(formatDateText(date, DateFormat{DateOrder::DayMonthYear, "."}));
}

}  // namespace numiva
