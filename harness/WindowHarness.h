#pragma once
// The main window as the program builds it, for the tests and the benchmarks alike: made with its
// add-person dialog and shown, every seam in test mode (SeamGuard), the current year fixed at 2025
// and the quit command counted instead of ending the event loop.

#include "app/unMain.h"
#include "harness/SeamGuard.h"
#include "persons/TPersoneDate.h"

#include <memory>

namespace numiva {
class PersonList;
class TfmAddPerson;
}  // namespace numiva

namespace numiva::test {

class WindowHarness {
public:
    WindowHarness();
    ~WindowHarness();

    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    // Whether the window came on screen (was exposed) within five seconds.
    bool exposed() const { return exposed_; }

    PersonList& persons() const;

    // Appends a person as an opened list does, without rebuilding the report (filling the list
    // before a measurement or a test).
    void append(const TPersoneDate& person) const;

    // Appends a person and rebuilds the report, as the add command does after its dialog.
    void addPerson(const QString& name, const QString& date, bool ticked = true) const;

    SeamGuard seams;  // first member: in test mode before the window exists, reset after it is gone
    std::unique_ptr<TfmMain> window;
    TfmAddPerson* dialog = nullptr;  // owned by the window
    int quitCalls = 0;

private:
    bool exposed_ = false;
};

}  // namespace numiva::test
