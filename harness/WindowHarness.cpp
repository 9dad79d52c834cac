#include "harness/WindowHarness.h"

#include "persons/PersonList.h"
#include "persons/unAddPerson.h"
#include "system/SystemDateFormat.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWindow>

namespace numiva::test {

WindowHarness::WindowHarness()
{
    setCurrentYearOverride(2025);
    window = std::make_unique<TfmMain>();
    fmMain = window.get();
    dialog = new TfmAddPerson(window.get());
    fmAddPerson = dialog;
    dialog->setPersonList(&window->persons());
    window->setQuitHandler([this] { ++quitCalls; });
    window->show();
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (const QWindow* handle = window->windowHandle(); handle && handle->isExposed()) {
            exposed_ = true;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

WindowHarness::~WindowHarness()
{
    window.reset();  // the dialog goes with it
    fmAddPerson = nullptr;
    fmMain = nullptr;
}

PersonList& WindowHarness::persons() const
{
    return window->persons();
}

void WindowHarness::append(const TPersoneDate& person) const
{
    persons().append(person);
}

void WindowHarness::addPerson(const QString& name, const QString& date, bool ticked) const
{
    persons().append({name, date, ticked});
    window->clbPersonsClickCheck();
}

}  // namespace numiva::test
