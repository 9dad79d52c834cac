#pragma once
// A label whose sentence ends in a run of blanks and a full stop, with a link laid over the blanks.
// The run can be held open wider than the blanks are in the current font, so that a link of any
// width fits between the words and the full stop; the text itself stays as it is.

#include <QLabel>

namespace numiva {

class SentenceLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Keeps the blank run at least this wide (pixels).
    void setMinimumRunWidth(int pixels);

    // Where the blank run starts and where the full stop starts, in the label's coordinates.
    int runLeft() const;
    int stopLeft() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Parts {
        QString words;
        QString run;
        QString stop;
    };
    Parts parts() const;

    int minimumRun_ = 0;
};

}  // namespace numiva
