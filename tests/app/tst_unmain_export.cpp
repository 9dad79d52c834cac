// Save and print through the window's commands: what reaches the file or the printer, and what a
// cancel or a failure leaves behind.

#include "dialogs/PrinterLookup.h"
#include "engine/Characteristic.h"
#include "engine/DigitProfile.h"
#include "harness/NamedWidget.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RtfReader.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace numiva;
using namespace numiva::test;

namespace {

int pdfPages(const QString& file, QString* title = nullptr)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(30000);
    int pages = -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QLatin1String("Pages:")))
            pages = line.mid(6).trimmed().toInt();
        if (title && line.startsWith(QLatin1String("Title:")))
            *title = line.mid(6).trimmed();
    }
    return pages;
}

}  // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    // Two ticked persons saved as RTF and read back by a real RTF reader: both blocks, then the
    // life chart.
    void saveRtfThroughTheWindow()
    {
        if (!unrtfAvailable())
            QSKIP("unrtf is not installed");
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Яков"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("отчёт.rtf"));
        SaveDialog::setNextAnswer(file, 0);
        // The command is enabled by the timer step, not by the ticking itself: run that step now
        // rather than wait for the 50 ms timer, which a loaded machine may not have run yet.
        f.tick();
        QVERIFY(named<QAction>(f.window.get(), "aSaveToFile")->isEnabled());
        named<QAction>(f.window.get(), "aSaveToFile")->trigger();
        QCOMPARE(SaveDialog::history().size(), 1);
        QVERIFY(MessageBox::history().isEmpty());

        QString error;
        const auto rtf = readRtfFile(file, &error);
        QVERIFY2(rtf.has_value(), qPrintable(error));
        QVERIFY(rtf->lines.contains(QStringLiteral("Яков (25.12.1985)")));
        QVERIFY(rtf->lines.contains(QStringLiteral("Анна (05.03.1980)")));
        QVERIFY(rtf->lines.contains(QString::fromStdString(characteristicText(digitProfile("05.03.1980")))));
        QCOMPARE(rtf->pictures.size(), 3);
        QVERIFY(rtf->lines.indexOf(QStringLiteral("Анна (05.03.1980)"))
                > rtf->lines.indexOf(QStringLiteral("Яков (25.12.1985)")));
        const QList<RtfRun> heading = rtf->runsContaining(QStringLiteral("Яков (25.12.1985)"));
        QVERIFY(!heading.isEmpty());
        QVERIFY(heading.first().bold);
        QVERIFY(heading.first().underline);
    }

    void saveByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("rtf") << "report.rtf" << QByteArray("{\\rtf1");
        QTest::newRow("TXT") << "report.TXT" << QByteArray("Анна (05.03.1980)\n");
        QTest::newRow("pdf") << "report.pdf" << QByteArray("%PDF");
        QTest::newRow("no extension") << "report" << QByteArray("{\\rtf1");
    }
    void saveByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        QTemporaryDir dir;
        SaveDialog::setNextAnswer(dir.filePath(name), 0);
        f.window->aSaveToFileExecute();
        QFile saved(dir.filePath(name));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith(start));
    }

    // Names that cannot be written get a clear message and write nothing; saving again replaces.
    void saveFailuresAndReplacing()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        QTemporaryDir dir;
        // A name in a folder that does not exist is refused by the dialog itself.
        const QString missing = dir.filePath(QStringLiteral("нет такой папки/report.rtf"));
        SaveDialog::setNextAnswer(missing, 0);
        f.window->aSaveToFileExecute();
        QVERIFY(!QFile::exists(missing));

        // A name the system cannot create as a file (a folder of that name is in the way).
        const QString blocked = dir.filePath(QStringLiteral("report.rtf"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("report.rtf")));
        MessageBox::reset();
        SaveDialog::setNextAnswer(blocked, 0);
        f.window->aSaveToFileExecute();
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text,
                 QStringLiteral("Под именем \"%1\" находится не обычный файл, а папка. Сохранить в него нельзя; "
                                "выберите другое имя.")
                     .arg(blocked));
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Critical);
        QVERIFY(QFileInfo(blocked).isDir());

        // The same name saved twice: replaced by the current report.
        const QString file = dir.filePath(QStringLiteral("report.txt"));
        SaveDialog::setNextAnswer(file, 0);
        f.window->aSaveToFileExecute();
        f.addPerson(QStringLiteral("Яков"), QStringLiteral("25.12.1985"));
        SaveDialog::setNextAnswer(file, 0);
        f.window->aSaveToFileExecute();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(saved.readAll()).contains(QStringLiteral("Яков (25.12.1985)")));
    }

    // A cancelled save dialog writes nothing and keeps the remembered name and filter.
    void cancelledSaveWritesNothing()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Анна"), QStringLiteral("05.03.1980"));
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.rtf"));
        SaveDialog::setNextAnswer(first, 0);
        f.window->aSaveToFileExecute();
        QVERIFY(QFile::remove(first));

        SaveDialog::setNextCancel();
        f.window->aSaveToFileExecute();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(f.window->dlgSave->fileName(), first);
        QCOMPARE(f.window->dlgSave->filterIndex(), 0);
    }

    // Printing into a PDF: the document name is the job's title, and a long report takes pages.
    void printThroughTheWindow()
    {
        MainWindowFixture f;
        // The print dialog is only offered with a printer installed; the test machine may have none.
        PrinterLookup::setNextAnswer(true);
        for (int i = 0; i < 6; ++i)
            f.addPerson(QStringLiteral("Персона %1").arg(i), QStringLiteral("%1.0%2.19%3").arg(10 + i).arg(1 + i).arg(50 + i));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        PrintDialog::setNextAnswer(true, PrintDialog::pdfFile(pdf));
        f.window->aPrintInformationExecute();
        QVERIFY(MessageBox::history().isEmpty());
        QString title;
        QVERIFY(pdfPages(pdf, &title) >= 3);
        QCOMPARE(title, QStringLiteral("Печать данных из Numiva"));

        // Cancel prints nothing.
        const QString second = dir.filePath(QStringLiteral("second.pdf"));
        PrintDialog::setNextAnswer(false, PrintDialog::pdfFile(second));
        f.window->aPrintInformationExecute();
        QVERIFY(!QFile::exists(second));
        QCOMPARE(PrintDialog::history().size(), 2);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestExport)
#include "tst_unmain_export.moc"
