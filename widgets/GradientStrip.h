#pragma once
// Gradient strip: vertical colour bands whose colour runs from the start colour at the left edge to
// the stop colour at the right edge. It only paints its own background; labels laid over it stay
// readable. By default the colours follow the palette: the application-workspace colour (the
// palette's Mid) on the left and the button face (Button) on the right.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace numiva {

class GradientStrip : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor RESET resetStartColor)
    Q_PROPERTY(QColor stopColor READ stopColor WRITE setStopColor RESET resetStopColor)

public:
    explicit GradientStrip(QWidget* parent = nullptr);

    // The colours as painted now: the fixed colour when one is set, else the palette's role.
    QColor startColor() const;
    QColor stopColor() const;

    // Fixes a colour; an invalid colour goes back to the palette role.
    void setStartColor(const QColor& color);
    void setStopColor(const QColor& color);
    void resetStartColor();
    void resetStopColor();

    // The palette roles used while no fixed colour is set (Mid and Button).
    void setStartRole(QPalette::ColorRole role);
    void setStopRole(QPalette::ColorRole role);

    // The colour of the band at column x of a strip width pixels wide: exactly the start colour at
    // x = 0 and the stop colour at x = width - 1, each channel interpolated and rounded between.
    static QColor bandColor(const QColor& start, const QColor& stop, int x, int width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor start_;
    QColor stop_;
    QPalette::ColorRole startRole_ = QPalette::Mid;
    QPalette::ColorRole stopRole_ = QPalette::Button;
};

}  // namespace numiva
