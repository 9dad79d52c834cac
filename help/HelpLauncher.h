#pragma once
// The help command (F1): the help file lies next to the executable, with the executable's base
// name and the extension ".chm", and is handed to the desktop. When the file is missing, or the
// desktop has no program that shows .chm files, or the desktop refuses the file, a message says
// so (and which package to install) instead of nothing happening.

#include "dialogs/Seam.h"

#include <QString>
#include <QStringList>

class QWidget;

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

class HelpLauncher {
public:
    enum class Outcome { Opened, FileMissing, NoViewer, OpenFailed };

    // The executable's path with its extension replaced by ".chm" (added when it has none):
    // /usr/bin/numiva -> /usr/bin/numiva.chm, C:/Numiva/numiva.exe -> C:/Numiva/numiva.chm.
    static QString helpFileFor(const QString& executablePath);

    // Opens the help file of the executable through the desktop; tells the user in the error box
    // when that cannot be done.
    static Outcome open(QWidget* parent, const QString& executablePath);

    static QString fileMissingText(const QString& helpFile);
    static QString noViewerText();
    static QString openFailedText(const QString& helpFile);
};

}  // namespace numiva
