#pragma once
// Small pieces of the main window's look: the etched separator lines.

#include <QSplitter>
#include <QSplitterHandle>
#include <QWidget>

namespace numiva {

// A strip with a vertical etched line along its right edge.
class EdgeLine : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A splitter whose bar shows an etched line along its lower part.
class EtchedSplitter : public QSplitter {
    Q_OBJECT
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle* createHandle() override;
};

}  // namespace numiva
