#pragma once
// Opening a list file, up to the persons it brings: the file is read (regular files only, within a
// size limit), its kind found (vCard by the name's extension .vcf or .vcard or by a first line
// BEGIN:VCARD, CSV otherwise), its text read, and every person accepted as ListImport says. Either
// the file gives persons to add, with the remarks on what was passed over, or it gives none and the
// reason why (in Russian); nothing is added in part.

#include "engine/DateText.h"
#include "persons/ImportIssues.h"
#include "persons/TPersoneDate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace numiva {

enum class ListFileKind { Csv, VCard };

// The kind of a list file from its name, else from its first bytes.
ListFileKind listFileKind(const QString& fileName, QByteArrayView head = {});

// The largest file read: a vCard file may carry photos, a CSV list is text only.
constexpr qint64 kMaxCsvFileSize = 64LL * 1024 * 1024;
constexpr qint64 kMaxVCardFileSize = 256LL * 1024 * 1024;

// Reads the whole file. On failure returns false and sets reason: why, in Russian, starting with a
// small letter and without a full stop ("это папка, а не файл").
bool readListFile(const QString& fileName, QByteArray* bytes, QString* reason);

struct ListFileImport {
    ListFileKind kind = ListFileKind::Csv;
    QList<TPersoneDate> entries;  // the persons to add, in the order of the file
    ImportIssues issues;
    QString failure;  // why the file gives nobody (empty when it gives persons)

    bool ok() const { return failure.isEmpty(); }
};

// The persons the bytes of a list file bring. format and currentYear: the user's short date format
// and the current year; takenNames: the names already in the list when the persons are added to it.
ListFileImport importListData(QByteArrayView bytes, ListFileKind kind, const DateFormat& format, int currentYear,
                              const QStringList& takenNames = {});

// Reads and imports a file (readListFile, then importListData).
ListFileImport importListFile(const QString& fileName, const DateFormat& format, int currentYear,
                              const QStringList& takenNames = {});

// The summary after the persons were added: how many, how many lines or cards were passed over and
// names shortened, then the remarks.
QString importSummary(const ListFileImport& result);

// The message when a file gives nobody: the file, the reason, the remarks, and that the list is as
// it was.
QString importFailureText(const QString& fileName, const ListFileImport& result);

}  // namespace numiva
