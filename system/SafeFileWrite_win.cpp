// Writing files and telling what a name stands for, with the Windows calls: the temporary file
// replaces the old one through ReplaceFileW, which keeps the old file's attributes, security (its
// access control list) and streams, atomically on a local NTFS volume. Where it cannot keep them
// all, the file is written in place rather than replaced by one without them.
#include "system/SafeFileWrite.h"

#include "system/SafeFileWrite_p.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <string>

#include <windows.h>

namespace numiva::detail {

namespace {

std::wstring nativeOf(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The reason for a Windows error code, in the words the POSIX side uses where one fits.
QString windowsErrorReason(DWORD code)
{
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return fileErrorReason(ENOSPC);
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return fileErrorReason(EACCES);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return QStringLiteral("файл занят другой программой");
    case ERROR_FILENAME_EXCED_RANGE:
        return fileErrorReason(ENAMETOOLONG);
    case ERROR_WRITE_PROTECT:
        return fileErrorReason(EROFS);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return fileErrorReason(ENOENT);
    case ERROR_DIRECTORY:
        return fileErrorReason(ENOTDIR);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return fileErrorReason(ENOMEM);
    case ERROR_FILE_TOO_LARGE:
        return fileErrorReason(EFBIG);
    default:
        return QStringLiteral("системная ошибка %1 (%2)").arg(code).arg(qt_error_string(int(code)));
    }
}

bool writeAll(HANDLE file, const QByteArray& content, DWORD* error)
{
    qint64 done = 0;
    while (done < content.size()) {
        const DWORD chunk = DWORD(std::min<qint64>(content.size() - done, qint64(1) << 24));
        DWORD written = 0;
        if (!WriteFile(file, content.constData() + done, chunk, &written, nullptr)) {
            *error = GetLastError();
            return false;
        }
        done += written;
    }
    return true;
}

struct Outcome {
    DWORD error = 0;
    bool touchedOld = false;
    bool tempNotCreated = false;
    bool attributesNotKept = false;  // ReplaceFileW could not put the new file in the old one's place
};

// A temporary file beside the target, put in its place once complete.
Outcome writeReplacing(const std::wstring& target, bool exists, const QByteArray& content)
{
    Outcome outcome;
    std::wstring temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temp = target + L'.' + QString::number(QRandomGenerator::global()->generate() % 0x1000000, 36).toStdWString();
        file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        outcome.error = GetLastError();
        outcome.tempNotCreated = true;
        return outcome;
    }
    DWORD error = 0;
    bool ok = writeAll(file, content, &error);
    if (ok && !FlushFileBuffers(file)) {
        ok = false;
        error = GetLastError();
    }
    CloseHandle(file);
    if (ok && exists) {
        // ReplaceFileW keeps the old file's attributes, security and streams, and without
        // REPLACEFILE_IGNORE_MERGE_ERRORS it fails rather than drop any of them. A plain replacing
        // move would give the file the temporary file's security instead: where ReplaceFileW cannot
        // work, the old file stays untouched and is written in place.
        ok = ReplaceFileW(target.c_str(), temp.c_str(), nullptr, 0, nullptr, nullptr);
        if (!ok) {
            error = GetLastError();
            if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
                // ERROR_UNABLE_TO_MOVE_REPLACEMENT without a backup name: the old file is gone
                // already, so the complete new one takes its place as it is.
                outcome.touchedOld = true;
                ok = MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
                if (!ok)
                    error = GetLastError();
            } else {
                outcome.attributesNotKept = true;
            }
        }
    } else if (ok) {
        ok = MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!ok)
            error = GetLastError();
    }
    if (!ok && !outcome.touchedOld)
        DeleteFileW(temp.c_str());  // (with the old file gone, the new content stays beside it)
    outcome.error = ok ? 0 : error;
    return outcome;
}

// Writes over the target itself (created when missing). The file is first made as long as the new
// content, so a full disk leaves an existing file as it was.
Outcome writeInPlace(const std::wstring& target, bool exists, const QByteArray& content)
{
    Outcome outcome;
    HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE | GENERIC_READ, 0, nullptr,
                              exists ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        outcome.error = GetLastError();
        return outcome;
    }
    LARGE_INTEGER oldSize{};
    GetFileSizeEx(file, &oldSize);
    DWORD error = 0;
    LARGE_INTEGER end{};
    end.QuadPart = content.size();
    if (end.QuadPart > oldSize.QuadPart
        && (!SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !SetEndOfFile(file))) {
        error = GetLastError();
        SetFilePointerEx(file, oldSize, nullptr, FILE_BEGIN);
        SetEndOfFile(file);  // no half reservation stays
        CloseHandle(file);
        if (!exists)
            DeleteFileW(target.c_str());
        outcome.error = error;
        return outcome;
    }
    outcome.touchedOld = exists;
    LARGE_INTEGER start{};
    bool ok = SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && writeAll(file, content, &error);
    if (ok)
        ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file) && FlushFileBuffers(file);
    if (!ok && error == 0)
        error = GetLastError();
    CloseHandle(file);
    if (!ok && !exists)
        DeleteFileW(target.c_str());
    outcome.error = ok ? 0 : error;
    return outcome;
}

// The names Windows keeps for its devices in every folder, with any extension: CON, PRN, AUX,
// NUL, COM1-COM9, LPT1-LPT9, CONIN$, CONOUT$ (letter case, blanks and dots at the end ignored).
bool isReservedDeviceName(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    while (name.endsWith(u' '))
        name.chop(1);
    name = name.toUpper();
    if (name == u"CON" || name == u"PRN" || name == u"AUX" || name == u"NUL" || name == u"CONIN$" || name == u"CONOUT$")
        return true;
    return name.size() == 4 && (name.startsWith(u"COM") || name.startsWith(u"LPT")) && name.at(3) >= u'1'
        && name.at(3) <= u'9';
}

}  // namespace

PathKind pathKindOf(const QString& path)
{
    if (isReservedDeviceName(path))
        return PathKind::Device;
    const std::wstring native = nativeOf(path);
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return PathKind::Folder;
    // Devices (NUL, COM1 ...) and pipes answer an open; what they are shows in their file type.
    HANDLE handle = CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return PathKind::RegularFile;  // there, but not to be opened now: writing tells why
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME
            ? PathKind::Missing
            : PathKind::Unknown;
    }
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    switch (type) {
    case FILE_TYPE_DISK:
        return PathKind::RegularFile;
    case FILE_TYPE_CHAR:
        return PathKind::Device;
    case FILE_TYPE_PIPE:
        return PathKind::Pipe;
    default:
        return PathKind::Special;
    }
}

bool writeFileOnPlatform(const QString& path, const QByteArray& content, QString* error)
{
    const std::wstring target = nativeOf(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A read-only file is not replaced either (the folder would allow it).
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
        if (error)
            *error = saveFailureText(path, fileErrorReason(EACCES), OldFile::Kept);
        return false;
    }
    Outcome outcome = writeReplacing(target, exists, content);
    if ((outcome.tempNotCreated
         && (outcome.error == ERROR_ACCESS_DENIED || outcome.error == ERROR_FILENAME_EXCED_RANGE))
        || outcome.attributesNotKept)
        outcome = writeInPlace(target, exists, content);
    return outcome.error == 0
        || writeFailed(error, path, windowsErrorReason(outcome.error), exists, outcome.touchedOld);
}

}  // namespace numiva::detail
