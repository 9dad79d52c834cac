#pragma once
// Sample reports for export tests, built by the real report builder. Header only: it needs the
// report and engine libraries, which only the tests that use it link.
//
// What a report holds, written out independently of the builder: per person the heading
// "<name> (<date>)" in the highlight colour, bold and underlined; an empty line; the characteristic
// text; an empty line; the profile chart; an empty line. After all persons: an empty line, the
// life chart and a final empty line.

#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "persons/TPersoneDate.h"
#include "report/ReportBuilder.h"
#include "report/ReportPicture.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace numiva::test {

inline QList<TPersoneDate> twoPersons()
{
    return {{QStringLiteral("Иван Петров"), QStringLiteral("25.12.1985")},
            {QStringLiteral("Мария Сидорова"), QStringLiteral("01.03.1990")}};
}

// n persons with different names and dates.
inline QList<TPersoneDate> manyPersons(int n)
{
    QList<TPersoneDate> persons;
    for (int i = 0; i < n; ++i) {
        persons.append({QStringLiteral("Персона %1").arg(i + 1),
                        QStringLiteral("%1.%2.%3").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10,
                                                                                                   QLatin1Char('0'))
                            .arg(1950 + 7 * i)});
    }
    return persons;
}

inline QColor sampleHighlight()
{
    return QColor(0x30, 0x8c, 0xc6);
}

inline QString sampleHeading(const TPersoneDate& person)
{
    return person.name + QStringLiteral(" (") + person.DateText + QStringLiteral(")");
}

inline QString sampleCharacteristic(const TPersoneDate& person)
{
    return QString::fromStdString(characteristicText(digitProfile(person.DateText.toStdString())));
}

inline QTextCharFormat sampleHeadingFormat()
{
    QTextCharFormat format;
    format.setForeground(sampleHighlight());
    format.setFontWeight(QFont::Bold);
    format.setFontUnderline(true);
    return format;
}

// The full report (the one that is saved and printed) as the program builds it: the real report
// builder with its two real charts, the Russian date format, the heading in sampleHighlight() and
// the default font Tahoma 8 pt. The life chart has the given size on screen (its picture is a
// pixel smaller each way); the default is the main window's at start. With a source, the same
// report in pieces as save and print take it.
inline std::unique_ptr<QTextDocument> buildSampleReport(const QList<TPersoneDate>& persons,
                                                        ReportSource* source = nullptr,
                                                        QSize lifeChartSize = QSize(362, 220))
{
    ProfileChart profile;
    profile.resize(231, 260);  // pictures of 230 x 259, as in the main window
    LifeChart life;
    life.resize(lifeChartSize);
    QTextDocument visible;
    auto full = std::make_unique<QTextDocument>();
    full->setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    visible.setDefaultFont(full->defaultFont());
    enableReportPictures(full.get());
    ReportBuilder builder({&profile, &life, &visible, full.get()});
    builder.setDateFormat(DateFormat{DateOrder::DayMonthYear, "."}, 2025);
    builder.setHeadingColor(sampleHighlight());
    builder.rebuild(persons);
    builder.fullReport();  // the life chart picture drawn in
    if (source)
        *source = builder.source();  // the same report in pieces
    return full;
}

// The pictures a document holds, in their order.
inline QList<ChartPicture> picturesOf(const QTextDocument& document)
{
    QList<ChartPicture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const auto picture = reportPictureOf(it.fragment().charFormat()))
                pictures.append(*picture);
    return pictures;
}

// The plain-text form of buildSampleReport: a line per paragraph, a blank per picture.
inline QString expectedSamplePlainText(const QList<TPersoneDate>& persons)
{
    QString text;
    for (const TPersoneDate& person : persons) {
        text += sampleHeading(person) + u'\n';
        text += u'\n';
        text += sampleCharacteristic(person) + u'\n';
        text += u'\n';
        text += QStringLiteral(" \n");
        text += u'\n';
    }
    text += QStringLiteral(" \n");
    text += u'\n';
    return text;
}

}  // namespace numiva::test
