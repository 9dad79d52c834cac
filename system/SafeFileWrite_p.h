#pragma once
// The parts of SafeFileWrite that differ by platform, and the message text they share.

#include <QByteArray>
#include <QString>

namespace numiva::detail {

// What became of the file that was there, for the end of a failure message.
enum class OldFile { None, Kept, MayBeDamaged };

// "Не удалось сохранить файл "<path>": <reason>." and what became of the old file.
QString saveFailureText(const QString& path, const QString& reason, OldFile old);

// The end of a write that failed for reason: sets the message (when error is given) saying what
// became of a file that existed, whether the write may have changed it, and returns false.
bool writeFailed(QString* error, const QString& path, const QString& reason, bool existed, bool touchedOld);

// What a name stands for on the file system.
enum class PathKind { Missing, RegularFile, Folder, Device, Pipe, Socket, Special, Unknown };
PathKind pathKindOf(const QString& path);

// Writes content to the absolute path, known not to be anything but a regular file or a free name.
bool writeFileOnPlatform(const QString& path, const QByteArray& content, QString* error);

}  // namespace numiva::detail
