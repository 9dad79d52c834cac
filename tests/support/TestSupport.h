#pragma once
// Small helpers shared by the tests.

#include <QString>

class QWidget;

namespace numiva::test {

// Types text into a widget one character at a time. QTest::keyClicks aborts on characters outside
// Latin-1 in Qt 6.4, so every character goes as a text-only key event.
void typeText(QWidget* widget, const QString& text);

// Directory of the test's data files (NUMIVA_TEST_DATA, set by CTest).
QString testDataDir();

}  // namespace numiva::test
