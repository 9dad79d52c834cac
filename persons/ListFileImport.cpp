#include "persons/ListFileImport.h"

#include "persons/CsvListLayout.h"
#include "persons/CsvReader.h"
#include "persons/ListImport.h"
#include "persons/TextDecoding.h"
#include "persons/VCardReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace numiva {

namespace {

bool isVCardName(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"vcf" || suffix == u"vcard";
}

bool isCsvName(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"csv" || suffix == u"txt" || suffix == u"tsv";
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

void importCsv(QByteArrayView bytes, ListImport& import, ListFileImport& result)
{
    const DecodedText decoded = decodeListText(bytes);
    if (decoded.text.contains(QChar(0))) {
        result.failure = notTextReason();
        return;
    }
    CsvReader reader(decoded.text);
    CsvRecord record;
    bool first = true;
    CsvListColumns columns;
    while (reader.next(record)) {
        if (record.tooLong) {
            import.skip(record.line, QString(),
                        QStringLiteral("строка длиннее %1 знаков").arg(CsvReader::kMaxRecordLength));
            first = false;
            continue;
        }
        const bool blank = std::all_of(record.fields.cbegin(), record.fields.cend(),
                                       [](const QString& field) { return field.trimmed().isEmpty(); });
        if (blank)
            continue;
        if (first) {
            first = false;
            if (readCsvListHeader(record.fields, columns))
                continue;
        }
        const auto field = [&](int index) { return index >= 0 && index < record.fields.size() ? record.fields.at(index) : QString(); };
        const QString name = unguardedListName(field(columns.name));
        const std::optional<bool> tick = readListTick(field(columns.tick));
        if (!tick) {
            QString shown = field(columns.tick).trimmed();
            if (shown.size() > 20)
                shown = shown.left(20) + u'…';
            import.skip(record.line, name, QStringLiteral("отметка «%1» не понята (нужно 1 или 0)").arg(shown));
            continue;
        }
        import.add(record.line, name, readListDate(field(columns.date)), *tick);
        if (import.tooMany())
            break;
    }
    if (reader.unclosedQuoteLine() > 0)
        result.failure = QStringLiteral("кавычка, открытая в строке %1, не закрыта до конца файла")
                             .arg(reader.unclosedQuoteLine());
}

void importVCard(QByteArrayView bytes, ListImport& import, ListFileImport& result)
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
        if (!card.complete)
            import.skip(card.line, card.name, QStringLiteral("карточка не закончена (нет END:VCARD)"));
        else if (!card.unknownCharset.isEmpty())
            import.skip(card.line, QString(), QStringLiteral("неизвестная кодировка «%1»").arg(card.unknownCharset.left(40)));
        else if (card.name.isEmpty())
            import.skip(card.line, QString(), QStringLiteral("нет имени (FN и N пусты)"));
        else if (!card.hasBirthday)
            import.skip(card.line, card.name, QStringLiteral("нет дня рождения (BDAY)"));
        else if (card.birthdayIsText)
            import.skip(card.line, card.name, QStringLiteral("день рождения записан словами: «%1»").arg(card.birthday.left(40)));
        else if (card.birthdayOmitsYear)
            import.skip(card.line, card.name, QStringLiteral("день рождения без года"));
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
    if (isVCardName(fileName))
        return ListFileKind::VCard;
    if (isCsvName(fileName))
        return ListFileKind::Csv;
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
                              const QStringList& takenNames)
{
    ListFileImport result;
    result.kind = kind;
    ListImport import(format, currentYear, takenNames);
    if (kind == ListFileKind::VCard)
        importVCard(bytes, import, result);
    else
        importCsv(bytes, import, result);

    if (result.ok() && import.tooMany())
        result.failure = tooManyText();
    if (result.ok() && import.entries().isEmpty()) {
        if (import.issues().total() == 0)
            result.failure = QStringLiteral("в файле нет ни одной персоны");
        else
            result.failure = QStringLiteral("в файле нет ни одной персоны, которую можно добавить");
    }
    result.issues = import.issues();
    if (result.ok())
        result.entries = import.entries();
    return result;
}

ListFileImport importListFile(const QString& fileName, const DateFormat& format, int currentYear,
                              const QStringList& takenNames)
{
    QByteArray bytes;
    QString reason;
    if (!readListFile(fileName, &bytes, &reason)) {
        ListFileImport result;
        result.kind = listFileKind(fileName);
        result.failure = reason;
        return result;
    }
    return importListData(bytes, listFileKind(fileName, bytes), format, currentYear, takenNames);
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
    if (issues.total() > 0)
        text += QStringLiteral("\n\n") + issues.text();
    return text;
}

QString importFailureText(const QString& fileName, const ListFileImport& result)
{
    QString text = QStringLiteral("Список из файла «%1» не открыт: %2.")
                       .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()), result.failure);
    if (result.issues.total() > 0)
        text += QStringLiteral("\n\n") + result.issues.text();
    text += QStringLiteral("\n\nТекущий список не изменился.");
    return text;
}

}  // namespace numiva
