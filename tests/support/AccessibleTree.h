#pragma once
// Reading a window as assistive technology reads it: its accessible tree, the Russian of what it
// says and the order Tab visits its controls in. (The notices a window sends reach assistive
// technology only while one listens, which the offscreen platform never has: the test through the
// real AT-SPI bus, tests/program/tst_numiva_atspi.py, listens for them.)

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace numiva::test {

// Every interface under root (root first, then its children depth first).
QList<QAccessibleInterface*> accessibleTree(QAccessibleInterface* root);
QAccessibleInterface* accessibleOf(QObject* object);

// What a screen reader calls a control: its name; for a combo box on Linux, whose name is its
// value there, the label that labels it (or the name the program gave it).
QString spokenName(QAccessibleInterface* iface);

// Whether a text reads as Russian: it has Cyrillic letters, and its only Latin words are the
// program's and the company's names and addresses.
bool isRussian(const QString& text);

// "Button", "Chart" … for failure messages.
QString roleName(QAccessible::Role role);

// The controls of a window that the keyboard can reach (Tab focus), shown and enabled (a focus
// proxy stands for the widget that passes the focus on).
QList<QWidget*> focusableControls(QWidget* window);

// The control that has the focus: the focus widget, or the widget that passed the focus to it.
QWidget* focusedControl();

// Presses Tab from the control first until the focus comes back to it (at most 40 presses) and
// returns the design names of the controls visited, first and last being first.
QStringList tabChain(QWidget* first, Qt::Key key = Qt::Key_Tab);

}  // namespace numiva::test
