#pragma once
// Qt's own texts (standard buttons such as "Да" and "Нет", the file and print dialogs, the context
// menus of text fields) in Russian, from the translation embedded in the program.

class QCoreApplication;

namespace numiva {

// Installs Qt's Russian translation into app, once, and makes Russian the default locale of Qt's
// own formatting (the calendar's month and day names, the file dialog's dates); whatever the user's
// locale, since the whole interface is Russian. What the program reads of the user's settings (the
// short date format) still comes from the system's locale. Returns false when the embedded
// translation cannot be read.
bool installQtTranslation(QCoreApplication& app);

}  // namespace numiva
