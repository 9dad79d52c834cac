#pragma once
// The lines of the splash screen and the About box that name who may use this copy.

class QLabel;
class QWidget;

namespace numiva {

// Reads the registered owner and organization afresh into the two labels. A failed read is shown
// in the application's standard error box over form; then false is returned.
bool showRegisteredOwner(QWidget* form, QLabel* owner, QLabel* organization);

}  // namespace numiva
