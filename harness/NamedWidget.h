#pragma once
// Tests reach the parts of a form as a user-level test would: by the object name the form's design
// gives them (the designs' names: "Chart", "clbPersons", "edPName" ...), not through the form's
// generated code.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace numiva::test {

// The child of root named name, of type T; a missing or differently typed child ends the test run
// with the name in the message.
template <class T>
T* named(const QObject* root, const char* name)
{
    T* found = root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qFatal("no %s named \"%s\" under %s", T::staticMetaObject.className(), name,
               root ? root->metaObject()->className() : "null");
    return found;
}

}  // namespace numiva::test
