#pragma once
// Where the program's windows appear and what their frames offer.

class QRect;
class QWidget;

namespace numiva {

// Moves the window (its frame included) so that its middle is the middle of area.
void centerWindow(QWidget* window, const QRect& area);

// Centres a dialog over the window of its parent; a dialog without a parent stays where it is.
void centerOnOwner(QWidget* dialog);

// A fixed dialog border whose title bar has only the close box.
void setFixedDialogFrame(QWidget* dialog);

}  // namespace numiva
