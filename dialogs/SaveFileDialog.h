#pragma once
// The file dialog as SaveDialog configures and runs it.

#include "dialogs/QuietFileDialog.h"

#include <QString>

class QWidget;

namespace numiva {


// The file dialog as SaveDialog configures it. Its accept() takes the typed name exactly as typed,
// double quotes included, refuses a name whose folder is missing or that names a folder, device,
// pipe or socket (with a message; the dialog stays open), and asks before an existing file is
// replaced. chosenFile() is the confirmed name (selectedFiles() cannot hold a name with quotes).
class SaveFileDialog : public QuietFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& caption);

    QString chosenFile() const;

    // The text of the file name field.
    QString typedText() const;
    void setTypedText(const QString& text);

    void accept() override;

private:
    QString chosen_;
};

}  // namespace numiva
