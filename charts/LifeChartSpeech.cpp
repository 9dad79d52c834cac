/*
 * Builds the life chart's Russian screen-reader text from a series, one line per listed line. text
 * keeps the result in text_ until changed() marks it stale, and notice compares it with the text
 * told last.
 */
#include "charts/LifeChartSpeech.h"

#include "dialogs/AccessibleText.h"
#include "engine/RussianPlural.h"

#include <QLocale>
#include <QStringList>

namespace numiva {

namespace {

QString word(long long n, const char* one, const char* few, const char* many)
{
    // russianPlural picks among the three forms by n; the chosen view is read as UTF-8.
    const std::string_view chosen = russianPlural(n, one, few, many);
    return QString::fromUtf8(chosen.data(), static_cast<qsizetype>(chosen.size()));
}

}  // namespace

QString LifeChartSpeech::title()
{
    return spokenNames::lifeChart();
}

QString LifeChartSpeech::yearsOfAge(int years)
{
    return QString::number(years) + u' ' + word(years, "год", "года", "лет");
}

QString LifeChartSpeech::moreText(int hidden)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The Russian locale groups digits in large counts.
    return QStringLiteral("… и ещё ") + russian.toString(hidden) + u' ' + word(hidden, "персона", "персоны", "персон");
}

QString LifeChartSpeech::emptyText()
{
    return QStringLiteral("Нет отмеченных персон");
}

QString LifeChartSpeech::textOf(const LifeChartSeries& series)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QStringList lines;
    // At most kSpokenPersons lines are spoken: with 600 listed, 500 lines plus a count of 100
    // more.
    for (const int index : series.listed(kSpokenPersons)) {
        const LifeChartSeries::Line& line = series.at(index);
        QStringList levels;
        levels.reserve(line.points.size());
        for (const QPointF& point : line.points)
            levels.append(yearsOfAge(qRound(point.x())) + QStringLiteral(" — ") + russian.toString(point.y(), 'g', 3));
        QString spoken = line.title + QStringLiteral(": ") + levels.join(QStringLiteral(", "));
        if (const std::optional<double> average = series.averageOf(index))
            spoken += QStringLiteral("; средний уровень — ") + russian.toString(*average, 'g', 3);
        lines.append(spoken);
    }
    // With no listed lines the empty text is returned, even if unlisted lines exist.
    if (lines.isEmpty())
        return emptyText();
    if (series.listedCount() > lines.size())
        lines.append(moreText(series.listedCount() - static_cast<int>(lines.size())));
    return lines.join(QLatin1Char('\n'));
}

const QString& LifeChartSpeech::text(const LifeChartSeries& series)
{
    if (stale_) {
        text_ = textOf(series);
        stale_ = false;
    }
    return text_;
}

std::optional<LifeChartSpeech::Notice> LifeChartSpeech::notice(const LifeChartSeries& series)
{
    const QString& now = text(series);
    // told_ starts empty, so the first non-empty text always gives a notice.
    if (now == told_)
        return std::nullopt;
    Notice notice{told_, now};
    told_ = now;
    return notice;
}

}  // namespace numiva
