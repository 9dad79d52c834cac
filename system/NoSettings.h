#pragma once
// The program keeps nothing between runs. Qt's own classes do keep things unless told otherwise:
// QFileDialog reads its last folder, history and view from Qt's settings ("QtProject") when it is
// made and writes them back when it goes — a file under ~/.config on Linux, the registry
// (HKEY_CURRENT_USER\Software\QtProject) on Windows.

namespace numiva {

// Sends every QSettings of the process to a place where nothing can be read or written: the
// default format becomes the INI format (no registry), and its folders a null device, so reads find
// nothing, writes fail silently, and no folder is made for them. Safe to call more than once.
void keepNoSettings();

}  // namespace numiva
