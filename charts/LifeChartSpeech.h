#pragma once
// What the life chart says to a screen reader: for every listed line one line of text with the
// person's name, the level at each age and the average level of the dashed line after it
// ("Анна: 0 лет — 0, 10 лет — 1, …; средний уровень — 2,38"); beyond kSpokenPersons persons the
// rest is counted ("… и ещё 99 500 персон"). It keeps the text until the lines change and tells
// when a change is worth a notice.

#include "charts/LifeChartSeries.h"

#include <QString>

#include <optional>

namespace numiva {

class LifeChartSpeech {
public:
    static constexpr int kSpokenPersons = 500;

    static QString title();                 // "График жизненного уровня"
    static QString yearsOfAge(int years);   // "0 лет", "1 год", "2 года", "21 год"
    static QString moreText(int hidden);    // "… и ещё 3 персоны"
    static QString emptyText();             // "Нет отмеченных персон"

    // The text for these lines.
    static QString textOf(const LifeChartSeries& series);

    // The lines changed: the text is made again when next asked for.
    void changed() { stale_ = true; }
    // The text of the lines as they are (kept between changes).
    const QString& text(const LifeChartSeries& series);

    // A notice to give now: the text told last and the text now, or nothing when it is the same.
    // After this the text now counts as told.
    struct Notice {
        QString before;
        QString now;
    };
    std::optional<Notice> notice(const LifeChartSeries& series);

private:
    QString text_;
    bool stale_ = true;
    QString told_;
};

}  // namespace numiva
