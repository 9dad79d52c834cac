#include "TestSupport.h"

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

QString testDataDir()
{
    return qEnvironmentVariable("NUMIVA_TEST_DATA");
}

}  // namespace numiva::test
