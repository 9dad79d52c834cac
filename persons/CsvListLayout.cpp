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

}  // namespace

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
