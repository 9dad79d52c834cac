#pragma once
// The main window as the program builds it (the window harness the tests use too), shown on the
// offscreen platform with every seam answering in advance, and persons with varied real birth
// dates to fill its list.

#include "app/unMain.h"
#include "bench/BenchSupport.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/SaveDialog.h"
#include "engine/DateText.h"
#include "harness/WindowHarness.h"
#include "persons/PersonList.h"
#include "persons/TPersoneDate.h"
#include "system/SystemDateFormat.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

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

// Persons with distinct names and real birth dates (1930 to 2015) in the user's date layout.
class PersonSource {
public:
    PersonSource() : format_(systemDateFormat()) {}

    TPersoneDate next()
    {
        static const char* const kFirst[] = {"Анна",  "Иван",  "Мария", "Пётр",  "Ольга",
                                             "Сергей", "Елена", "Дмитрий", "Наталья", "Алексей"};
        static const char* const kLast[] = {"Иванов",  "Смирнов", "Кузнецов", "Попов",   "Соколов",
                                            "Лебедев", "Козлов",  "Новиков",  "Морозов", "Волков"};
        const int index = count_++;
        const int y = 1930 + static_cast<int>(random() % 86);
        const int m = 1 + static_cast<int>(random() % 12);
        const int d = 1 + static_cast<int>(random() % static_cast<std::uint32_t>(daysInMonth(y, m)));
        TPersoneDate p;
        p.name = QString::fromUtf8(kFirst[index % 10]) + QLatin1Char(' ') + QString::fromUtf8(kLast[(index / 10) % 10])
                 + QStringLiteral(" %1").arg(index + 1, 5, 10, QLatin1Char('0'));
        p.DateText = QString::fromStdString(formatDateText({y, m, d}, format_));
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

// The window harness shown on the offscreen platform, settled before the first measurement.
class BenchWindow : public test::WindowHarness {
public:
    BenchWindow() { settle(); }

    // Appends an entry without rebuilding the report (filling the list before a measurement).
    void append(const TPersoneDate& p, bool ticked) const { WindowHarness::append({p.name, p.DateText, ticked}); }
};

}  // namespace numiva::bench
