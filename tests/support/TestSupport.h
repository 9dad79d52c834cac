#pragma once
// Small helpers shared by the tests.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

namespace numiva::test {

// Types text into a widget one character at a time. QTest::keyClicks aborts on characters outside
// Latin-1 in Qt 6.4, so those go as text-only key events; ASCII goes with its real key code.
void typeText(QWidget* widget, const QString& text);

// Directory of the test's data files (NUMIVA_TEST_DATA, set by CTest).
QString testDataDir();

// Saves a picture for a person to look at, only when NUMIVA_SCREENSHOT_DIR names a folder.
void saveScreenshot(const QImage& image, const QString& fileName);

// The bytes of a file; empty when it cannot be read.
QByteArray readAll(const QString& fileName);

// Writes bytes into a file, made or emptied first; false when that fails.
bool writeFile(const QString& fileName, const QByteArray& bytes);

// The names in a folder, hidden ones and links included, sorted.
QStringList filesIn(const QString& folder);

// "(r, g, b)" of a colour, for failure messages.
QString describe(const QColor& colour);

}  // namespace numiva::test

// A QtTest main for widget tests that need the Russian short date format ("dd.MM.yyyy"), whatever
// the machine's locale: the system locale is read from LC_ALL when the application starts.
// It also installs the program's font substitutes (system/FontSetup.h).
namespace numiva {
void installFontSubstitutes();
}
#define NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestObject)                                          \
    int main(int argc, char* argv[])                                                         \
    {                                                                                        \
        qputenv("LC_ALL", "ru_RU.UTF-8");                                                    \
        QApplication app(argc, argv);                                                        \
        numiva::installFontSubstitutes();                                                    \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                             \
        TestObject tc;                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                           \
        return QTest::qExec(&tc, argc, argv);                                                \
    }
