#pragma once
// When the list may be written over the file it came from. Only a file that holds exactly what
// saving the list would write is this program's own list, read whole: the header row
// "Имя;Дата рождения;Отмечена", three columns, every line taken as it was (nothing skipped, no name
// changed), up to the byte order mark, the line ends and the text encoding. Writing over any other
// file (a spreadsheet's with more columns, a list with lines that were passed over, a vCard file)
// would lose what the list did not take from it, so such a list is saved under a new name beside
// it: "<name> (Numiva).csv".
//
// A file the list may be written over is compared, before each write, with what it was when the
// list was opened from it or saved into it (system/FileStamp.h); a file changed or deleted
// meanwhile is written over only after a question that says what happened.

#include "engine/DateText.h"
#include "persons/TPersoneDate.h"
#include "system/FileStamp.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace numiva {

// Whether bytes hold exactly the list file that entries would be saved as (format and currentYear
// as for listFileCsv), the byte order mark, the line ends and the encoding aside.
bool holdsSavedList(QByteArrayView bytes, const QList<TPersoneDate>& entries, const DateFormat& format,
                    int currentYear);

// The name offered for a list from a file it may not be written over: "<name> (Numiva).csv" in the
// same folder.
QString newListFileNameBeside(const QString& fileName);

// The question before writing over a file that changed since the list was opened from it
// (opened true) or saved into it: what happened, and what writing over it means.
QString fileChangedQuestion(const QString& fileName, FileStamp::Changes changes, const FileStamp& then,
                            const FileStamp& now, bool opened);

}  // namespace numiva
