/*
 * Guesses which columns of a CSV list hold the name, the birth date and the tick, using the titles
 * in the first record and what the other rows contain. Titles are compared after
 * normalizedTitle(). inferCsvColumns() reads the titles first, then decides whether the first
 * record is a header at all. With a header, titled columns are kept and missing ones are found by
 * content; without one, the date, name and tick columns are chosen by content alone. CsvColumns
 * then turns each record into name and date text through name() and dateCell(), and description()
 * describes the choice in Russian.
 */
#include "persons/CsvColumns.h"

#include "persons/CsvListLayout.h"
#include "persons/ListDate.h"

#include <array>
#include <initializer_list>

namespace numiva {

namespace {

// Exact comparison against each listed title; callers pass titles that are already normalized.
bool isOneOf(const QString& title, std::initializer_list<const char16_t*> titles)
{
    for (const char16_t* known : titles) {
        if (title == QStringView(known))
            return true;
    }
    return false;
}

// Titles after normalizedTitle.
bool isFullNameTitle(const QString& t)
{
    return isOneOf(t, {u"фио", u"фамилияимяотчество", u"фамилия,имя,отчество", u"имяперсоны", u"персона", u"полноеимя",
                       u"контакт", u"name", u"fullname", u"displayname", u"contact", u"contactname"});
}
bool isLastNameTitle(const QString& t)
{
    return isOneOf(t, {u"фамилия", u"lastname", u"surname", u"familyname"});
}
bool isRussianLastNameTitle(const QString& t)
{
    return t == u"фамилия";
}
bool isFirstNameTitle(const QString& t)
{
    return isOneOf(t, {u"firstname", u"givenname", u"forename"});
}
bool isMiddleNameTitle(const QString& t)
{
    return isOneOf(t, {u"отчество", u"middlename", u"additionalname", u"secondname"});
}
bool isOwnNameTitle(const QString& t)
{
    return t == u"имя";  // the whole name in this program's list; the first name beside a surname
}
bool isDateTitle(const QString& t)
{
    return isOneOf(t, {u"датарождения", u"дата", u"деньрождения", u"др", u"датарожденияперсоны", u"датарожд",
                       u"рождение", u"родился", u"родилась", u"birthday", u"birthdate", u"dateofbirth", u"bday",
                       u"date", u"dob", u"birth"});
}
// These titles mean the day of the month when separate year and month columns exist, and a whole
// date otherwise.
bool isDayOnlyWhenSplit(const QString& t)
{
    return isOneOf(t, {u"деньрождения", u"birthday"});
}
bool isYearTitle(const QString& t)
{
    return isOneOf(t, {u"годрождения", u"birthyear", u"годрожд"});
}
bool isMonthTitle(const QString& t)
{
    return isOneOf(t, {u"месяцрождения", u"birthmonth", u"месяцрожд"});
}
bool isTickTitle(const QString& t)
{
    return isOneOf(t, {u"отмечена", u"отмечен", u"отметка", u"отмечено", u"выбрана", u"выбран", u"ticked", u"checked",
                       u"selected"});
}

bool hasLetter(QStringView text)
{
    for (const QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// An index out of range, including -1 for an unassigned column, gives an empty string, so rows
// shorter than the widest record read as empty cells.
QString cell(const QStringList& fields, int index)
{
    return index >= 0 && index < fields.size() ? fields.at(index) : QString();
}

// A title cell must contain a letter and must not read as a date, so a first row of names and
// dates is not mistaken for titles.
bool isTitleLike(QStringView text)
{
    const QStringView t = text.trimmed();
    return !t.isEmpty() && hasLetter(t) && !looksLikeListDate(t);
}

// The column of the sample whose filled cells mostly read as dates (-1: none).
int dateColumnByContent(const QList<QStringList>& rows, int columns, const QList<int>& excluded)
{
    // A column qualifies only when more than half of its filled cells are dates: 3 dates in 5
    // filled cells qualifies, 2 in 4 does not. Among qualifying columns the one with the most
    // dates wins, and the earlier column wins a tie.
    int best = -1, bestCount = 0;
    for (int c = 0; c < columns; ++c) {
        if (excluded.contains(c))
            continue;
        int filled = 0, dates = 0;
        for (const QStringList& row : rows) {
            const QString value = cell(row, c).trimmed();
            if (value.isEmpty())
                continue;
            ++filled;
            if (looksLikeListDate(value))
                ++dates;
        }
        if (dates * 2 > filled && dates > bestCount) {
            best = c;
            bestCount = dates;
        }
    }
    return best;
}

// The first column of the sample whose filled cells mostly hold a letter; else the first free one.
int nameColumnByContent(const QList<QStringList>& rows, int columns, const QList<int>& excluded)
{
    // Returns the first qualifying column rather than the best one. A column with no filled cells
    // never qualifies, but it can still be firstFree.
    int firstFree = -1;
    for (int c = 0; c < columns; ++c) {
        if (excluded.contains(c))
            continue;
        if (firstFree < 0)
            firstFree = c;
        int filled = 0, letters = 0;
        for (const QStringList& row : rows) {
            const QString value = cell(row, c).trimmed();
            if (value.isEmpty())
                continue;
            ++filled;
            if (hasLetter(value))
                ++letters;
        }
        if (filled > 0 && letters * 2 > filled)
            return c;
    }
    return firstFree;
}

// A column whose filled cells are all tick values (at least one filled).
int tickColumnByContent(const QList<QStringList>& rows, int columns, const QList<int>& excluded, int after)
{
    // A single non-tick value rules a column out. The first qualifying column after the date wins;
    // failing that, the first qualifying one before it. For example, ticks in columns 0 and 3 with
    // the date in column 2 give 3.
    int found = -1;
    for (int c = 0; c < columns; ++c) {
        if (excluded.contains(c))
            continue;
        int filled = 0;
        bool all = true;
        for (const QStringList& row : rows) {
            const QString value = cell(row, c).trimmed();
            if (value.isEmpty())
                continue;
            ++filled;
            if (!readListTick(value)) {
                all = false;
                break;
            }
        }
        if (all && filled > 0) {
            if (c > after)
                return c;  // the first after the date, as this program writes it
            if (found < 0)
                found = c;
        }
    }
    return found;
}

QString pad2(const QString& text)
{
    // Only one-character parts gain a leading zero. An empty part stays empty, so a missing day,
    // month "3" and year "1990" give ".03.1990".
    return text.size() == 1 ? u'0' + text : text;
}

}  // namespace

// Drops spaces, underscores, hyphens and dots, case-folds, and maps ё to е; for example,
// "Date_of-Birth" becomes "dateofbirth".
QString normalizedTitle(QStringView title)
{
    QString out;
    out.reserve(title.size());
    for (const QChar c : title) {
        if (c.isSpace() || c == u'_' || c == u'-' || c == u'.')
            continue;
        out += c;
    }
    out = out.toCaseFolded();
    out.replace(u'ё', u'е');
    return out;
}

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

// The full-name cell wins when it has text. When it is blank, the parts are used instead, unless
// no part column exists, in which case the blank cell itself is returned. Parts are trimmed, empty
// ones are skipped, and the rest are joined by single spaces in family-first or given-first order.
QString CsvColumns::name(const QStringList& fields) const
{
    if (fullName >= 0) {
        const QString whole = cell(fields, fullName);
        if (!whole.trimmed().isEmpty() || (lastName < 0 && firstName < 0 && middleName < 0))
            return whole;
    }
    QStringList parts;
    const std::array<int, 3> order = familyFirst ? std::array<int, 3>{lastName, firstName, middleName}
                                                 : std::array<int, 3>{firstName, middleName, lastName};
    for (const int column : order) {
        const QString part = cell(fields, column).trimmed();
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(u' ');
}

// A single date column is returned as it stands, untrimmed. Otherwise day, month and year are
// joined as dd.mm.yyyy, so 5, 3 and 1990 give 05.03.1990. noYear is set only when some part exists
// but the year is empty; when all three are empty the result is empty.
QString CsvColumns::dateCell(const QStringList& fields, bool* noYear) const
{
    if (noYear)
        *noYear = false;
    if (date >= 0)
        return cell(fields, date);
    const QString y = cell(fields, year).trimmed();
    const QString m = cell(fields, month).trimmed();
    const QString d = cell(fields, day).trimmed();
    if (y.isEmpty() && m.isEmpty() && d.isEmpty())
        return QString();
    if (y.isEmpty() && noYear)
        *noYear = true;
    return pad2(d) + u'.' + pad2(m) + u'.' + y;
}

QString CsvColumns::description() const
{
    // Columns are described by their titles, so without a header there is nothing to describe.
    if (!header)
        return QString();
    const auto title = [&](int column) { return quotedValue(cell(titles, column).trimmed()); };
    QStringList nameParts;
    if (fullName >= 0)
        nameParts.append(title(fullName));
    QStringList pieces;
    const std::array<int, 3> order = familyFirst ? std::array<int, 3>{lastName, firstName, middleName}
                                                 : std::array<int, 3>{firstName, middleName, lastName};
    for (const int column : order) {
        if (column >= 0)
            pieces.append(title(column));
    }
    if (!pieces.isEmpty())
        nameParts.append(fullName >= 0 ? QStringLiteral("(если пусто — %1)").arg(pieces.join(u' ')) : pieces.join(u' '));
    QString text = QStringLiteral("имя — ") + nameParts.join(u' ');
    if (date >= 0)
        text += QStringLiteral(", дата рождения — ") + title(date) + (dateByContent ? QStringLiteral(" (по содержимому)") : QString());
    else if (hasDate())
        text += QStringLiteral(", дата рождения — ") + title(day) + u' ' + title(month) + u' ' + title(year);
    if (tick >= 0)
        text += QStringLiteral(", отметка — ") + title(tick);
    return text;
}

CsvColumns inferCsvColumns(const QList<QStringList>& records)
{
    CsvColumns columns;
    if (records.isEmpty())
        return columns;
    int width = 0;
    for (const QStringList& record : records)
        width = std::max(width, int(record.size()));
    const QStringList& first = records.first();

    // Titles of the first record.
    CsvColumns named;
    int ownName = -1;
    bool russianParts = false;
    // Each slot keeps the first column whose title matches, and the order of the branches decides
    // for titles that appear in more than one list.
    for (int i = 0; i < first.size(); ++i) {
        const QString t = normalizedTitle(first.at(i));
        if (t.isEmpty())
            continue;
        auto take = [&](int& slot) {
            if (slot < 0)
                slot = i;
        };
        if (isFullNameTitle(t)) {
            take(named.fullName);
        } else if (isOwnNameTitle(t)) {
            if (ownName < 0)
                ownName = i;
        } else if (isLastNameTitle(t)) {
            take(named.lastName);
            russianParts = russianParts || isRussianLastNameTitle(t);
        } else if (isFirstNameTitle(t)) {
            take(named.firstName);
        } else if (isMiddleNameTitle(t)) {
            take(named.middleName);
            russianParts = russianParts || t == u"отчество";
        } else if (isYearTitle(t)) {
            take(named.year);
        } else if (isMonthTitle(t)) {
            take(named.month);
        } else if (isDateTitle(t)) {
            // A day-only title is provisionally both the day column and the date column; the block
            // after the loop keeps only one of the two.
            if (isDayOnlyWhenSplit(t) && named.day < 0)
                named.day = i;  // decided below, once year and month are known
            if (named.date < 0)
                named.date = i;
        } else if (isTickTitle(t)) {
            take(named.tick);
        }
    }
    // "Имя" beside a surname or patronymic is the first name; alone it is the whole name.
    if (ownName >= 0) {
        if (named.lastName >= 0 || named.middleName >= 0) {
            if (named.firstName < 0)
                named.firstName = ownName;
            russianParts = true;
        } else if (named.fullName < 0) {
            named.fullName = ownName;
        }
    }
    // The family name comes first when any Russian part title was seen or there is no first-name
    // column.
    named.familyFirst = russianParts || named.firstName < 0;
    // Split date columns count only when both year and month exist. In that case a day-only title
    // stops being the date, and any other whole-date title cancels the split. Without both, the
    // split is dropped entirely and the date title stays.
    if (named.year >= 0 && named.month >= 0) {
        if (named.day >= 0) {
            if (named.date == named.day)
                named.date = -1;
            // Another title may name a whole date as well; the split one is used only without it.
            if (named.date >= 0)
                named.year = named.month = named.day = -1;
        }
    } else {
        named.year = named.month = named.day = -1;
    }
    const bool anyTitle = named.hasName() || named.date >= 0 || named.year >= 0 || named.tick >= 0;

    // The rows after the first tell what the columns hold.
    const QList<QStringList> rest = records.size() > 1 ? records.mid(1) : records;
    QList<int> taken;
    for (int c : {named.fullName, named.lastName, named.firstName, named.middleName, named.tick, named.year, named.month,
                  named.day}) {
        if (c >= 0)
            taken.append(c);
    }
    // Content is searched only when the titles gave no date, skipping columns already assigned.
    const int dateByContent = named.hasDate() ? -1 : dateColumnByContent(rest, width, taken);
    const int wouldBeDate = named.date >= 0 ? named.date : dateByContent;
    // If the cell in the would-be date column of the first record is itself a date, the first
    // record is data rather than a header.
    const bool firstDateIsDate = wouldBeDate >= 0 && looksLikeListDate(cell(first, wouldBeDate));

    bool header = false;
    if (anyTitle) {
        header = !firstDateIsDate;
    } else if (records.size() > 1 && !firstDateIsDate) {
        // Without any known title, the first record counts as a header only when there is a second
        // record and at least two non-empty cells, all of them title-like.
        int titleCells = 0;
        bool allTitles = true;
        for (const QString& value : first) {
            if (value.trimmed().isEmpty())
                continue;
            if (!isTitleLike(value)) {
                allTitles = false;
                break;
            }
            ++titleCells;
        }
        header = allTitles && titleCells >= 2;
    }

    if (header) {
        columns = named;
        columns.header = true;
        columns.titles = first;
        const QList<QStringList> data = records.mid(1);
        if (!columns.hasDate()) {
            // taken never holds named.date, but that column is unset here anyway, because
            // hasDate() was false.
            columns.date = dateColumnByContent(data, width, taken);
            columns.dateByContent = columns.date >= 0;
        }
        if (!columns.hasName()) {
            QList<int> excluded = taken;
            // columns.date may be -1 here, which excludes nothing.
            excluded.append(columns.date);
            // A file that is only a header leaves data empty, so the name is then looked for in
            // all records.
            columns.fullName = nameColumnByContent(data.isEmpty() ? records : data, width, excluded);
        }
        return columns;
    }

    // No header: the columns by what they hold; name, date and tick in this order when that says
    // nothing.
    columns.date = dateColumnByContent(records, width, {});
    columns.dateByContent = columns.date >= 0;
    columns.fullName = nameColumnByContent(records, width, {columns.date});
    // Column 0 is used when no free column remains, as in a one-column file whose column reads as
    // dates.
    if (columns.fullName < 0)
        columns.fullName = 0;
    // The tick search excludes the name and date columns and prefers the first tick column after
    // the date.
    columns.tick = tickColumnByContent(records, width, {columns.fullName, columns.date}, columns.date);
    return columns;
}

}  // namespace numiva
