#include "system/SafeFileWrite.h"

#include "system/SafeFileWrite_p.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace numiva {

namespace detail {

QString saveFailureText(const QString& path, const QString& reason, OldFile old)
{
    QString text =
        QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(QDir::toNativeSeparators(path), reason);
    if (old == OldFile::Kept)
        text += QStringLiteral(" Прежний файл остался без изменений.");
    else if (old == OldFile::MayBeDamaged)
        text += QStringLiteral(" Прежнее содержимое файла могло быть повреждено.");
    return text;
}

bool writeFailed(QString* error, const QString& path, const QString& reason, bool existed, bool touchedOld)
{
    if (error)
        *error = saveFailureText(path, reason, !existed ? OldFile::None : touchedOld ? OldFile::MayBeDamaged : OldFile::Kept);
    return false;
}

}  // namespace detail

using detail::PathKind;

namespace {

QString notAFolderText(const QString& path)
{
    return QStringLiteral("\"%1\" — это файл, а не папка. Проверьте правильность пути.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace

QString notARegularFileText(const QString& fileName)
{
    if (fileName.isEmpty())
        return QString();
    const QFileInfo info(fileName);
    if (info.isSymLink() && !info.exists()) {
        // A link to nothing: writing through it would make a file somewhere the user did not name.
        return QStringLiteral("Под именем \"%1\" находится символическая ссылка на несуществующий файл \"%2\". "
                              "Сохранить в неё нельзя; выберите другое имя.")
            .arg(QDir::toNativeSeparators(info.absoluteFilePath()), QDir::toNativeSeparators(info.symLinkTarget()));
    }
    QString kind;
    switch (detail::pathKindOf(fileName)) {
    case PathKind::Missing:
    case PathKind::RegularFile:
    case PathKind::Unknown:
        return QString();
    case PathKind::Folder:
        kind = QStringLiteral("папка");
        break;
    case PathKind::Device:
        kind = QStringLiteral("устройство");
        break;
    case PathKind::Pipe:
        kind = QStringLiteral("именованный канал");
        break;
    case PathKind::Socket:
        kind = QStringLiteral("сокет");
        break;
    case PathKind::Special:
        kind = QStringLiteral("особый файл");
        break;
    }
    return QStringLiteral("Под именем \"%1\" находится не обычный файл, а %2. Сохранить в него нельзя; выберите другое имя.")
        .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()), kind);
}

QString missingFolderText(const QString& fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    const QString missing = QStringLiteral("Папка \"%1\" не существует. Проверьте правильность пути.")
                                .arg(QDir::toNativeSeparators(folder));
    if (fileName.isEmpty())
        return missing;
    switch (detail::pathKindOf(folder)) {
    case PathKind::Folder:
    case PathKind::Unknown:  // saving tells the reason
        return QString();
    case PathKind::Missing:
        break;
    default:
        return notAFolderText(folder);
    }
    // Missing: a part of the path further up may be a file rather than a missing folder.
    for (QString up = QFileInfo(folder).path(); !up.isEmpty(); up = QFileInfo(up).path()) {
        const PathKind kind = detail::pathKindOf(up);
        if (kind == PathKind::Folder || kind == PathKind::Unknown)
            break;
        if (kind != PathKind::Missing)
            return notAFolderText(up);
        if (QFileInfo(up).isRoot())
            break;
    }
    return missing;
}

QString fileErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("на диске не хватает места");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
#endif
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла или путь");
    case EROFS:
        return QStringLiteral("файловая система доступна только для чтения");
    case ENOENT:
        return QStringLiteral("папка не существует");
    case ENOTDIR:
        return QStringLiteral("часть пути не является папкой");
    case EISDIR:
        return QStringLiteral("под этим именем находится папка");
    case EFBIG:
        return QStringLiteral("файл больше допустимого размера");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
#ifdef ELOOP
    case ELOOP:
        return QStringLiteral("в пути слишком много символических ссылок");
#endif
#ifdef ETXTBSY
    case ETXTBSY:
        return QStringLiteral("файл занят");
#endif
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case ENOMEM:
        return QStringLiteral("не хватает памяти");
    default:
        return QStringLiteral("системная ошибка %1 (%2)").arg(errorNumber).arg(qt_error_string(errorNumber));
    }
}

bool writeFileSafely(const QString& fileName, const QByteArray& content, QString* error)
{
    if (fileName.isEmpty()) {
        if (error)
            *error = QStringLiteral("Не удалось сохранить файл: не указано имя файла.");
        return false;
    }
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (const QString refusal = notARegularFileText(path); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    return detail::writeFileOnPlatform(path, content, error);
}

}  // namespace numiva
