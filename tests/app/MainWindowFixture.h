#pragma once
// The main window as the program has it, for tests: created and shown per test with its add-person
// dialog, message boxes answered in advance, the desktop opener recorded, the year fixed at 2025.

#include "app/unMain.h"
#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/SaveDialog.h"
#include "persons/PersonList.h"
#include "persons/unAddPerson.h"
#include "system/SystemDateFormat.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace numiva::test {

class MainWindowFixture {
public:
    MainWindowFixture()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearHistory();
        SaveDialog::setTestMode(true);
        SaveDialog::clearHistory();
        PrintDialog::setTestMode(true);
        PrintDialog::clearHistory();
        setCurrentYearOverride(2025);
        DesktopOpener::setHandler([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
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
        DesktopOpener::resetHandler();
        setCurrentYearOverride(std::nullopt);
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
            window->persons().setChecked(index, true);
        window->clbPersonsClickCheck();
    }

    // Runs the add command; interact works in the open dialog and must end it. A dialog still open
    // after ten seconds is cancelled, so a broken test fails instead of hanging.
    void runAddDialog(const std::function<void()>& interact)
    {
        QTimer::singleShot(0, dialog, [this, interact] {
            // As for a user: the dialog is the active window before anything is typed. The
            // offscreen platform activates no windows by itself.
            QApplication::setActiveWindow(dialog);
            if (!dialog->isActiveWindow())
                QTest::qFail("the add-person dialog did not become active", __FILE__, __LINE__);
            interact();
        });
        QTimer::singleShot(10000, dialog, [this] {
            if (dialog->isVisible()) {
                QTest::qFail("the add-person dialog was left open", __FILE__, __LINE__);
                dialog->reject();
            }
        });
        window->btAddClick();
    }

    // Adds a person through the dialog by typing: name, date digits, then Enter.
    // Returns whether OK was enabled when Enter was pressed.
    bool addThroughDialog(const QString& name, const QString& dateDigits)
    {
        bool okEnabled = false;
        runAddDialog([&] {
            typeText(dialog->edPName, name);
            QTest::keyClick(dialog->edPName, Qt::Key_Tab);
            typeText(dialog->edPDate->lineEdit(), dateDigits);
            okEnabled = dialog->btOK->isEnabled();
            if (okEnabled)
                QTest::keyClick(dialog->edPDate->lineEdit(), Qt::Key_Return);
            else
                QTest::keyClick(dialog->edPDate->lineEdit(), Qt::Key_Escape);
        });
        return okEnabled;
    }

    std::unique_ptr<TfmMain> window;
    TfmAddPerson* dialog = nullptr;  // owned by the window
    QList<QUrl> opened;
    int quitCalls = 0;
};

}  // namespace numiva::test
