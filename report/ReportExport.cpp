#include "report/ReportExport.h"

#include "dialogs/SaveDialog.h"
#include "report/ReportPrinter.h"
#include "report/RtfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace numiva {

namespace {

constexpr int kPdfResolution = 1200;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

ReportFileFormat reportFormatForFileName(const QString& fileName)
{
    const QString ownName = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = ownName.lastIndexOf(u'.');
    if (dot < 0)
        return ReportFileFormat::Rtf;
    const QStringView extension = QStringView(ownName).mid(dot + 1);
    if (extension.compare(u"txt", Qt::CaseInsensitive) == 0)
        return ReportFileFormat::PlainText;
    if (extension.compare(u"pdf", Qt::CaseInsensitive) == 0)
        return ReportFileFormat::Pdf;
    return ReportFileFormat::Rtf;
}

QByteArray reportPlainText(const QTextDocument& document)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        line.replace(QChar::ObjectReplacementCharacter, u' ');
        line.replace(QChar::LineSeparator, u'\n');
        text += line;
        text += u'\n';
    }
    return text.toUtf8();
}

QPageLayout reportPdfPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                       QPageLayout::Millimeter);
}

QByteArray reportPdf(const QTextDocument& document, const QString& title, const ReportProgress& progress)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Numiva"));
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(reportPdfPageLayout());
        pages = paintReport(document, writer, progress);
    }
    buffer.close();
    return pages > 0 ? pdf : QByteArray();
}

QByteArray reportFileContent(const QTextDocument& document, ReportFileFormat format, const ReportProgress& progress)
{
    switch (format) {
    case ReportFileFormat::PlainText:
        if (QByteArray text = reportPlainText(document); continueWork(progress, 1, 1))
            return text;
        return {};
    case ReportFileFormat::Pdf:
        return reportPdf(document, reportDocumentName(), progress);
    case ReportFileFormat::Rtf:
        break;
    }
    return documentToRtf(document, kRtfPictureScale, progress);
}

namespace {

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What became of the file that was there, for the end of a failure message.
enum class OldFile { None, Kept, MayBeDamaged };

QString failureText(const QString& path, const QString& reason, OldFile old)
{
    QString text = QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(nativePath(path), reason);
    if (old == OldFile::Kept)
        text += QStringLiteral(" Прежний файл остался без изменений.");
    else if (old == OldFile::MayBeDamaged)
        text += QStringLiteral(" Прежнее содержимое файла могло быть повреждено.");
    return text;
}

#ifdef Q_OS_UNIX

// The result of one way of writing: 0 or the system's error number, and whether a file that was
// there may have been changed.
struct Outcome {
    int error = 0;
    bool touchedOld = false;
    bool tempNotCreated = false;  // the atomic way failed before anything was written
};

int writeAll(int fd, const QByteArray& content, bool positioned)
{
    const char* data = content.constData();
    qint64 done = 0;
    const qint64 size = content.size();
    while (done < size) {
        const size_t chunk = size_t(std::min<qint64>(size - done, qint64(1) << 24));
        const ssize_t n = positioned ? ::pwrite(fd, data + done, chunk, off_t(done)) : ::write(fd, data + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += n;
    }
    return 0;
}

int closeChecked(int fd, int error)
{
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        return errno;
    return error;
}

// A temporary file beside the target, renamed over it once complete. The temporary file takes the
// old file's owner and permissions; a new file gets the usual ones (0666 less the umask).
Outcome writeReplacing(const QByteArray& target, const struct stat* old, const QByteArray& content)
{
    Outcome outcome;
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + '.' + QByteArray::number(QRandomGenerator::global()->generate() % 0x1000000, 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        outcome.error = errno;
        outcome.tempNotCreated = true;
        return outcome;
    }
    if (old) {
        (void)::fchown(fd, old->st_uid, old->st_gid);  // kept where allowed (as the owner or root)
        (void)::fchmod(fd, old->st_mode & 07777);
    }
    int error = writeAll(fd, content, false);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    error = closeChecked(fd, error);
    if (error == 0 && ::rename(temp.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temp.constData());
    outcome.error = error;
    return outcome;
}

// Writes over the target itself (created when missing). The space is reserved before the first
// byte changes, so a full disk or a size limit leaves an existing file as it was.
Outcome writeInPlace(const QByteArray& target, bool exists, const QByteArray& content)
{
    Outcome outcome;
    const int fd = exists ? ::open(target.constData(), O_WRONLY | O_CLOEXEC)
                          : ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        outcome.error = errno;
        return outcome;
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        outcome.error = closeChecked(fd, errno);
        return outcome;
    }
    if (off_t(content.size()) > before.st_size) {
        const int reserved = ::posix_fallocate(fd, 0, off_t(content.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            (void)::ftruncate(fd, before.st_size);  // no half reservation stays
            outcome.error = closeChecked(fd, reserved);
            if (!exists)
                ::unlink(target.constData());
            return outcome;
        }
    }
    outcome.touchedOld = exists;
    int error = writeAll(fd, content, true);
    if (error == 0 && ::ftruncate(fd, off_t(content.size())) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    error = closeChecked(fd, error);
    if (error != 0 && !exists)
        ::unlink(target.constData());
    outcome.error = error;
    return outcome;
}

bool writeFileUnix(const QString& path, const QByteArray& content, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat current {};
    const bool exists = ::stat(native.constData(), &current) == 0;
    if (!exists && errno != ENOENT) {
        if (error)
            *error = failureText(path, fileErrorReason(errno), OldFile::None);
        return false;
    }
    // A link to a file is followed: the file is replaced and the link stays.
    QByteArray target = native;
    if (exists) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            target = QFile::encodeName(canonical);
    }
    // A file the user may not write is not replaced either (the folder would allow it).
    if (exists && ::access(target.constData(), W_OK) != 0) {
        if (error)
            *error = failureText(path, fileErrorReason(errno), OldFile::Kept);
        return false;
    }

    Outcome outcome = writeReplacing(target, exists ? &current : nullptr, content);
    const int first = outcome.error;
    if (outcome.tempNotCreated && (first == EACCES || first == EPERM || first == ENAMETOOLONG)) {
        // No temporary file beside it: the folder may not be written, or the name leaves no room
        // for a longer one. The file itself may still be written in place.
        outcome = writeInPlace(target, exists, content);
    }
    if (outcome.error == 0)
        return true;
    if (error) {
        const OldFile old = !exists ? OldFile::None : outcome.touchedOld ? OldFile::MayBeDamaged : OldFile::Kept;
        *error = failureText(path, fileErrorReason(outcome.error), old);
    }
    return false;
}

#else

bool writeFileSaveFile(const QString& path, const QByteArray& content, QString* error)
{
    const bool exists = QFileInfo::exists(path);
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
    if (ok)
        return true;
    const QString reason = file.errorString();
    file.cancelWriting();
    if (error)
        *error = failureText(path, reason, exists ? OldFile::Kept : OldFile::None);
    return false;
}

#endif

}  // namespace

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

bool writeReportFile(const QString& fileName, const QByteArray& content, QString* error)
{
    if (fileName.isEmpty()) {
        setError(error, QStringLiteral("Не удалось сохранить файл: не указано имя файла."));
        return false;
    }
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (const QString refusal = SaveDialog::notARegularFileText(path); !refusal.isEmpty()) {
        setError(error, refusal);
        return false;
    }
#ifdef Q_OS_UNIX
    return writeFileUnix(path, content, error);
#else
    return writeFileSaveFile(path, content, error);
#endif
}

bool saveReport(const QTextDocument& document, const QString& fileName, QString* error)
{
    return saveReport(document, fileName, ReportProgress(), error) == ReportResult::Done;
}

ReportResult saveReport(const QTextDocument& document, const QString& fileName, const ReportProgress& progress,
                        QString* error)
{
    // Refusals come before the report is made: they need no content and must write nothing.
    if (!fileName.isEmpty()) {
        const QString refusal = SaveDialog::notARegularFileText(QFileInfo(fileName).absoluteFilePath());
        if (!refusal.isEmpty()) {
            setError(error, refusal);
            return ReportResult::Failed;
        }
    }
    bool stopped = false;
    const ReportProgress watched = [&](int done, int total) {
        stopped = !continueWork(progress, done, total);
        return !stopped;
    };
    const QByteArray content = reportFileContent(document, reportFormatForFileName(fileName), watched);
    if (stopped)
        return ReportResult::Cancelled;
    if (content.isEmpty()) {
        setError(error, QStringLiteral("Не удалось сохранить файл \"%1\": отчёт не удалось подготовить в этом формате.")
                            .arg(nativePath(QFileInfo(fileName).absoluteFilePath())));
        return ReportResult::Failed;
    }
    return writeReportFile(fileName, content, error) ? ReportResult::Done : ReportResult::Failed;
}

}  // namespace numiva
