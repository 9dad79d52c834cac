#include "persons/CsvListLayout.h"

#include <array>

namespace numiva {

namespace {

// A title or cell for comparison: ends trimmed, case folded, "ё" as "е".
QString comparable(QStringView text)
{
    QString s = text.trimmed().toString().toCaseFolded();
    s.replace(u'ё', u'е');
    return s;
}

template <std::size_t N>
bool isOneOf(const QString& text, const std::array<const char16_t*, N>& titles)
{
    for (const char16_t* title : titles) {
        if (text == QStringView(title))
            return true;
    }
    return false;
}

constexpr std::array<const char16_t*, 10> kNameTitles{
    u"имя", u"фио", u"имя персоны", u"персона", u"фамилия имя отчество", u"ф.и.о.", u"name", u"full name",
    u"фамилия, имя, отчество", u"контакт"};
constexpr std::array<const char16_t*, 11> kDateTitles{
    u"дата рождения", u"дата", u"день рождения", u"др", u"дата рождения персоны", u"birthday", u"birth date",
    u"date of birth", u"birthdate", u"bday", u"date"};
constexpr std::array<const char16_t*, 8> kTickTitles{
    u"отмечена", u"отмечен", u"отметка", u"отмечено", u"ticked", u"checked", u"selected", u"выбрана"};

bool hasDigit(QStringView text)
{
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

}  // namespace

QString listNameTitle()
{
    return QStringLiteral("Имя");
}

QString listDateTitle()
{
    return QStringLiteral("Дата рождения");
}

QString listTickTitle()
{
    return QStringLiteral("Отмечена");
}

bool readCsvListHeader(const QStringList& first, CsvListColumns& columns)
{
    columns = CsvListColumns{};
    int name = -1, date = -1, tick = -1;
    bool anyDigit = false;
    for (int i = 0; i < first.size(); ++i) {
        const QString title = comparable(first.at(i));
        anyDigit = anyDigit || hasDigit(title);
        if (name < 0 && isOneOf(title, kNameTitles))
            name = i;
        else if (date < 0 && isOneOf(title, kDateTitles))
            date = i;
        else if (tick < 0 && isOneOf(title, kTickTitles))
            tick = i;
    }
    const bool known = name >= 0 || date >= 0 || tick >= 0;
    if (!known && anyDigit)
        return false;  // a person's row

    // What the header does not name takes a column left: the name the first, the date the first
    // after the name (or else the first).
    auto freeFrom = [&](int from) {
        for (int i = from;; ++i) {
            if (i != name && i != date && i != tick)
                return i;
        }
    };
    if (!known) {
        columns.tick = -1;
        return true;
    }
    if (name < 0)
        name = freeFrom(0);
    if (date < 0)
        date = freeFrom(name + 1) < first.size() ? freeFrom(name + 1) : freeFrom(0);
    columns = {name, date, tick};
    return true;
}

namespace {

bool needsGuard(QStringView name)
{
    while (name.startsWith(u'\''))
        name = name.sliced(1);
    return !name.isEmpty() && (name.front() == u'=' || name.front() == u'+' || name.front() == u'-' || name.front() == u'@');
}

}  // namespace

QString guardedListName(QStringView name)
{
    return needsGuard(name) ? u'\'' + name.toString() : name.toString();
}

QString unguardedListName(QStringView cell)
{
    if (cell.startsWith(u'\'') && needsGuard(cell.sliced(1)))
        return cell.sliced(1).toString();
    return cell.toString();
}

std::optional<bool> readListTick(QStringView cell)
{
    static constexpr std::array<const char16_t*, 6> kYes{u"1", u"да", u"true", u"истина", u"yes", u"+"};
    static constexpr std::array<const char16_t*, 6> kNo{u"0", u"", u"нет", u"false", u"ложь", u"no"};
    const QString value = comparable(cell);
    if (isOneOf(value, kYes))
        return true;
    if (isOneOf(value, kNo))
        return false;
    return std::nullopt;
}

}  // namespace numiva
