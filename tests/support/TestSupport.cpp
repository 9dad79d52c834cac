#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTest>
#include <QWidget>

namespace numiva::test {

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(widget, ch.toLatin1());  // with its real key code, as a keyboard sends it
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void saveScreenshot(const QImage& image, const QString& fileName)
{
    const QString dir = qEnvironmentVariable("NUMIVA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QVERIFY(image.save(QDir(dir).filePath(fileName)));
}

QString describe(const QColor& colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString testDataDir()
{
    return qEnvironmentVariable("NUMIVA_TEST_DATA");
}

}  // namespace numiva::test
