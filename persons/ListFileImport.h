#pragma once
// Opening a list file, up to the persons it brings: the file is read (regular files only, within a
// size limit), its kind found (vCard by the name's extension .vcf or .vcard or by a first line
// BEGIN:VCARD, CSV otherwise), its text read, and every person accepted as ListImport says. Either
// the file gives persons to add, with the remarks on what was passed over, or it gives none and the
// reason why (in Russian); nothing is added in part.

#include "engine/DateText.h"
#include "persons/ImportIssues.h"
#include "persons/ListFileTypes.h"
#include "persons/TPersoneDate.h"
#include "system/FileStamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace numiva {

// The kind of a list file from its name (ListFileTypes.h), else from its first bytes.
ListFileKind listFileKind(const QString& fileName, QByteArrayView head = {});

// The largest file read: a vCard file may carry photos, a CSV list is text only.
constexpr qint64 kMaxCsvFileSize = 64LL * 1024 * 1024;
constexpr qint64 kMaxVCardFileSize = 256LL * 1024 * 1024;

// Reads the whole file. On failure returns false and sets reason: why, in Russian, starting with a
// small letter and without a full stop ("это папка, а не файл").
bool readListFile(const QString& fileName, QByteArray* bytes, QString* reason);

// Told how far the reading has come (done of total, in bytes of the file); returns false to stop
// (the user pressed Cancel).
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

struct ListFileImport {
    ListFileKind kind = ListFileKind::Csv;
    QList<TPersoneDate> entries;  // the persons to add, in the order of the file
    QList<int> lines;             // the line or card each entry came from
    ImportIssues issues;
    QString failure;  // why the file gives nobody (empty when it gives persons)
    bool cancelled = false;  // stopped by the progress callback (failure says so)

    // The file holds exactly what this program writes for these persons (its own list format, byte
    // for byte), so writing the list over it loses nothing of the file.
    bool ownFormat = false;

    FileStamp stamp;  // the file as it was read (size, time, content hash); null for data not from a file

    // What the summary tells of how the file was read (empty when there is nothing to tell).
    QString encodingNote;   // "Кодировка файла: Windows-1251."
    QString headerNote;     // the header row and what its columns were taken for
    QString slashNote;      // the order of day and month of dates with "/"
    int twoDigitYears = 0;  // dates whose year was written with two digits
    int twoDigitFirst = 0, twoDigitLast = 0;
    QString dateColumnHint;    // where the dates were taken from, for a file that gave nobody
    QString singleReasonNote;  // every line or card refused for one reason: that reason, and what to do

    bool ok() const { return failure.isEmpty(); }
    // Nothing of the file was passed over or changed.
    bool complete() const { return ok() && issues.total() == 0; }
};

// The persons the bytes of a list file bring. format and currentYear: the user's short date format
// (its order also decides dates with "/" that their column leaves ambiguous) and the current year
// (two-digit years); takenNames: the names already in the list when the persons are added to it.
ListFileImport importListData(QByteArrayView bytes, ListFileKind kind, const DateFormat& format, int currentYear,
                              const QStringList& takenNames = {}, const ImportProgress& progress = {});

// Reads and imports a file (readListFile, then importListData): the one way a list file is opened,
// by the window, the tests and the benchmarks.
ListFileImport importListFile(const QString& fileName, const DateFormat& format, int currentYear,
                              const QStringList& takenNames = {}, const ImportProgress& progress = {});

// Takes out of an import the persons whose names are taken already (the list the file is added
// to), each with its remark, as importing with those names taken would; the file is not read again.
void excludeTakenNames(ListFileImport& result, const QStringList& takenNames);

// The summary after the persons were added: how many, how many lines or cards were passed over and
// names shortened, then the remarks.
QString importSummary(const ListFileImport& result);

// The message when a file gives nobody: the file, the reason, the remarks, and that the list is as
// it was.
QString importFailureText(const QString& fileName, const ListFileImport& result);

}  // namespace numiva
