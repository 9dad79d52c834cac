#pragma once
// The report as save and print take it: the persons of the report and the picture of the life
// chart, handed out in pieces of a few persons, each piece a small document of its own. Written
// one after the other, the pieces give exactly the blocks of the whole report (every person's
// lines in order, then the life chart and a closing blank line), so no document of all persons is
// ever held.

#include "charts/ChartPicture.h"
#include "engine/DigitProfile.h"
#include "persons/TPersoneDate.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextCharFormat>

#include <memory>

class QTextDocument;

namespace numiva {

class ReportSource {
public:
    // What the report holds of one person; the rest (characteristic, heading) is made from it.
    struct Person {
        TPersoneDate person;
        DigitCounts counts;
        ChartPicture picture;  // the profile chart of these counters
    };

    static constexpr int kPersonsPerPiece = 32;

    ReportSource() = default;
    ReportSource(QList<Person> persons, ChartPicture lifeChart, QTextCharFormat heading, QTextCharFormat plain,
                 QFont defaultFont);

    int personCount() const { return static_cast<int>(persons_.size()); }
    // At least one: the last piece also holds the life chart.
    int pieceCount() const;
    // Persons [index * kPersonsPerPiece, …) as a document; the last piece ends with the life chart.
    std::unique_ptr<QTextDocument> piece(int index) const;
    // Every piece in one document (what a short report is shown and compared as).
    std::unique_ptr<QTextDocument> whole() const;

    const QList<Person>& persons() const { return persons_; }
    // The font of every piece's document (the report's own).
    const QFont& defaultFont() const { return font_; }

private:
    std::unique_ptr<QTextDocument> document(int first, int last, bool tail) const;

    QList<Person> persons_;
    ChartPicture lifeChart_;
    QTextCharFormat heading_;
    QTextCharFormat plain_;
    QFont font_;
};

// Writes one person's lines (heading, blank, characteristic, blank, profile chart, blank) into a
// document that holds `persons` persons' lines at place index, followed by the tail lines when
// there are any.
void writeReportPerson(QTextDocument* document, int index, int persons, bool tail, const ReportSource::Person& person,
                       const QTextCharFormat& heading, const QTextCharFormat& plain);

// Takes one person's lines out of a document laid out as writeReportPerson leaves it.
void removeReportPerson(QTextDocument* document, int index, int persons, bool tail);

// Starts an empty document that ends with the report's tail: the life chart's line and a blank.
void startReportTail(QTextDocument* document, const QTextCharFormat& plain);

// Puts the life chart picture into the tail of a document that holds `persons` persons' lines;
// false when it held that picture already.
bool setReportTailPicture(QTextDocument* document, int persons, const ChartPicture& picture);

}  // namespace numiva
