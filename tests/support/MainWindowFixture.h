#pragma once
// The main window as the program has it, for tests: the window harness (created and shown per
// test with its add-person dialog, every seam in test mode, the year fixed at 2025) with the steps
// tests take through it.

#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/SaveDialog.h"
#include "harness/NamedWidget.h"
#include "harness/WindowHarness.h"
#include "persons/PersonList.h"
#include "persons/unAddPerson.h"
#include "system/SystemDateFormat.h"
#include "tests/support/ModalRun.h"
#include "tests/support/TestSupport.h"
#include "widgets/TDateEdit.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace numiva::test {

class MainWindowFixture : public WindowHarness {
public:
    MainWindowFixture() { QVERIFY(exposed()); }

    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }

    // Runs a timer step now instead of waiting for the 50 ms timer.
    void tick() const { window->TimerTimer(); }

    // Runs the add command; interact works in the open dialog and must end it. A dialog still open
    // after ten seconds is cancelled, so a broken test fails instead of hanging.
    void runAddDialog(const std::function<void()>& interact)
    {
        whenShownModally(
            dialog,
            [this, interact] {
                if (!dialog->isActiveWindow())
                    QTest::qFail("the add-person dialog did not become active", __FILE__, __LINE__);
                interact();
            },
            "the add-person dialog");
        window->btAddClick();
    }

    // Adds a person through the dialog by typing: name, date digits, then Enter.
    // Returns whether OK was enabled when Enter was pressed.
    bool addThroughDialog(const QString& name, const QString& dateDigits)
    {
        bool okEnabled = false;
        runAddDialog([&] {
            typeText(named<QLineEdit>(dialog, "edPName"), name);
            QTest::keyClick(named<QLineEdit>(dialog, "edPName"), Qt::Key_Tab);
            typeText(named<numiva::TDateEdit>(dialog, "edPDate")->lineEdit(), dateDigits);
            okEnabled = named<QPushButton>(dialog, "btOK")->isEnabled();
            if (okEnabled)
                QTest::keyClick(named<numiva::TDateEdit>(dialog, "edPDate")->lineEdit(), Qt::Key_Return);
            else
                QTest::keyClick(named<numiva::TDateEdit>(dialog, "edPDate")->lineEdit(), Qt::Key_Escape);
        });
        return okEnabled;
    }

    // What the desktop was asked to open.
    static const QList<QUrl>& opened() { return DesktopOpener::history(); }
};

}  // namespace numiva::test
