// The program's window under a Russian Windows locale (run under Wine with LANG=ru_RU.UTF-8 by
// scripts/windows/test.sh): persons added through the real dialog in the locale's date format, the
// report saved as text and RTF, Qt's own buttons in Russian.
#include "app/QtTranslation.h"
#include "app/unAbout.h"
#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "harness/NamedWidget.h"
#include "tests/support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace numiva;
using namespace numiva::test;

namespace {

QByteArray fileBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestWindowsApp : public QObject {
    Q_OBJECT

    QTemporaryDir temp_;
    QString exportDir_;

private slots:
    void initTestCase()
    {
        if (!qgetenv("LANG").startsWith("ru"))
            QSKIP("needs a Russian locale (LANG=ru_RU.UTF-8), as scripts/windows/test.sh runs it");
        exportDir_ = qEnvironmentVariable("NUMIVA_WINDOWS_EXPORT_DIR");
        if (exportDir_.isEmpty())
            exportDir_ = temp_.path();
        QVERIFY(QDir().mkpath(exportDir_));
    }

    // Two persons through the add-person dialog, the date typed as digits into the field laid out
    // by the Windows locale (ДД.ММ.ГГГГ), then the report saved as text and as RTF.
    void addTwoPersonsAndSave()
    {
        MainWindowFixture f;
        QVERIFY(f.addThroughDialog(QStringLiteral("Яков"), QStringLiteral("25121985")));
        QVERIFY(f.addThroughDialog(QStringLiteral("Анна"), QStringLiteral("05031980")));
        QCOMPARE(f.window->persons().count(), 2);
        f.tick();
        QVERIFY(named<QAction>(f.window.get(), "aSaveToFile")->isEnabled());

        const QString text = QDir(exportDir_).filePath(QStringLiteral("отчёт.txt"));
        const QString rtf = QDir(exportDir_).filePath(QStringLiteral("отчёт.rtf"));
        QFile::remove(text);
        QFile::remove(rtf);
        SaveDialog::setNextAnswer(text, 0);
        f.window->aSaveToFileExecute();
        SaveDialog::setNextAnswer(rtf, 0);
        f.window->aSaveToFileExecute();
        QVERIFY(MessageBox::history().isEmpty());

        // The text file: UTF-8 without a byte-order mark and with LF line ends, as on Linux
        // (Notepad reads it as UTF-8 since Windows 10 1903).
        const QByteArray bytes = fileBytes(text);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(!bytes.contains('\r'));
        const QString content = QString::fromUtf8(bytes);
        QCOMPARE(content.toUtf8(), bytes);  // valid UTF-8
        const QStringList lines = content.split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("Яков (25.12.1985)"));
        QVERIFY(lines.contains(QStringLiteral("Анна (05.03.1980)")));
        QVERIFY(lines.contains(QString::fromStdString(characteristicText(digitProfile("05.03.1980")))));

        const QByteArray rtfBytes = fileBytes(rtf);
        QVERIFY(rtfBytes.startsWith("{\\rtf1"));
        QVERIFY(rtfBytes.contains("\\pict"));
    }

    // The About box of this executable (stamped 1.1.126.4343): the version line from its version
    // resource, the owner lines from the registry (written with "wine reg add" by the test
    // runner), the computer name from Windows.
    void aboutBoxShowsTheResourceAndTheRegistry()
    {
        const QString owner = qEnvironmentVariable("NUMIVA_TEST_REG_OWNER");
        const QString organization = qEnvironmentVariable("NUMIVA_TEST_REG_ORGANIZATION");
        if (owner.isEmpty())
            QSKIP("run by scripts/windows/test.sh, which sets the owner with wine reg add first");
        SeamGuard seams;
        QMainWindow window;
        window.show();
        TfmAbout about(&window);
        QString version, user, company, computer;
        QTimer::singleShot(0, &about, [&] {
            version = named<QLabel>(&about, "lbVer")->text();
            user = named<QLabel>(&about, "lbRegUser")->text();
            company = named<QLabel>(&about, "lbRegCompany")->text();
            computer = named<QLabel>(&about, "lbProductID")->text();
            about.done(QDialog::Accepted);
        });
        QTimer::singleShot(10000, &about, [&] { about.done(QDialog::Rejected); });
        about.exec();
        QCOMPARE(version, QStringLiteral("Версия 1.1 (Сборка 4343) "));
        QCOMPARE(user, owner);
        QCOMPARE(company, organization);
        const QString name = qEnvironmentVariable("COMPUTERNAME");  // what Windows calls the machine
        QVERIFY(!name.isEmpty());
        QCOMPARE(computer, name.size() <= 15 ? name : QString());
        QVERIFY(MessageBox::history().isEmpty());
    }

    // Qt's standard buttons read "Да" and "Нет" once the program's translation is installed.
    void standardButtonsInRussian()
    {
        QVERIFY(installQtTranslation(*qApp));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Numiva"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
    }
};

QTEST_MAIN(TestWindowsApp)
#include "tst_app.moc"
