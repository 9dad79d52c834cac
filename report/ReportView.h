#pragma once
// The visible report: a read-only text pane that a screen reader reads in document order. Blocks
// with a heading level (a person's name and birth date) are headings it can jump between, and a
// picture that carries a text (the ImageAltText of its format, under its ImageTitle) is read as
// that text: a profile chart by its nine counters (ReportViewAccessible).

#include <QList>
#include <QString>
#include <QTextEdit>

namespace numiva {

class ReportView : public QTextEdit {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // A heading or a picture with a text, in document order.
    struct Part {
        enum class Kind { Heading, Picture };
        Kind kind = Kind::Heading;
        QString name;   // the heading's text, or the picture's title
        QString text;   // the heading's text, or what the picture says
        int position = 0;  // where it starts in the document
    };

    // The report as a screen reader reads it: the blocks one per line, every picture with a text
    // as its title, a colon and its text.
    QString spokenText() const;
    QList<Part> spokenParts() const;
    // Offsets in the spoken text and positions in the document, either way (a picture's whole
    // text stands for its one character).
    int spokenOffset(int documentPosition) const;
    int documentPosition(int spokenOffset) const;

    // Counts the changes of the document (the parts above are rebuilt when it moved on).
    int generation() const { return generation_; }

    // The part's rectangle in the pane's viewport coordinates.
    QRect partRect(const Part& part) const;

private:
    void refresh() const;

    struct Run {
        int position = 0;      // in the document
        int length = 0;        // characters in the document
        int offset = 0;        // in the spoken text
        int spokenLength = 0;  // characters in the spoken text
    };

    int generation_ = 0;
    mutable int refreshed_ = -1;  // the generation the spoken text was made for
    mutable QString spoken_;
    mutable QList<Part> parts_;
    mutable QList<Run> runs_;
};

}  // namespace numiva
