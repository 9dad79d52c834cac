// Writing files and telling what a name stands for, with the POSIX calls: the temporary file, its
// rename over the old one and the in-place way are done by hand so that owner, permissions, the
// access control list and the other extended attributes, and every error number stay known.
#include "system/SafeFileWrite.h"

#include "system/SafeFileWrite_p.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace numiva::detail {

namespace {

// The result of one way of writing: 0 or the system's error number, and whether a file that was
// there may have been changed.
struct Outcome {
    int error = 0;
    bool touchedOld = false;
    bool tempNotCreated = false;  // the atomic way failed before anything was written
    bool ownerNotKept = false;    // the replacement could not take the old file's owner or group
    bool attributesNotKept = false;  // nor its extended attributes (the access control list among them)
    bool renameRefused = false;   // complete, but the folder refused to put it in the old one's place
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

// The names of a file's extended attributes (each ends in a zero byte); get(nullptr, 0) gives the
// size needed. Empty on a file system without them.
template <class List>
int attributeNames(List list, QByteArray* names)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? 0 : errno;
        names->resize(size);
        if (size == 0)
            return 0;
        const ssize_t got = list(names->data(), size_t(size));
        if (got >= 0) {
            names->resize(got);
            return 0;
        }
        if (errno != ERANGE)  // grown meanwhile: ask again
            return errno;
    }
    return ERANGE;
}

// One attribute's value; false with errno set when it cannot be read.
template <class Get>
bool attributeValue(Get get, QByteArray* value)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return false;
        value->resize(size);
        if (size == 0)
            return true;
        const ssize_t got = get(value->data(), size_t(size));
        if (got >= 0) {
            value->resize(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    errno = ERANGE;
    return false;
}

QList<QByteArray> splitNames(const QByteArray& names)
{
    QList<QByteArray> out;
    for (const QByteArray& name : names.split('\0')) {
        if (!name.isEmpty())
            out.append(name);
    }
    return out;
}

// Gives the new file (fd) exactly the extended attributes of the old one (from): the access
// control list (system.posix_acl_access), user attributes and whatever else the old file has; an
// attribute the new file took from its folder that the old one lacks (a default ACL) is removed.
// Returns 0 or the error number of the first attribute that could not be kept.
int keepAttributes(const QByteArray& from, int fd)
{
    QByteArray oldNames;
    if (const int error = attributeNames([&](char* buffer, size_t size) { return ::listxattr(from.constData(), buffer, size); },
                                         &oldNames))
        return error;
    QByteArray newNames;
    if (const int error = attributeNames([&](char* buffer, size_t size) { return ::flistxattr(fd, buffer, size); }, &newNames))
        return error;
    const QList<QByteArray> keep = splitNames(oldNames);
    for (const QByteArray& name : keep) {
        QByteArray value;
        if (!attributeValue([&](void* buffer, size_t size) { return ::getxattr(from.constData(), name.constData(), buffer, size); },
                            &value))
            return errno;
        QByteArray present;
        if (attributeValue([&](void* buffer, size_t size) { return ::fgetxattr(fd, name.constData(), buffer, size); },
                           &present)
            && present == value)
            continue;  // already so (a security label the new file got anyway)
        if (::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return errno;
    }
    for (const QByteArray& name : splitNames(newNames)) {
        if (!keep.contains(name) && ::fremovexattr(fd, name.constData()) != 0 && errno != ENODATA)
            return errno;
    }
    return 0;
}

// A temporary file beside the target, renamed over it once complete. The temporary file takes the
// old file's owner, group and permissions; a new file gets the usual ones (0666 less the umask).
// Where the owner or group cannot be kept (another user's file in a shared folder, a group the user
// is not in), nothing is replaced: ownerNotKept says so and the caller writes in place. The same
// when the old file's extended attributes (its access control list among them) cannot all be given
// to the new one: attributesNotKept.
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
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            outcome.error = errno;
            outcome.ownerNotKept = true;
            closeChecked(fd, 0);
            ::unlink(temp.constData());
            return outcome;
        }
        if (const int error = keepAttributes(target, fd)) {
            outcome.error = error;
            outcome.attributesNotKept = true;
            closeChecked(fd, 0);
            ::unlink(temp.constData());
            return outcome;
        }
        // After fchown, which clears set-id bits; after the access control list, whose mask is the
        // group's bits of the mode (the old file's pair agrees).
        (void)::fchmod(fd, old->st_mode & 07777);
    }
    int error = writeAll(fd, content, false);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    error = closeChecked(fd, error);
    if (error == 0 && ::rename(temp.constData(), target.constData()) != 0) {
        error = errno;
        // A sticky folder (like /tmp) lets only a file's owner replace it, and a mount point cannot
        // be replaced at all; the file itself may still be written.
        outcome.renameRefused = error == EPERM || error == EACCES || error == EBUSY;
    }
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

}  // namespace

PathKind pathKindOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unknown;
    if (S_ISREG(st.st_mode))
        return PathKind::RegularFile;
    if (S_ISDIR(st.st_mode))
        return PathKind::Folder;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return PathKind::Device;
    if (S_ISFIFO(st.st_mode))
        return PathKind::Pipe;
    if (S_ISSOCK(st.st_mode))
        return PathKind::Socket;
    return PathKind::Special;
}

bool writeFileOnPlatform(const QString& path, const QByteArray& content, QString* error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat current {};
    const bool exists = ::stat(native.constData(), &current) == 0;
    if (!exists && errno != ENOENT) {
        if (error)
            *error = saveFailureText(path, fileErrorReason(errno), OldFile::None);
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
            *error = saveFailureText(path, fileErrorReason(errno), OldFile::Kept);
        return false;
    }

    Outcome outcome = writeReplacing(target, exists ? &current : nullptr, content);
    const int first = outcome.error;
    // No temporary file beside it (the folder may not be written, or the name leaves no room for a
    // longer one), a replacement that would change the file's owner or group or lose its extended
    // attributes (an access control list that lets a colleague write it), or a folder that refuses
    // the rename: the file itself may still be written in place, from the content already complete
    // in memory.
    if ((outcome.tempNotCreated && (first == EACCES || first == EPERM || first == ENAMETOOLONG))
        || outcome.ownerNotKept || outcome.attributesNotKept || outcome.renameRefused)
        outcome = writeInPlace(target, exists, content);
    return outcome.error == 0
        || writeFailed(error, path, fileErrorReason(outcome.error), exists, outcome.touchedOld);
}

}  // namespace numiva::detail
