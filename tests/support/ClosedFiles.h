#pragma once
// Files and folders closed to the test's own user while an object exists (Linux only), for the
// permission tests (PermissionTests.h). Root passes every permission check, so for root a closed
// file or folder is made immutable instead, where the file system has that flag; active() tells
// whether it is closed.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace numiva::test {

namespace detail {

// Sets or clears the immutable flag; false when the file system cannot.
inline bool setImmutable(const QByteArray& path, bool immutable, bool folder)
{
    const int fd = ::open(path.constData(), O_RDONLY | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = false;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// A file or folder closed while the object exists: without write permission for the user
// (closedMode), immutable for root.
class Closed {
public:
    Closed(const QString& path, bool folder, mode_t closedMode, mode_t openMode)
        : path_(QFile::encodeName(path)), folder_(folder), openMode_(openMode)
    {
        if (::geteuid() == 0) {
            immutable_ = setImmutable(path_, true, folder_);
            active_ = immutable_;
        } else {
            active_ = ::chmod(path_.constData(), closedMode) == 0;
        }
    }
    ~Closed()
    {
        if (immutable_)
            setImmutable(path_, false, folder_);
        else if (active_)
            ::chmod(path_.constData(), openMode_);
    }
    Closed(const Closed&) = delete;
    Closed& operator=(const Closed&) = delete;
    bool active() const { return active_; }

private:
    QByteArray path_;
    bool folder_;
    mode_t openMode_;
    bool immutable_ = false;
    bool active_ = false;
};

}  // namespace detail

// A folder in which no file may be made, removed or renamed. Files already in it stay writable.
class ClosedFolder : public detail::Closed {
public:
    explicit ClosedFolder(const QString& folder) : Closed(folder, true, 0555, 0755) {}
};

// A file that may not be written (nor, for root, replaced).
class ClosedFile : public detail::Closed {
public:
    explicit ClosedFile(const QString& file) : Closed(file, false, 0444, 0644) {}
};

}  // namespace numiva::test
