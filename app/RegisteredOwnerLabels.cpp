/*
 * Fills the owner and organization labels from the registration reader, turning a thrown error
 * into an error box and a false result.
 */
#include "app/RegisteredOwnerLabels.h"

#include "dialogs/MessageBox.h"
#include "system/RegisteredOwner.h"

#include <QLabel>

#include <exception>

namespace numiva {

bool showRegisteredOwner(QWidget* form, QLabel* owner, QLabel* organization)
{
    try {
        owner->setText(GetRegisteredOwner());
        organization->setText(GetRegisteredOrganization());
    } catch (const std::exception& e) {
        MessageBox::showError(form, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

}  // namespace numiva
