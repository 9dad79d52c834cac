#pragma once
// Credits panel: lines of text, centred, that scroll up over the panel once. Activating it puts the
// first line (leading blank lines skipped) at the bottom edge; every interval the lines move up one
// pixel. When the last line has passed the top edge the panel deactivates itself and emits stopped().
// Hiding the panel does not stop it: the pass goes on out of sight and continues where it is when
// the panel is shown again. The scrolling is driven by a timer on the user-interface thread.

#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace numiva {

class CreditsPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive)
    Q_PROPERTY(int interval READ interval WRITE setInterval)
    Q_PROPERTY(QStringList lines READ lines WRITE setLines)

public:
    explicit CreditsPanel(QWidget* parent = nullptr);

    QStringList lines() const;
    void setLines(const QStringList& lines);

    // Milliseconds between two steps of one pixel (40 by default).
    int interval() const;
    void setInterval(int milliseconds);

    bool isActive() const;
    // true starts a pass from the bottom edge; true while a pass runs changes nothing;
    // false stops the pass where it is (without stopped()).
    void setActive(bool active);

    // Moves the lines up one pixel, as the timer does; ends the pass when the last line is out.
    // Does nothing while the panel is not active.
    void step();

    // Where the first shown line's top is, in panel coordinates (the bottom edge, height(), when a
    // pass starts), and the height of one line.
    int firstLineTop() const;
    int lineHeight() const;
    // The lines that scroll: the lines without the leading blank ones.
    QStringList scrolledLines() const;

signals:
    // The pass has ended by itself (the last line has passed the top edge).
    void stopped();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
    qsizetype firstShown_ = 0;  // index of the first line that is not blank
    QTimer timer_;
    int top_ = 0;               // first shown line's top while active
    bool active_ = false;
};

}  // namespace numiva
