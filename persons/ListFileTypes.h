#pragma once
// The one table of person list file names: which suffixes open as a CSV list and which as vCard.
// The open dialog's filters, the files a drop on the window may carry and the importer's choice of
// reader all come from it.

#include <QString>
#include <QStringList>

#include <optional>

namespace numiva {

enum class ListFileKind { Csv, VCard };

// The suffixes (lower case, without the dot) of one kind, in the order the filters show them.
QStringList listFileSuffixes(ListFileKind kind);
// Every list file suffix.
QStringList listFileSuffixes();

// The kind a file name's suffix says (letter case ignored); nothing for another suffix.
std::optional<ListFileKind> listFileKindOfName(const QString& fileName);

// Whether the name has one of the suffixes above.
bool isListFileName(const QString& fileName);

// The open dialog's filters: all list files, CSV lists, vCard contacts, all files.
QStringList listFileDialogFilters();

}  // namespace numiva
