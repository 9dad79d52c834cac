#pragma once
// What a file was like when the program last read or wrote it: its size, its modification time
// and a SHA-256 hash of its content. Before the program writes over a file it opened or saved
// earlier, it compares that stamp with the file as it is now, so that a file changed or deleted by
// someone else meanwhile is not overwritten without a question.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFlags>
#include <QString>

namespace numiva {

class FileStamp {
public:
    // What differs between a stamp and the file now.
    enum class Change {
        None = 0,
        Deleted = 0x1,     // no file of that name any more
        Size = 0x2,
        Time = 0x4,        // modification time
        Content = 0x8,     // the hash of the content
        Unreadable = 0x10, // there, but it could not be read to compare
    };
    Q_DECLARE_FLAGS(Changes, Change)

    FileStamp() = default;

    // The stamp of a file whose whole content the program has just read or written: the size and
    // time the file system gives now, and the hash of that content (so a change between the read
    // and the stamp still shows as a change of content).
    static FileStamp ofContent(const QString& fileName, QByteArrayView content);

    // The stamp of the file as it is now (its content read and hashed piece by piece).
    static FileStamp ofFile(const QString& fileName);

    bool isNull() const { return fileName_.isEmpty(); }
    QString fileName() const { return fileName_; }
    bool exists() const { return exists_; }
    bool readable() const { return readable_; }
    qint64 size() const { return size_; }
    QDateTime modified() const { return modified_; }
    QByteArray sha256() const { return sha256_; }

    // What changed from this stamp to now (taken as ofFile(fileName()) does). A null stamp has
    // nothing to compare with: None.
    Changes changesSince() const;
    // What differs between this stamp and a later one of the same file.
    Changes changesTo(const FileStamp& now) const;

private:
    QString fileName_;
    bool exists_ = false;
    bool readable_ = false;
    qint64 size_ = -1;
    QDateTime modified_;
    QByteArray sha256_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FileStamp::Changes)

}  // namespace numiva
