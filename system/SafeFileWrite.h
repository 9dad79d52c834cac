#pragma once
// Writing a whole file so that a failure never leaves a half-written file behind and always says
// truthfully what happened.
//
// Only regular files are written: a folder, device, pipe or socket of that name, or a symbolic link
// to nothing, is refused before anything is written (a link to a file is followed). An existing
// file is replaced atomically (a temporary file beside it with the old one's owner, group,
// permissions and extended attributes — its access control list among them —, renamed over it once
// complete; on Windows ReplaceFileW, which keeps attributes, security and streams), so a failed
// write leaves it as it was. Where that cannot work — no temporary file can be made beside it (a
// folder the user may not write, a name at the file system's length limit), the replacement could
// not keep the old file's owner, group or extended attributes (a file of another user or group in a
// shared folder, an attribute only the system may set), or the folder refuses the rename (a sticky
// folder such as /tmp) — the file is written in place instead, keeping all of these: the space is reserved first, so a full disk or a size limit still leaves it
// unchanged, and a failure after the first byte says that the old content may be damaged.
//
// Messages are Russian and complete: "Не удалось сохранить файл "<full path>": <reason>." followed by
// what became of a file that was there.

#include <QByteArray>
#include <QString>

namespace numiva {

// Writes content as the whole of fileName (relative names are taken from the current folder). On
// failure returns false and, when error is given, sets the message described above.
bool writeFileSafely(const QString& fileName, const QByteArray& content, QString* error = nullptr);

// The message for a name taken by a folder, device, pipe, socket or a symbolic link to nothing;
// empty for a regular file (or a link to one) or a name that is free.
QString notARegularFileText(const QString& fileName);

// The message for a name whose folder does not exist; empty when the folder exists (or cannot be
// examined, which writing then reports with its reason).
QString missingFolderText(const QString& fileName);

// The reason for a system error number (errno) as a message gives it, in Russian ("на диске не
// хватает места").
QString fileErrorReason(int errorNumber);

}  // namespace numiva
