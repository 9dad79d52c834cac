#pragma once
// Qt's own texts (standard buttons such as "Да" and "Нет", the file and print dialogs, the context
// menus of text fields) in Russian, from the translation embedded in the program.

class QCoreApplication;

namespace numiva {

// Installs Qt's Russian translation into app, once; whatever the user's locale, since the whole
// interface is Russian. Returns false when the embedded translation cannot be read.
bool installQtTranslation(QCoreApplication& app);

}  // namespace numiva
