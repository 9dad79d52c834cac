#include "persons/ListImport.h"

#include "persons/PersonName.h"

#include <algorithm>

namespace numiva {

ListImport::ListImport(const DateFormat& format, int currentYear, const QStringList& takenNames)
    : format_(format), currentYear_(currentYear)
{
    taken_.reserve(takenNames.size());
    for (const QString& name : takenNames)
        taken_.insert(personNameKey(cleanedPersonName(name)), 0);
}

void ListImport::skip(int line, const QString& name, const QString& reason, const QString& detail)
{
    issues_.add(ImportIssues::Kind::Skipped, line, name, reason, detail);
}

void ListImport::add(int line, const QString& rawName, const DateReading& reading, bool ticked)
{
    if (tooMany_)
        return;
    QString name = cleanedPersonName(rawName);
    if (!personNameIsVisible(name)) {
        skip(line, QString(), QStringLiteral("нет имени"));
        return;
    }
    if (!reading.date) {
        skip(line, name, reading.reason, reading.detail);
        return;
    }
    // The date as the field would show it, and accepted as the field accepts it.
    const std::string dateText = formatDateText(*reading.date, format_);
    // A date that the field would read back as another date, after showing it in the user's
    // format, is refused.
    if (parseDateText(dateText, format_, currentYear_) != reading.date) {
        skip(line, name, QStringLiteral("дата не подходит"), quotedValue(listFileDateText(*reading.date)));
        return;
    }

    const bool shortened = personNameLength(name) > kPersonNameMaxLength;
    if (shortened) {
        name = personNameLeft(name, kPersonNameMaxLength);
        // The first characters may all be invisible ones: the name field would keep OK disabled.
        if (!personNameIsVisible(name)) {
            skip(line, QString(),
                 QStringLiteral("в первых %1 знаках имени нет ни одного видимого").arg(kPersonNameMaxLength));
            return;
        }
    }
    const QString key = personNameKey(name);
    // The key is taken after shortening, so two long names that share their first
    // kPersonNameMaxLength characters count as the same name.
    if (const auto it = taken_.constFind(key); it != taken_.cend()) {
        if (it.value() == 0)
            skip(line, name, QStringLiteral("такое имя уже есть в списке"));
        else
            skip(line, name, QStringLiteral("такое имя уже было выше"), QStringLiteral("в строке %1").arg(it.value()));
        return;
    }
    // The cap is checked only after every refusal, so refused lines never count toward it. The
    // person that would go past it is dropped without an issue.
    if (entries_.size() >= kMaxPersons) {
        tooMany_ = true;
        return;
    }
    if (shortened)
        issues_.add(ImportIssues::Kind::Shortened, line, name,
                    QStringLiteral("имя длиннее %1 знаков, взяты первые %1").arg(kPersonNameMaxLength));
    taken_.insert(key, line);
    entries_.append({name, QString::fromStdString(dateText), ticked});
    lines_.append(line);
    if (reading.twoDigitYear) {
        const int year = reading.date->year;
        // The first two-digit year sets both bounds and later ones widen them: 1985 then 2003 give
        // the range 1985 to 2003.
        twoDigitFirst_ = twoDigitYears_ == 0 ? year : std::min(twoDigitFirst_, year);
        twoDigitLast_ = twoDigitYears_ == 0 ? year : std::max(twoDigitLast_, year);
        ++twoDigitYears_;
    }
}

}  // namespace numiva
