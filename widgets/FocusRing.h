#pragma once
// A ring in the highlight colour drawn inside a control while it has the keyboard focus, for the
// controls that show no focus of their own: a list or a text pane without a frame, a chart.

#include <QPointer>
#include <QWidget>

namespace numiva {

class FocusRing : public QWidget {
    Q_OBJECT
public:
    // Puts a ring on target (as its child; it goes with it).
    static FocusRing* attach(QWidget* target);

    static constexpr int kWidth = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FocusRing(QWidget* target);
    void follow();

    QPointer<QWidget> target_;
};

}  // namespace numiva
