#include "persons/ListFileOverwrite.h"

#include "persons/CsvWriter.h"
#include "persons/TextDecoding.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace numiva {

namespace {

// The text of a list file as UTF-8 with LF line ends and no byte order mark.
QByteArray normalized(QByteArrayView bytes)
{
    QByteArray text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = bytes.sliced(3).toByteArray();
    else if (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF") && isValidUtf8(bytes))
        text = bytes.toByteArray();
    else
        text = decodeListText(bytes).text.toUtf8();
    text.replace("\r\n", "\n");
    return text;
}

QString bytesText(qint64 size)
{
    return QStringLiteral("%1 байт").arg(QLocale(QLocale::Russian).toString(size));
}

}  // namespace

bool holdsSavedList(QByteArrayView bytes, const QList<TPersoneDate>& entries, const DateFormat& format,
                    int currentYear)
{
    return normalized(bytes) == normalized(listFileCsv(entries, format, currentYear));
}

QString newListFileNameBeside(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" (Numiva).csv"));
}

QString fileChangedQuestion(const QString& fileName, FileStamp::Changes changes, const FileStamp& then,
                            const FileStamp& now, bool opened)
{
    const QString path = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    const QString since = opened ? QStringLiteral("после того, как список был открыт из него")
                                 : QStringLiteral("после того, как список был сохранён в него");
    if (changes & FileStamp::Change::Deleted) {
        return QStringLiteral("Файл «%1» удалён или переименован %2.\n\nСохранить список в этот файл заново?")
            .arg(path, since);
    }
    QStringList what;
    if (changes & FileStamp::Change::Size)
        what << QStringLiteral("другой размер (был %1, стал %2)").arg(bytesText(then.size()), bytesText(now.size()));
    if (changes & FileStamp::Change::Time)
        what << QStringLiteral("другое время изменения (было %1, стало %2)")
                    .arg(QLocale(QLocale::Russian).toString(then.modified().toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                         QLocale(QLocale::Russian).toString(now.modified().toLocalTime(), QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    if (changes & FileStamp::Change::Content)
        what << QStringLiteral("другое содержимое");
    if (changes & FileStamp::Change::Unreadable)
        what << QStringLiteral("файл не читается, и сравнить его содержимое нельзя");
    return QStringLiteral("Файл «%1» изменён %2: %3.\n\n"
                          "Заменить его списком из программы? То, что изменено в файле, будет потеряно.")
        .arg(path, since, what.join(QStringLiteral(", ")));
}

}  // namespace numiva
