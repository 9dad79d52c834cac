#pragma once
// A report document as the report builder makes it, for export tests. Header only: it needs the
// report and engine libraries, which only the tests that use it link.
//
// Per person: heading "<name> (<date>)" in the highlight colour, bold and underlined; an empty
// line; the characteristic text; an empty line; the profile chart (230 x 259); an empty line.
// After all persons: the life chart (361 x 219) and a final empty line. Default font Tahoma 8 pt.

#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "report/ReportPicture.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace numiva::test {

struct SamplePerson {
    QString name;
    QString dateText;
};

inline QList<SamplePerson> twoSamplePersons()
{
    return {{QStringLiteral("Иван Петров"), QStringLiteral("25.12.1985")},
            {QStringLiteral("Мария Сидорова"), QStringLiteral("01.03.1990")}};
}

// n persons with different names and dates.
inline QList<SamplePerson> manySamplePersons(int n)
{
    QList<SamplePerson> persons;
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

inline QString sampleHeading(const SamplePerson& person)
{
    return person.name + QStringLiteral(" (") + person.dateText + QStringLiteral(")");
}

inline QString sampleCharacteristic(const SamplePerson& person)
{
    return QString::fromStdString(characteristicText(digitProfile(person.dateText.toStdString())));
}

inline QSize sampleProfileSize()
{
    return {230, 259};
}

inline QSize sampleLifeChartSize()
{
    return {361, 219};
}

// The profile chart: a frame, nine bars of the digit counters and their labels, all vectors.
inline ReportPicture sampleProfileChart(const SamplePerson& person)
{
    const DigitCounts counts = digitProfile(person.dateText.toStdString());
    return ReportPicture::record(sampleProfileSize(), [counts](QPainter& p) {
        p.fillRect(QRect(0, 0, 230, 259), Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRect(0, 0, 229, 258));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(10);
        p.setFont(font);
        for (int digit = 1; digit <= 9; ++digit) {
            const int height = 20 * counts[digit];
            const QRect bar(10 + (digit - 1) * 24, 230 - height, 18, height);
            p.fillRect(bar, QColor::fromHsv(digit * 36, 200, 220));
            p.drawText(QRect(bar.left(), 234, 18, 20), Qt::AlignCenter, QString::number(digit));
        }
    });
}

// The life chart: a frame, one line per person and a dashed level line, all vectors.
inline ReportPicture sampleLifeChart(int persons)
{
    return ReportPicture::record(sampleLifeChartSize(), [persons](QPainter& p) {
        p.fillRect(QRect(0, 0, 361, 219), Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRect(0, 0, 360, 218));
        for (int i = 0; i < persons; ++i) {
            QPolygonF line;
            for (int x = 0; x <= 10; ++x)
                line << QPointF(20 + 32 * x, 200 - ((x * 37 + i * 53) % 9) * 20);
            p.setPen(QPen(QColor::fromHsv((i * 67) % 360, 255, 200), 2));
            p.drawPolyline(line);
            p.setPen(QPen(QColor::fromHsv((i * 67) % 360, 255, 200), 1, Qt::DashLine));
            p.drawLine(QPointF(20, 100 + 5 * i), QPointF(340, 100 + 5 * i));
        }
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(10);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 2, 361, 14), Qt::AlignCenter, QStringLiteral("График жизни"));
    });
}

inline QTextCharFormat sampleHeadingFormat()
{
    QTextCharFormat format;
    format.setForeground(sampleHighlight());
    format.setFontWeight(QFont::Bold);
    format.setFontUnderline(true);
    return format;
}

inline std::unique_ptr<QTextDocument> buildSampleReport(const QList<SamplePerson>& persons)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    enableReportPictures(document.get());
    QTextCursor cursor(document.get());
    bool first = true;
    const auto newBlock = [&] {
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
    };
    for (const SamplePerson& person : persons) {
        newBlock();
        cursor.insertText(sampleHeading(person), sampleHeadingFormat());
        newBlock();
        newBlock();
        cursor.insertText(sampleCharacteristic(person), QTextCharFormat());
        newBlock();
        newBlock();
        insertReportPicture(cursor, sampleProfileChart(person));
        newBlock();
    }
    newBlock();
    insertReportPicture(cursor, sampleLifeChart(static_cast<int>(persons.size())));
    newBlock();
    return document;
}

// The plain-text form of buildSampleReport: a line per paragraph, a blank per picture.
inline QString expectedSamplePlainText(const QList<SamplePerson>& persons)
{
    QString text;
    for (const SamplePerson& person : persons) {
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
