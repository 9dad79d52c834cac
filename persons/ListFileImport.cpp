#include "persons/ListFileImport.h"

#include "persons/CsvColumns.h"
#include "persons/CsvListLayout.h"
#include "persons/CsvReader.h"
#include "persons/ListFileOverwrite.h"
#include "persons/ListImport.h"
#include "persons/TextDecoding.h"
#include "persons/VCardReader.h"

#include "persons/PersonName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>

namespace numiva {

namespace {

bool isVCardName(const QString& fileName)
{
    return listFileKindOfName(fileName) == ListFileKind::VCard;
}

QString megabytes(qint64 bytes)
{
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

QString tooManyText()
{
    return QStringLiteral("в файле больше %1 персон").arg(QLocale(QLocale::Russian).toString(ListImport::kMaxPersons));
}

QString notTextReason()
{
    return QStringLiteral("это не текстовый файл (в нём есть нулевые байты)");
}

QString noDateColumnText()
{
    return QStringLiteral("в файле не найден столбец с датой рождения");
}

// Whether a record begins or ends on a line holding bytes that are not UTF-8.
bool onBadLine(const CsvRecord& record, const QList<int>& badLines)
{
    if (badLines.isEmpty())
        return false;
    const auto it = std::lower_bound(badLines.cbegin(), badLines.cend(), record.line);
    return it != badLines.cend() && *it <= record.endLine;
}

bool isBlank(const CsvRecord& record)
{
    return std::all_of(record.fields.cbegin(), record.fields.cend(),
                       [](const QString& field) { return field.trimmed().isEmpty(); });
}

// Records read for telling the columns apart.
constexpr int kSampleRecords = 200;

// Records or cards read between two calls of the progress callback.
constexpr int kProgressEvery = 512;

QString cancelledText()
{
    return QStringLiteral("открытие отменено");
}

void importCsv(QByteArrayView bytes, const DateFormat& format, int currentYear, ListImport& import,
               ListFileImport& result, const ImportProgress& progress)
{
    // Two passes over the text: the first half of the bar for the first, the rest for the second.
    const qint64 total = bytes.size();
    int sinceProgress = 0;
    auto tell = [&](qsizetype position, qsizetype length, bool second) {
        if (!progress || ++sinceProgress < kProgressEvery)
            return true;
        sinceProgress = 0;
        const qint64 half = length > 0 ? qint64(double(position) / double(length) * double(total) / 2) : 0;
        if (progress(second ? total / 2 + half : half, total))
            return true;
        result.cancelled = true;
        result.failure = cancelledText();
        return false;
    };
    const DecodedText decoded = decodeListText(bytes);
    if (decoded.text.contains(QChar(0))) {
        result.failure = notTextReason();
        return;
    }
    if (decoded.encoding != TextEncoding::Utf8 && decoded.encoding != TextEncoding::Utf8WithBom)
        result.encodingNote = QStringLiteral("Кодировка файла: %1.").arg(encodingName(decoded.encoding));

    // First pass: the first records, and for every column what its dates with "/" say of their order.
    QList<QStringList> sample;
    int firstSampleLine = 0;
    std::array<int, CsvReader::kMaxFields> dayFirst{}, monthFirst{}, slashDates{};
    {
        CsvReader reader(decoded.text);
        CsvRecord record;
        while (reader.next(record)) {
            if (!tell(reader.position(), decoded.text.size(), false))
                return;
            if (record.tooLong || record.tooManyFields || onBadLine(record, decoded.badLines) || isBlank(record))
                continue;
            if (sample.size() < kSampleRecords) {
                if (sample.isEmpty())
                    firstSampleLine = record.line;
                sample.append(record.fields);
            }
            for (qsizetype i = 0; i < record.fields.size(); ++i) {
                if (!record.fields.at(i).contains(u'/'))
                    continue;
                const SlashEvidence evidence = slashEvidence(record.fields.at(i));
                slashDates[i] += evidence.slashDate;
                dayFirst[i] += evidence.dayFirst;
                monthFirst[i] += evidence.monthFirst;
            }
        }
        if (reader.unclosedQuoteLine() > 0) {
            result.failure = QStringLiteral("кавычка, открытая в строке %1, не закрыта до конца файла")
                                 .arg(reader.unclosedQuoteLine());
            return;
        }
    }
    const CsvColumns columns = inferCsvColumns(sample);
    const QStringList ownTitles{listNameTitle(), listDateTitle(), listTickTitle()};
    const bool ownHeader = std::all_of(columns.titles.cbegin(), columns.titles.cend(),
                                       [&](const QString& title) { return ownTitles.contains(title); });
    if (columns.header && !ownHeader) {
        QStringList titles;
        for (const QString& title : columns.titles) {
            if (titles.size() == 8) {
                titles.append(QStringLiteral("…"));
                break;
            }
            titles.append(quotedValue(title.trimmed()));
        }
        result.headerNote = QStringLiteral("Первая строка (строка %1) — заголовок: %2; %3.")
                                .arg(firstSampleLine)
                                .arg(titles.join(QStringLiteral(", ")), columns.description());
    }
    if (columns.date >= 0)
        result.dateColumnHint = columns.header
                                    ? QStringLiteral("Даты берутся из столбца %1; нужны даты вида ДД.ММ.ГГГГ или ГГГГ-ММ-ДД.")
                                          .arg(quotedValue(columns.titles.value(columns.date).trimmed()))
                                    : QStringLiteral("Даты берутся из столбца %1; нужны даты вида ДД.ММ.ГГГГ или ГГГГ-ММ-ДД.")
                                          .arg(columns.date + 1);
    if (!sample.isEmpty() && !columns.hasDate()) {
        result.failure = noDateColumnText();
        return;
    }

    // The order of day and month of the date column's dates with "/".
    ListDateRules rules{SlashOrder::DayFirst, currentYear};
    if (columns.date >= 0 && slashDates[columns.date] > 0) {
        const int d = dayFirst[columns.date], m = monthFirst[columns.date];
        if (d > 0 || m > 0) {
            rules.slashOrder = m > d ? SlashOrder::MonthFirst : SlashOrder::DayFirst;
            result.slashNote = QStringLiteral("Даты с «/» прочитаны как %1: так записаны даты, где число больше 12.")
                                   .arg(rules.slashOrder == SlashOrder::MonthFirst ? QStringLiteral("месяц/день/год")
                                                                                    : QStringLiteral("день/месяц/год"));
        } else {
            rules.slashOrder = format.order == DateOrder::MonthDayYear ? SlashOrder::MonthFirst : SlashOrder::DayFirst;
            result.slashNote = QStringLiteral("Даты с «/» прочитаны как %1, по формату даты системы: ни в одной "
                                              "день не больше 12, порядок из файла не виден.")
                                   .arg(rules.slashOrder == SlashOrder::MonthFirst ? QStringLiteral("месяц/день/год")
                                                                                    : QStringLiteral("день/месяц/год"));
        }
    }

    // Second pass: the persons.
    CsvReader reader(decoded.text);
    CsvRecord record;
    bool headerPassed = !columns.header;
    while (reader.next(record)) {
        if (!tell(reader.position(), decoded.text.size(), true))
            return;
        if (onBadLine(record, decoded.badLines)) {
            import.skip(record.line, QString(), QStringLiteral("в строке есть байты не в кодировке UTF-8 (файл в UTF-8)"));
            continue;
        }
        if (record.tooManyFields) {
            import.skip(record.line, QString(), QStringLiteral("в строке больше %1 полей").arg(CsvReader::kMaxFields));
            continue;
        }
        if (record.tooLong) {
            import.skip(record.line, QString(), QStringLiteral("строка длиннее %1 знаков").arg(CsvReader::kMaxRecordLength));
            continue;
        }
        if (isBlank(record))
            continue;
        if (!headerPassed && record.line == firstSampleLine) {
            headerPassed = true;
            continue;
        }
        const QString name = unguardedListName(columns.name(record.fields));
        std::optional<bool> tick = false;
        if (columns.tick >= 0) {
            const QString cell = columns.tick < record.fields.size() ? record.fields.at(columns.tick) : QString();
            tick = readListTick(cell);
            if (!tick) {
                import.skip(record.line, name, QStringLiteral("отметка не понята (нужно 1 или 0)"), quotedValue(cell.trimmed()));
                continue;
            }
        }
        bool noYear = false;
        const QString dateCell = columns.dateCell(record.fields, &noYear);
        if (noYear) {
            import.skip(record.line, name, QStringLiteral("день рождения без года"), quotedValue(dateCell));
            continue;
        }
        import.add(record.line, name, readListDate(dateCell, rules), *tick);
        if (import.tooMany())
            break;
    }
}

void importVCard(QByteArrayView bytes, ListImport& import, ListFileImport& result, const ImportProgress& progress)
{
    if (bytes.contains('\0')) {
        result.failure = notTextReason();
        return;
    }
    VCardReader reader(bytes);
    VCard card;
    int cards = 0;
    while (reader.next(card)) {
        ++cards;
        if (progress && cards % kProgressEvery == 0 && !progress(reader.position(), bytes.size())) {
            result.cancelled = true;
            result.failure = cancelledText();
            return;
        }
        if (!card.complete)
            import.skip(card.line, card.name, QStringLiteral("карточка не закончена (нет END:VCARD)"));
        else if (!card.overLimit.isEmpty())
            import.skip(card.line, card.name, card.overLimit);
        else if (!card.unknownCharset.isEmpty())
            import.skip(card.line, QString(), QStringLiteral("неизвестная кодировка"), quotedValue(card.unknownCharset.left(40)));
        else if (card.name.isEmpty())
            import.skip(card.line, QString(), QStringLiteral("нет имени (FN и N пусты)"));
        else if (!card.hasBirthday)
            import.skip(card.line, card.name, QStringLiteral("нет дня рождения (BDAY)"));
        else if (card.birthdayIsText)
            import.skip(card.line, card.name, QStringLiteral("день рождения записан словами"), quotedValue(card.birthday));
        else if (card.birthdayOmitsYear)
            import.skip(card.line, card.name, QStringLiteral("день рождения без года"), quotedValue(card.birthday));
        else
            import.add(card.line, card.name, readVCardBirthday(card.birthday), false);
        if (import.tooMany())
            break;
    }
    if (cards == 0)
        result.failure = QStringLiteral("в файле нет ни одной карточки vCard (BEGIN:VCARD … END:VCARD)");
}

}  // namespace

ListFileKind listFileKind(const QString& fileName, QByteArrayView head)
{
    if (const std::optional<ListFileKind> kind = listFileKindOfName(fileName))
        return *kind;
    // Another name: a vCard file begins with BEGIN:VCARD (after a byte order mark and blank lines).
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    while (!head.isEmpty() && (head.front() == '\r' || head.front() == '\n' || head.front() == ' ' || head.front() == '\t'))
        head = head.sliced(1);
    const QByteArray start = head.first(std::min<qsizetype>(head.size(), 11)).toByteArray().toUpper();
    return start == "BEGIN:VCARD" ? ListFileKind::VCard : ListFileKind::Csv;
}

bool readListFile(const QString& fileName, QByteArray* bytes, QString* reason)
{
    const QFileInfo info(fileName);
    auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!info.exists())
        return fail(QStringLiteral("такого файла нет"));
    if (info.isDir())
        return fail(QStringLiteral("это папка, а не файл"));
    if (!info.isFile())
        return fail(QStringLiteral("это не обычный файл (устройство, канал или сокет)"));
    const qint64 limit = isVCardName(fileName) ? kMaxVCardFileSize : kMaxCsvFileSize;
    if (info.size() > limit)
        return fail(QStringLiteral("файл слишком большой для списка персон (%1 МБ, можно не больше %2 МБ)")
                        .arg(megabytes(info.size()), megabytes(limit)));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
            return fail(QStringLiteral("нет прав на чтение этого файла"));
        return fail(QStringLiteral("файл не открывается (%1)").arg(file.errorString()));
    }
    QByteArray content = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("файл не читается (%1)").arg(file.errorString()));
    if (content.size() > limit)
        return fail(QStringLiteral("файл слишком большой для списка персон (можно не больше %1 МБ)").arg(megabytes(limit)));
    if (bytes)
        *bytes = std::move(content);
    return true;
}

ListFileImport importListData(QByteArrayView bytes, ListFileKind kind, const DateFormat& format, int currentYear,
                              const QStringList& takenNames, const ImportProgress& progress)
{
    ListFileImport result;
    result.kind = kind;
    ListImport import(format, currentYear, takenNames);
    if (kind == ListFileKind::VCard)
        importVCard(bytes, import, result, progress);
    else
        importCsv(bytes, format, currentYear, import, result, progress);
    if (result.cancelled)
        return result;

    if (result.ok() && import.tooMany())
        result.failure = tooManyText();
    if (result.ok() && import.entries().isEmpty()) {
        if (import.issues().total() == 0)
            result.failure = QStringLiteral("в файле нет ни одной персоны");
        else
            result.failure = QStringLiteral("в файле нет ни одной персоны, которую можно добавить");
    }
    // Every row refused for one reason: that reason once, with what to do.
    if (!result.ok() && import.entries().isEmpty() && import.issues().groups().size() == 1) {
        const ImportIssues::Group group = import.issues().groups().constFirst();
        result.singleReasonNote =
            QStringLiteral("Во всех %1 (%2) одна причина — %3.")
                .arg(kind == ListFileKind::VCard ? QStringLiteral("карточках") : QStringLiteral("строках"))
                .arg(group.count)
                .arg(group.reason);
        if (!result.dateColumnHint.isEmpty() && group.reason.contains(QStringLiteral("дат")))
            result.singleReasonNote += u' ' + result.dateColumnHint;
    }
    result.issues = import.issues();
    if (result.ok()) {
        result.entries = import.entries();
        result.lines = import.lines();
        result.twoDigitYears = import.twoDigitYears();
        result.twoDigitFirst = import.twoDigitYearFirst();
        result.twoDigitLast = import.twoDigitYearLast();
        result.ownFormat = kind == ListFileKind::Csv && result.issues.total() == 0
                           && holdsSavedList(bytes, result.entries, format, currentYear);
    }
    return result;
}

void excludeTakenNames(ListFileImport& result, const QStringList& takenNames)
{
    if (takenNames.isEmpty() || !result.ok())
        return;
    QSet<QString> taken;
    taken.reserve(takenNames.size());
    for (const QString& name : takenNames)
        taken.insert(personNameKey(cleanedPersonName(name)));
    QList<TPersoneDate> kept;
    QList<int> keptLines;
    kept.reserve(result.entries.size());
    keptLines.reserve(result.entries.size());
    for (qsizetype i = 0; i < result.entries.size(); ++i) {
        const TPersoneDate& entry = result.entries.at(i);
        const int line = i < result.lines.size() ? result.lines.at(i) : 0;
        if (taken.contains(personNameKey(entry.name))) {
            result.issues.add(ImportIssues::Kind::Skipped, line, entry.name, QStringLiteral("такое имя уже есть в списке"));
            continue;
        }
        kept.append(entry);
        keptLines.append(line);
    }
    result.entries = std::move(kept);
    result.lines = std::move(keptLines);
    result.ownFormat = false;
    if (result.entries.isEmpty())
        result.failure = QStringLiteral("в файле нет ни одной персоны, которую можно добавить");
}

ListFileImport importListFile(const QString& fileName, const DateFormat& format, int currentYear,
                              const QStringList& takenNames, const ImportProgress& progress)
{
    QByteArray bytes;
    QString reason;
    if (!readListFile(fileName, &bytes, &reason)) {
        ListFileImport result;
        result.kind = listFileKind(fileName);
        result.failure = reason;
        return result;
    }
    ListFileImport result =
        importListData(bytes, listFileKind(fileName, bytes), format, currentYear, takenNames, progress);
    result.stamp = FileStamp::ofContent(fileName, bytes);
    return result;
}

QString importSummary(const ListFileImport& result)
{
    QString text = QStringLiteral("Добавлено персон: %1.").arg(result.entries.size());
    const ImportIssues& issues = result.issues;
    if (issues.skipped() > 0)
        text += (result.kind == ListFileKind::VCard ? QStringLiteral("\nПропущено карточек: %1.")
                                                    : QStringLiteral("\nПропущено строк: %1."))
                    .arg(issues.skipped());
    if (issues.shortened() > 0)
        text += QStringLiteral("\nСокращено имён: %1.").arg(issues.shortened());
    QStringList notes;
    for (const QString& note : {result.encodingNote, result.headerNote, result.slashNote}) {
        if (!note.isEmpty())
            notes.append(note);
    }
    if (result.twoDigitYears > 0) {
        const QString range = result.twoDigitFirst == result.twoDigitLast
                                  ? QString::number(result.twoDigitFirst)
                                  : QStringLiteral("%1–%2").arg(result.twoDigitFirst).arg(result.twoDigitLast);
        notes.append(QStringLiteral("Год из двух цифр прочитан как последний такой год не позже текущего: дат — %1, "
                                    "годы %2. Если века не те, удалите добавленных персон и запишите в файле год "
                                    "четырьмя цифрами.")
                         .arg(result.twoDigitYears)
                         .arg(range));
    }
    if (!notes.isEmpty())
        text += QStringLiteral("\n\n") + notes.join(u'\n');
    if (issues.total() > 0)
        text += QStringLiteral("\n\n") + issues.text();
    return text;
}

QString importFailureText(const QString& fileName, const ListFileImport& result)
{
    QString text = QStringLiteral("Список из файла «%1» не открыт: %2.")
                       .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()), result.failure);
    if (!result.singleReasonNote.isEmpty())
        text += QStringLiteral("\n\n") + result.singleReasonNote;
    if (result.issues.total() > 0)
        text += QStringLiteral("\n\n") + result.issues.text();
    if (!result.headerNote.isEmpty())
        text += QStringLiteral("\n\n") + result.headerNote;
    text += QStringLiteral("\n\nТекущий список не изменился.");
    return text;
}

}  // namespace numiva
