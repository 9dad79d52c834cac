#pragma once
// The add-person dialog on a list of its own, for the tests of the dialog alone: the current year
// fixed at 2025, every seam answered by the test (SeamGuard).

#include "harness/NamedWidget.h"
#include "harness/SeamGuard.h"
#include "persons/PersonList.h"
#include "persons/unAddPerson.h"
#include "system/SystemDateFormat.h"
#include "widgets/TDateEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <memory>

namespace numiva::test {

struct AddPersonFixture {
    AddPersonFixture()
    {
        setCurrentYearOverride(2025);
        persons = std::make_unique<PersonList>(&list);
        dialog.setPersonList(persons.get());
    }

    // Shows the dialog (not modally) and makes it active, as a user would find it.
    bool showActive()
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return false;
        QApplication::setActiveWindow(&dialog);
        return dialog.isActiveWindow();
    }

    QLineEdit* name() { return named<QLineEdit>(&dialog, "edPName"); }
    TDateEdit* date() { return named<TDateEdit>(&dialog, "edPDate"); }

    SeamGuard seams;
    QListView list;
    std::unique_ptr<PersonList> persons;
    TfmAddPerson dialog;
};

}  // namespace numiva::test
