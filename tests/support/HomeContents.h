#pragma once
// What a test finds under a home folder that the program was given to write nothing in. One thing
// may appear there that is not the program's: fontconfig's user cache (~/.cache/fontconfig, or
// $XDG_CACHE_HOME/fontconfig). The system's font library writes it when its configuration names a
// user cache folder and the system-wide cache does not cover a font folder: an ordinary user on a
// fresh machine, or a configuration whose only cache is the user's (root updates the system cache
// instead). The program has no say in it. Every "nothing under the home" check goes through here.

#include <QString>
#include <QStringList>

namespace numiva::test {

// Everything under a folder, hidden entries included, as full paths, sorted.
QStringList everythingUnder(const QString& folder);

// What is left under a home folder besides fontconfig's user cache, relative to the home and
// sorted. The cache folder (".cache/fontconfig" and ".cache" above it, or the fontconfig folder of
// an XDG_CACHE_HOME inside the home) may exist and hold fontconfig's own files only: CACHEDIR.TAG
// and "<hash>-<arch>.cache-<version>". Anything else there, or anywhere else, is reported.
QStringList leftInHome(const QString& home);

}  // namespace numiva::test
