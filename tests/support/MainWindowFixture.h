#pragma once
// The main window as the program has it, for tests: created and shown per test with its add-person
// dialog, every seam in test mode (see SeamGuard), the year fixed at 2025.

#include "app/unMain.h"
#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/SaveDialog.h"
#include "persons/PersonList.h"
#include "persons/unAddPerson.h"
#include "system/SystemDateFormat.h"
#include "tests/support/ModalRun.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/SeamGuard.h"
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

class MainWindowFixture {
public:
    MainWindowFixture()
    {
        setCurrentYearOverride(2025);
        window = std::make_unique<TfmMain>();
        fmMain = window.get();
        dialog = new TfmAddPerson(window.get());
        fmAddPerson = dialog;
        dialog->setPersonList(&window->persons());
        window->setQuitHandler([this] { ++quitCalls; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    ~MainWindowFixture()
    {
        fmAddPerson = nullptr;
        fmMain = nullptr;
    }

    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }

    // Runs a timer step now instead of waiting for the 50 ms timer.
    void tick() const { window->TimerTimer(); }

    // Adds an entry the way the program does after the dialog, without the dialog.
    void addPerson(const QString& name, const QString& date, bool ticked = true)
    {
        auto record = std::make_unique<TPersoneDate>();
        record->DateText = date;
        const int index = window->persons().append(name, std::move(record));
        if (ticked)
            window->persons().setTicked(index, true);
        window->clbPersonsClickCheck();
    }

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

    SeamGuard seams;  // first member: in test mode before the window exists, reset after it is gone
    std::unique_ptr<TfmMain> window;
    TfmAddPerson* dialog = nullptr;  // owned by the window
    int quitCalls = 0;
};

}  // namespace numiva::test
