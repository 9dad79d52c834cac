#include "dialogs/QuietFileDialog.h"

namespace numiva {

QuietFileDialog::QuietFileDialog(QWidget* parent, const QString& caption) : QFileDialog(parent, caption)
{
    shield.lower();  // made: the user's registry is back for the shown dialog (icons, folders)
}

QuietFileDialog::~QuietFileDialog()
{
    shield.raise();  // QFileDialog's destructor, next, writes its state
}

}  // namespace numiva
