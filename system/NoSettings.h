#pragma once
// The program keeps nothing between runs. Qt's own classes do keep things unless told otherwise:
// QFileDialog reads its last folder, history and view from Qt's settings ("QtProject") when it is
// made and writes them back when it goes — a file under ~/.config on Linux, the registry
// (HKEY_CURRENT_USER\Software\QtProject) on Windows.

namespace numiva {

// Sends every QSettings of the process to a place where nothing can be read or written: the
// default format becomes the INI format, and its folders a null device, so reads find nothing,
// writes fail silently, and no folder is made for them. Safe to call more than once.
void keepNoSettings();

// QFileDialog asks for Qt's native settings by name, which keepNoSettings cannot redirect where the
// native format is the registry (Windows): while a NativeSettingsShield is up, the user's part of
// the registry is out of this process's reach, so the dialog reads nothing and writes nothing.
// Raise it around the dialog's construction and destruction (where QFileDialog reads and writes
// its state), not while the dialog is shown. Elsewhere it does nothing.
class NativeSettingsShield {
public:
    NativeSettingsShield() = default;
    ~NativeSettingsShield() { lower(); }
    NativeSettingsShield(const NativeSettingsShield&) = delete;
    NativeSettingsShield& operator=(const NativeSettingsShield&) = delete;

    void raise();
    void lower();
    bool raised() const { return handle_ != nullptr; }

private:
    void* handle_ = nullptr;  // what stands in for the user's registry while raised
};

}  // namespace numiva
