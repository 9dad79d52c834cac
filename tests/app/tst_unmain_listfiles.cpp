// The list file commands through the main window: «Открыть список...» and «Сохранить список...»
// from the menu and their keys, a file dropped on the window, the commands off while a save runs,
// 10 000 persons behind the progress box, and the exit question with an unsaved list.

#include "charts/LifeChart.h"
#include "dialogs/OpenDialog.h"
#include "dialogs/ProgressDialog.h"
#include "harness/NamedWidget.h"
#include "persons/CsvWriter.h"
#include "persons/PersonListFile.h"
#include "persons/TPersoneDate.h"
#include "report/ReportFileTypes.h"
#include "tests/support/MainWindowFixture.h"

#include <QDropEvent>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace numiva;
using namespace numiva::test;

namespace {

const DateFormat kRussian{DateOrder::DayMonthYear, "."};

QString writeList(const QTemporaryDir& dir, const QString& name, const QList<TPersoneDate>& entries)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(listFileCsv(entries, kRussian, 2025));
    return path;
}

// Sends a drag of the given files onto the window and drops it there; true when the window took
// the drop.
bool drop(QWidget* window, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    return dropped.isAccepted();
}

QStringList names(TfmMain& window)
{
    QStringList out;
    for (const TPersoneDate& e : window.listFile().entries())
        out.append(e.name + (e.ticked ? QStringLiteral("+") : QString()));
    return out;
}

}  // namespace

class TestListFiles : public QObject {
    Q_OBJECT
private slots:
    // Ctrl+O opens a list: the persons come in with their ticks and the report shows the ticked.
    void openFromTheMenu()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        const QString path = writeList(dir, QStringLiteral("клиенты.csv"),
                                       {{QStringLiteral("Иван"), QStringLiteral("25.12.1985"), true},
                                        {QStringLiteral("Пётр"), QStringLiteral("01.02.2003"), false},
                                        {QStringLiteral("Анна"), QStringLiteral("29.02.2000"), true}});
        OpenDialog::setNextAnswer(path);
        f.tick();
        QTest::keySequence(f.window.get(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(OpenDialog::history().size(), 1);
        QCOMPARE(OpenDialog::history()[0].title, QStringLiteral("Открытие списка персон"));
        QCOMPARE(names(*f.window), (QStringList{"Иван+", "Пётр", "Анна+"}));
        QCOMPARE(named<LifeChart>(f.window.get(), "Chart")->seriesCount(), 4);  // two lines for each ticked person
        QCOMPARE(MessageBox::history().size(), 1);
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("Добавлено персон: 3."));
        QVERIFY(named<QTextEdit>(f.window.get(), "Text")->toPlainText().contains(QStringLiteral("Анна")));
        QVERIFY(!named<QTextEdit>(f.window.get(), "Text")->toPlainText().contains(QStringLiteral("Пётр")));
    }

    // Ctrl+Shift+S saves the list through its dialog; the file holds the list as it is.
    void saveFromTheMenu()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        f.addPerson(QStringLiteral("Иван"), QStringLiteral("25.12.1985"), true);
        f.addPerson(QStringLiteral("Пётр; \"Великий\""), QStringLiteral("09.06.1672"), false);
        f.tick();
        const QString path = dir.filePath(QStringLiteral("список.csv"));
        SaveDialog::setNextAnswer(path);
        QTest::keySequence(f.window.get(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QCOMPARE(readAll(path), listFileCsv(f.window->listFile().entries(), kRussian, 2025));
        QCOMPARE(SaveDialog::history().constLast().fileName, path);
        QVERIFY(MessageBox::history().isEmpty());
        QVERIFY(!f.window->listFile().hasUnsavedChanges());
    }

    // A .csv or .vcf dropped on the window opens as «Открыть список...» would; other files are
    // refused at the door.
    void dropOpens()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        const QString csv = writeList(dir, QStringLiteral("a.csv"), {{QStringLiteral("Иван"), QStringLiteral("25.12.1985"), true}});
        const QString vcf = dir.filePath(QStringLiteral("контакты.vcf"));
        QFile file(vcf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ольга\r\nBDAY:1990-01-01\r\nEND:VCARD\r\n");
        file.close();

        QVERIFY(!drop(f.window.get(), {QUrl::fromLocalFile(dir.filePath(QStringLiteral("отчёт.rtf")))}));
        QVERIFY(drop(f.window.get(), {QUrl::fromLocalFile(csv)}));
        QTRY_COMPARE(names(*f.window), QStringList{"Иван+"});

        MessageBox::setNextAnswer(QMessageBox::Ok);  // the summary of the first file
        MessageBox::setNextAnswer(QMessageBox::No);  // add to the list
        QVERIFY(drop(f.window.get(), {QUrl::fromLocalFile(vcf)}));
        QTRY_COMPARE(names(*f.window), (QStringList{"Иван+", "Ольга"}));
        QCOMPARE(MessageBox::history().at(1).text, PersonListFile::replaceQuestion());
    }

    // While a report is being saved the list commands are off and a drop is refused.
    void offWhileSaving()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        for (int i = 0; i < 12; ++i)
            f.addPerson(QStringLiteral("Персона %1").arg(i), QStringLiteral("05.03.1980"));
        const QString csv = writeList(dir, QStringLiteral("a.csv"), {{QStringLiteral("Иван"), QStringLiteral("25.12.1985"), true}});
        bool openEnabled = true;
        bool saveListEnabled = true;
        bool dropTaken = true;
        ProgressDialog::setNextAnswer(std::nullopt, [&](int done, int) {
            if (done != 2)
                return;
            f.tick();
            openEnabled = f.action("aOpenList")->isEnabled();
            saveListEnabled = f.action("aSaveList")->isEnabled();
            dropTaken = drop(f.window.get(), {QUrl::fromLocalFile(csv)});
            f.window->aOpenListExecute();
        });
        SaveDialog::setNextAnswer(dir.filePath(QStringLiteral("отчёт.rtf")), RtfFilter);
        f.window->aSaveToFileExecute();
        QVERIFY(!openEnabled);
        QVERIFY(!saveListEnabled);
        QVERIFY(!dropTaken);
        QVERIFY(OpenDialog::history().isEmpty());
        f.tick();
        QVERIFY(f.action("aOpenList")->isEnabled());
        QVERIFY(f.action("aSaveList")->isEnabled());
    }

    // 10 000 persons come in behind the progress box, steps on the way, in the order of the file.
    void tenThousand()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        QList<TPersoneDate> entries;
        for (int i = 0; i < 10000; ++i)
            entries.append({QStringLiteral("Персона %1").arg(i), QStringLiteral("%1.03.1980").arg(1 + i % 28, 2, 10, QLatin1Char('0')), false});
        const QString path = writeList(dir, QStringLiteral("большой.csv"), entries);
        int steps = 0;
        ProgressDialog::setNextAnswer(std::nullopt, [&](int, int) { ++steps; });
        OpenDialog::setNextAnswer(path);
        f.window->aOpenListExecute();
        QCOMPARE(f.window->persons().count(), 10000);
        QCOMPARE(f.window->listFile().entries(), entries);
        QCOMPARE(ProgressDialog::history().size(), 1);
        QCOMPARE(ProgressDialog::history()[0].label, QStringLiteral("Открытие списка..."));
        QCOMPARE(ProgressDialog::history()[0].maximum, 10000);
        QCOMPARE(ProgressDialog::history()[0].lastStep, 10000);
        QVERIFY2(steps >= 40, qPrintable(QString::number(steps)));  // the window repaints on the way
        QCOMPARE(MessageBox::history().constLast().text, QStringLiteral("Добавлено персон: 10000."));
    }

    // The exit command with a person added: the save question; Save names a file in the dialog,
    // writes the list and ends the program.
    void exitSavesAnUnsavedList()
    {
        MainWindowFixture f;
        QTemporaryDir dir;
        QVERIFY(f.addThroughDialog(QStringLiteral("Анна"), QStringLiteral("05031980")));
        const QString path = dir.filePath(QStringLiteral("анна.csv"));
        MessageBox::setNextAnswer(QMessageBox::Save);
        SaveDialog::setNextAnswer(path);
        f.action("aExit")->trigger();
        QCOMPARE(MessageBox::history()[0].text, PersonListFile::saveOnExitQuestion());
        QCOMPARE(f.quitCalls, 1);
        QCOMPARE(readAll(path), listFileCsv({{QStringLiteral("Анна"), QStringLiteral("05.03.1980"), true}}, kRussian, 2025));

        // Saved: the next exit asks the plain question.
        MessageBox::setNextAnswer(QMessageBox::No);
        f.action("aExit")->trigger();
        QCOMPARE(MessageBox::history().constLast().text, PersonListFile::exitQuestion());
        QCOMPARE(f.quitCalls, 1);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestListFiles)
#include "tst_unmain_listfiles.moc"
