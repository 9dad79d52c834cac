#pragma once
// What screen readers speak for our controls, and how focus shows: Russian names and descriptions
// for the parts of a window, the notices that a spoken text changed, and the focus cues a window
// draws from its first frame on.

#include <QString>

class QObject;
class QWidget;

namespace numiva {

// Gives a widget the name a screen reader speaks for it and, where the name is not enough, a
// description. An empty description leaves the widget's own.
void setAccessibleText(QWidget* widget, const QString& name, const QString& description = QString());

// The name a caption gives a control: without its accelerator marker ("&&" stays one "&"), the
// colon at its end and the blanks around it ("  &Список персон: " -> "Список персон").
QString spokenCaption(const QString& caption);

// The names screen readers speak for our controls that no window's design names: each control's
// own default, which a name given in a design (or by setAccessibleText) replaces.
namespace spokenNames {
QString report();        // the visible report: "Отчёт"
QString lifeChart();     // the life chart: "График жизненного уровня"
QString profileChart();  // a person's profile chart, in the window and in the report: "Диаграмма характеристики"
}  // namespace spokenNames

// Tells assistive technology that an object's spoken name or description changed.
void announceNameChange(QObject* object);
void announceDescriptionChange(QObject* object);

// Makes a window draw its focus cues (the focus frame of buttons and list entries) from its first
// frame on, not only after the first Tab.
void showFocusCues(QWidget* window);

// Gives every part of a dialog that Qt left without a name (tool buttons, bare fields) the name its
// tool tip or its label says, so that a screen reader can tell the parts apart.
void nameUnnamedParts(QWidget* dialog);

}  // namespace numiva
