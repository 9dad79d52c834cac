#pragma once
// What a save left behind, as the save tests check it: whether a file was replaced (a new inode)
// or written in place, and the message a failed save gives.

#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace numiva::test {

// The file's inode number, 0 when it is not there.
inline ino_t inodeOf(const QString& fileName)
{
    struct stat st {};
    return ::stat(QFile::encodeName(fileName).constData(), &st) == 0 ? st.st_ino : 0;
}

// The message of a save that failed for a reason, with what became of the old file after it.
inline QString saveFailedText(const QString& fileName, const QString& reason, const QString& tail = QString())
{
    return QStringLiteral("Не удалось сохранить файл \"%1\": %2.").arg(fileName, reason) + tail;
}

// The tail of that message when the old file is untouched.
inline const QString kOldFileKept = QStringLiteral(" Прежний файл остался без изменений.");

}  // namespace numiva::test
