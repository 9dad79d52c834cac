#pragma once
// The help command (F1): the help file lies next to the executable, with the executable's base
// name and the extension ".chm", and is handed to the desktop. When the file is missing, or the
// desktop has no program that shows .chm files, or the desktop refuses the file, a message says
// so (and which package to install) instead of nothing happening.

#include <QString>
#include <QStringList>

class QWidget;

namespace numiva {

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
