#pragma once
// The accessible side of a control that shows a picture of something a screen reader can say as
// text (a chart): its name, a description and a read-only text (ReadOnlyTextInterface), all from
// the control's spoken text.

#include "widgets/ReadOnlyTextInterface.h"

#include <QAccessibleWidget>
#include <QString>

namespace numiva {

class ReadOnlyTextAccessible : public QAccessibleWidget, public ReadOnlyTextInterface {
public:
    ReadOnlyTextAccessible(QWidget* widget, QAccessible::Role role, const QString& defaultName);

    void* interface_cast(QAccessible::InterfaceType type) override;
    // Name: the widget's accessible name, else the default name. Description: the widget's own,
    // else the spoken text.
    QString text(QAccessible::Text t) const override;
    using ReadOnlyTextInterface::text;
    QAccessible::State state() const override;
    // The parts of the control (a focus ring) are no objects of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // The text is not drawn as such: every character stands for the whole control.
    QRect spokenRect() const override { return rect(); }

private:
    QString defaultName_;
};

}  // namespace numiva
