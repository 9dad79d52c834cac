#pragma once
// Whether the desktop has a program that shows a file, asked before the help file is handed over, so
// that a desktop without a .chm viewer gets a message instead of silence.

#include "dialogs/Seam.h"

#include <QString>
#include <QStringList>

namespace numiva {

// Whether the desktop has a program for a file: on Linux an installed application whose desktop
// entry declares the file's MIME type. Tests answer in advance (setNextAnswer) and read the files
// asked about (history); in test mode an unanswered lookup finds a viewer. While the desktop
// opener is in test mode the desktop is not asked either.
class HelpViewerLookup : public Seam<bool, QString> {
public:
    static bool hasViewerFor(const QString& file);
};

// The ids of the desktop entries (*.desktop, also in subfolders) under the applications folders,
// given from the highest precedence down, that declare one of the MIME types and whose program is
// installed. An entry hides the entries of the same id in folders of lower precedence (so a user's
// Hidden=true entry removes a system one).
QStringList desktopApplicationsFor(const QStringList& mimeTypes, const QStringList& applicationFolders);

// The desktop's own answer: the MIME type of the file (with its aliases) against the entries in
// the applications folders of the XDG data folders. Elsewhere than on Linux the shell finds the
// program itself, and the answer is yes.
bool desktopHasViewerFor(const QString& file);

}  // namespace numiva
