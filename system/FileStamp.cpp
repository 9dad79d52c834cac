#include "system/FileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace numiva {

namespace {

// Size and time as the file system gives them; false when there is no regular file of that name.
bool statFile(const QString& fileName, qint64* size, QDateTime* modified)
{
    const QFileInfo info(fileName);  // a fresh object: nothing cached from an earlier look
    if (!info.exists() || info.isDir())
        return false;
    *size = info.size();
    *modified = info.fileTime(QFileDevice::FileModificationTime);
    return true;
}

}  // namespace

FileStamp FileStamp::ofContent(const QString& fileName, QByteArrayView content)
{
    FileStamp stamp;
    stamp.fileName_ = QFileInfo(fileName).absoluteFilePath();
    stamp.exists_ = statFile(fileName, &stamp.size_, &stamp.modified_);
    stamp.readable_ = true;
    stamp.sha256_ = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    if (stamp.exists_ && stamp.size_ != content.size())
        stamp.size_ = content.size();  // what was read is what the program knows of the file
    return stamp;
}

FileStamp FileStamp::ofFile(const QString& fileName)
{
    FileStamp stamp;
    stamp.fileName_ = QFileInfo(fileName).absoluteFilePath();
    stamp.exists_ = statFile(fileName, &stamp.size_, &stamp.modified_);
    if (!stamp.exists_)
        return stamp;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    stamp.readable_ = hash.addData(&file) && file.error() == QFileDevice::NoError;
    if (stamp.readable_)
        stamp.sha256_ = hash.result();
    return stamp;
}

FileStamp::Changes FileStamp::changesSince() const
{
    if (isNull())
        return Change::None;
    return changesTo(ofFile(fileName_));
}

FileStamp::Changes FileStamp::changesTo(const FileStamp& now) const
{
    Changes changes;
    if (isNull())
        return changes;
    if (exists_ && !now.exists_)
        return Change::Deleted;
    if (!exists_ && !now.exists_)
        return changes;
    if (!exists_ || size_ != now.size_)
        changes |= Change::Size;
    if (modified_ != now.modified_)
        changes |= Change::Time;
    if (!now.readable_)
        changes |= Change::Unreadable;
    else if (!readable_ || sha256_ != now.sha256_)
        changes |= Change::Content;
    return changes;
}

}  // namespace numiva
