#pragma once
// The file dialog as SaveDialog configures and runs it.

#include "system/NoSettings.h"

#include <QFileDialog>
#include <QString>

class QWidget;

namespace numiva {

// Keeps Qt's settings nowhere, and raises a NativeSettingsShield for the part of a dialog's life
// that comes before the dialog's own constructor body and after its destructor body.
struct ShieldedFromNativeSettings {
    ShieldedFromNativeSettings()
    {
        keepNoSettings();
        shield.raise();
    }
    NativeSettingsShield shield;
};

// The file dialog as SaveDialog configures it. Its accept() takes the typed name exactly as typed,
// double quotes included, refuses a name whose folder is missing or that names a folder, device,
// pipe or socket (with a message; the dialog stays open), and asks before an existing file is
// replaced. chosenFile() is the confirmed name (selectedFiles() cannot hold a name with quotes).
//
// QFileDialog reads its state from Qt's native settings when it is made and writes it back when it
// goes; the shield, a base made before and destroyed after QFileDialog, keeps both away from them.
class SaveFileDialog : private ShieldedFromNativeSettings, public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& caption);
    ~SaveFileDialog() override;

    QString chosenFile() const;

    // The text of the file name field.
    QString typedText() const;
    void setTypedText(const QString& text);

    void accept() override;

private:
    QString chosen_;
};

}  // namespace numiva
