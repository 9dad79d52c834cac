#pragma once
// A name taken by something that is not a regular file, made for a test: the device /dev/null, a
// named pipe, a listening Unix socket or a link to /dev/null. unchanged() tells whether what is
// there is still the same thing (inode, type and device number), so a test sees that a refused
// save touched nothing. POSIX only.

#include <QFile>
#include <QString>

#include <algorithm>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace numiva::test {

class NotARegularFile {
public:
    // kind: "device", "fifo", "socket" or "link"; the name is made in folder (not for "device").
    NotARegularFile(const QString& kind, const QString& folder, const QString& name)
    {
        if (kind == QLatin1String("device")) {
            path_ = QStringLiteral("/dev/null");
        } else {
            path_ = folder + u'/' + name;
            const QByteArray native = QFile::encodeName(path_);
            if (kind == QLatin1String("fifo")) {
                if (::mkfifo(native.constData(), 0600) != 0)
                    return;
            } else if (kind == QLatin1String("socket")) {
                fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                if (fd_ < 0 || size_t(native.size()) >= sizeof(address.sun_path))
                    return;
                std::copy(native.begin(), native.end(), address.sun_path);
                if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
                    return;
            } else if (!QFile::link(QStringLiteral("/dev/null"), path_)) {
                return;
            }
        }
        made_ = ::stat(QFile::encodeName(path_).constData(), &before_) == 0;
    }
    ~NotARegularFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    NotARegularFile(const NotARegularFile&) = delete;
    NotARegularFile& operator=(const NotARegularFile&) = delete;

    bool made() const { return made_; }
    QString path() const { return path_; }

    bool unchanged() const
    {
        struct stat after {};
        return ::stat(QFile::encodeName(path_).constData(), &after) == 0 && after.st_ino == before_.st_ino
               && after.st_mode == before_.st_mode && after.st_rdev == before_.st_rdev;
    }

private:
    QString path_;
    int fd_ = -1;
    bool made_ = false;
    struct stat before_ {};
};

}  // namespace numiva::test
