#pragma once
// The main window as the program builds it, shown on the offscreen platform, with message boxes,
// the save dialog and the print dialog answered in advance, and persons with varied real birth
// dates to fill its list.

#include "app/unMain.h"
#include "bench/BenchSupport.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/SaveDialog.h"
#include "engine/DateText.h"
#include "persons/Person.h"
#include "persons/PersonList.h"
#include "persons/unAddPerson.h"
#include "system/SystemDateFormat.h"
#include "tests/support/SeamGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace numiva::bench {

// Runs on the offscreen platform unless the caller chose another one.
inline void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Handles what is pending now (paint, layout, timers that are due), as the event loop would
// between two user actions.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

inline bool waitExposed(QWidget& widget, int timeoutMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        if (QWindow* w = widget.windowHandle(); w && w->isExposed())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return false;
}

// Persons with distinct names and real birth dates (1930 to 2015) in the user's date layout.
class PersonSource {
public:
    PersonSource() : format_(systemDateFormat()) {}

    Person next()
    {
        static const char* const kFirst[] = {"Анна",  "Иван",  "Мария", "Пётр",  "Ольга",
                                             "Сергей", "Елена", "Дмитрий", "Наталья", "Алексей"};
        static const char* const kLast[] = {"Иванов",  "Смирнов", "Кузнецов", "Попов",   "Соколов",
                                            "Лебедев", "Козлов",  "Новиков",  "Морозов", "Волков"};
        const int index = count_++;
        const int y = 1930 + static_cast<int>(random() % 86);
        const int m = 1 + static_cast<int>(random() % 12);
        const int d = 1 + static_cast<int>(random() % static_cast<std::uint32_t>(daysInMonth(y, m)));
        Person p;
        p.name = QString::fromUtf8(kFirst[index % 10]) + QLatin1Char(' ') + QString::fromUtf8(kLast[(index / 10) % 10])
                 + QStringLiteral(" %1").arg(index + 1, 5, 10, QLatin1Char('0'));
        p.dateText = QString::fromStdString(formatDateText({y, m, d}, format_));
        return p;
    }

    const DateFormat& format() const { return format_; }

private:
    // A fixed sequence, the same in every run.
    std::uint32_t random()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

    DateFormat format_;
    std::uint32_t state_ = 20251213u;
    int count_ = 0;
};

class BenchWindow {
public:
    BenchWindow()
    {
        setCurrentYearOverride(2025);
        window = new TfmMain;
        fmMain = window;
        fmAddPerson = new TfmAddPerson(window);
        fmAddPerson->setPersonList(&window->persons());
        window->setQuitHandler([] {});
        window->show();
        exposed = waitExposed(*window);
        settle();
    }

    ~BenchWindow()
    {
        delete window;  // the dialog goes with it
        fmMain = nullptr;
        fmAddPerson = nullptr;
    }

    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    PersonList& persons() { return window->persons(); }

    // Appends an entry without rebuilding the report (filling the list before a measurement).
    void append(const Person& p, bool ticked)
    {
        auto record = std::make_unique<TPersoneDate>();
        record->DateText = p.dateText;
        const int index = persons().append(p.name, std::move(record));
        if (ticked)
            persons().setTicked(index, true);
    }

    test::SeamGuard seams;  // first: every seam in test mode before the window exists
    TfmMain* window = nullptr;
    bool exposed = false;
};

}  // namespace numiva::bench
