/*
 * Tests the commands that open a person list from a file, save it, and ask before closing or
 * exiting. Each test builds a Fixture: a list view on a window, a PersonList on that view, a
 * PersonListFile bound to both, and a temporary directory for the files. The dialog classes are
 * driven through setNextAnswer, which must be called before the call that shows the box. Their
 * history() then records what was shown, so tests can check captions, texts, buttons and progress
 * labels. Results are read back as "name|date|tick" strings, together with the unsaved flag, the
 * remembered file name and the rebuild count.
 */
#include "dialogs/OpenDialog.h"
#include "dialogs/ProgressDialog.h"
#include "harness/ListRows.h"
#include "harness/SeamGuard.h"
#include "persons/CsvWriter.h"
#include "persons/ListFileImport.h"
#include "persons/PersonList.h"
#include "persons/PersonListFile.h"
#include "persons/TPersoneDate.h"
#include "system/SystemDateFormat.h"
#include "tests/support/ListEntries.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace numiva;
using namespace numiva::test;

namespace {

// A register on a list widget, the file commands on it, and the count of report rebuilds.
struct Fixture {
    // Declared first, so it is constructed before the members below and destroyed after them.
    test::SeamGuard seams;
    QWidget window;
    QListView widget{&window};
    PersonList persons{&widget};
    int rebuilds = 0;
    // Every value passed to the busy callback, in call order. A file read is expected to report
    // true first and false last.
    QList<bool> busy;
    // Bound to the list and to the window as dialog parent. The first callback counts report
    // rebuilds, and the second records busy flags.
    PersonListFile file{persons, &window, [this] { ++rebuilds; }, [this](bool b) { busy.append(b); }};
    // Every file a test writes goes here, and QTemporaryDir removes it when the fixture is
    // destroyed.
    QTemporaryDir dir;

    Fixture()
    {
        // Resetting on construction and again on destruction keeps the open dialog's state from
        // one test out of the next.
        OpenDialog::reset();
    }
    ~Fixture() { OpenDialog::reset(); }

    void add(const QString& name, const QString& date, bool ticked)
    {
        // Appends straight to the list, not through the file commands. The tests expect each such
        // append to count as an unsaved change.
        persons.append({name, date, ticked});
    }

    QString write(const QString& name, const QString& text)
    {
        const QString path = dir.filePath(name);
        // An empty result marks a failed write, and any later open of that path then fails.
        return writeFile(path, text.toUtf8()) ? path : QString();
    }

    // Reads the entries through the file commands, so a tick shows as 1 or 0, e.g.
    // "Иван|25.12.1985|1".
    QStringList list() const { return describe(file.entries()); }
};

// The program's own header and two rows, with CRLF line ends and no byte-order mark: Иван is
// ticked and Пётр is not.
const QString kTwo = QStringLiteral("Имя;Дата рождения;Отмечена\r\nИван;25.12.1985;1\r\nПётр;01.02.2003;0\r\n");

}  // namespace

class TestPersonListFile : public QObject {
    Q_OBJECT
private slots:
    // Into an empty list: no question, the persons in file order, one rebuild, the summary; the
    // list is then the file's and has nothing unsaved.
    void openIntoEmptyList()
    {
        Fixture f;
        const QString path = f.write(QStringLiteral("список.csv"), kTwo);
        // The answer is queued before openWithDialog, so the open dialog returns this path.
        OpenDialog::setNextAnswer(path);
        QVERIFY(f.file.openWithDialog());
        QCOMPARE(f.list(), (QStringList{"Иван|25.12.1985|1", "Пётр|01.02.2003|0"}));
        QCOMPARE(f.rebuilds, 1);
        QCOMPARE(f.busy, (QList<bool>{true, false}));
        // The list is empty, so no replace-or-add question comes first and the only box is the
        // summary.
        QCOMPARE(MessageBox::history().size(), 1);
        const ShownMessageBox& summary = MessageBox::history().at(0);
        QCOMPARE(summary.icon, QMessageBox::Information);
        QCOMPARE(summary.caption, QStringLiteral("Открытие списка персон"));
        QCOMPARE(summary.text, QStringLiteral("Добавлено персон: 2."));
        QCOMPARE(ProgressDialog::history().size(), 1);
        QCOMPARE(ProgressDialog::history().at(0).label, QStringLiteral("Открытие списка..."));
        // The maximum equals the number of persons read, 2 here.
        QCOMPARE(ProgressDialog::history().at(0).maximum, 2);
        QVERIFY(!ProgressDialog::history().at(0).cancellable);
        QVERIFY(!f.file.hasUnsavedChanges());
        QCOMPARE(f.file.fileName(), path);
    }

    // The window opens a file as the importer does: the same persons and the same summary, and it
    // tells whether the file was this program's own list read whole.
    void sameAsTheImporter_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ownFormat");
        QTest::newRow("own list") << listFileCsv({{QStringLiteral("Иван"), QStringLiteral("25.12.1985"), true},
                                                 {QStringLiteral("Пётр"), QStringLiteral("01.02.2003"), false}},
                                                DateFormat{DateOrder::DayMonthYear, "."}, 2025)
                                  << true;
        QTest::newRow("own header, a row skipped")
            << QByteArray("\xEF\xBB\xBFИмя;Дата рождения;Отмечена\r\nИван;25.12.1985;1\r\nПётр;31.02.2003;0\r\n") << false;
        QTest::newRow("a spreadsheet's copy") << QByteArray("Имя;Дата рождения;Отмечена\nИван;25.12.85;1\n") << false;
        QTest::newRow("database export")
            << QByteArray("КодСотрудника,Фамилия,Имя,Должность,ДатаРождения\n1,Иванова,Анна,Представитель,12/08/68 00:00:00\n"
                          "2,Петров,Пётр,Менеджер,19/02/52 00:00:00\n3,Без,Даты,Менеджер,\n")
            << false;
    }
    void sameAsTheImporter()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ownFormat);
        Fixture f;
        const QString path = f.dir.filePath(QStringLiteral("файл.csv"));
        QVERIFY(writeFile(path, bytes));
        // The expected result is computed on its own with the same system date format and current
        // year, so any difference lies in how the window opens the file.
        const ListFileImport expected = importListFile(path, systemDateFormat(), currentYear());
        QVERIFY(expected.ok());
        QVERIFY(f.file.openFile(path));
        QCOMPARE(f.file.entries(), expected.entries);
        // Only the last box is compared, because the summary is the box that comes last.
        QCOMPARE(MessageBox::history().constLast().text, importSummary(expected));
        QCOMPARE(f.file.lastImport().ownFormat, ownFormat);
        QCOMPARE(f.file.lastImport().remarks, expected.issues.total());
        QCOMPARE(expected.ownFormat, ownFormat);
    }

    // A large file is read behind a progress box with Cancel; cancelled, nothing changes and no box
    // follows.
    void largeFileReadWithProgress_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("read to the end") << false;
        QTest::newRow("cancelled") << true;
    }
    void largeFileReadWithProgress()
    {
        QFETCH(bool, cancel);
        Fixture f;
        // Each row is about 35 bytes in UTF-8 (e.g. "Персона 12345;25.12.1985;1\r\n"), so 60000
        // rows give about 2 MB.
        QByteArray bytes = "Имя;Дата рождения;Отмечена\r\n";
        for (int i = 0; i < 60000; ++i)
            bytes += QStringLiteral("Персона %1;25.12.1985;%2\r\n").arg(i).arg(i % 2).toUtf8();
        // This guards that the file is large enough to be read behind the cancellable reading box.
        QVERIFY(bytes.size() > 1024 * 1024);
        const QString path = f.dir.filePath(QStringLiteral("большой.csv"));
        QVERIFY(writeFile(path, bytes));
        if (cancel)
            ProgressDialog::setNextAnswer(1);
        QCOMPARE(f.file.openFile(path), !cancel);
        QVERIFY(ProgressDialog::history().size() >= 1);
        // Several progress boxes may follow, so the reading box is taken as the first one.
        const ShownProgressDialog& reading = ProgressDialog::history().at(0);
        QCOMPARE(reading.label, QStringLiteral("Чтение файла..."));
        QVERIFY(reading.cancellable);
        QVERIFY(reading.lastStep > 0);
        QCOMPARE(reading.cancelled, cancel);
        QCOMPARE(f.persons.count(), cancel ? 0 : 60000);
        QCOMPARE(MessageBox::history().size(), cancel ? 0 : 1);
        // The busy flag is set before reading and cleared at the end, whether or not the read was
        // cancelled.
        QCOMPARE(f.busy.constFirst(), true);
        QCOMPARE(f.busy.constLast(), false);
    }

    // With persons in the list: replace, add (names in the list skipped) or cancel.
    void replaceOrAdd_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("replace") << int(QMessageBox::Yes) << QStringList{"Иван|25.12.1985|1", "Пётр|01.02.2003|0"}
                                 << "Добавлено персон: 2." << false;
        QTest::newRow("add") << int(QMessageBox::No)
                             << QStringList{"Анна|03.03.1993|0", "иван|04.04.1994|1", "Пётр|01.02.2003|0"}
                             << "Добавлено персон: 1.\nПропущено строк: 1.\n\nТакое имя уже есть в списке — 1:\n    строка 2, «Иван»"
                             << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringList{"Анна|03.03.1993|0", "иван|04.04.1994|1"} << ""
                                << false;
    }
    void replaceOrAdd()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, list);
        QFETCH(QString, summary);
        QFETCH(bool, unsaved);
        Fixture f;
        const QString saved = f.dir.filePath(QStringLiteral("прежний.csv"));
        f.add(QStringLiteral("Анна"), QStringLiteral("03.03.1993"), false);
        f.add(QStringLiteral("иван"), QStringLiteral("04.04.1994"), true);
        // Saving first gives the list a file name and clears its unsaved state, so the expected
        // file name and unsaved flag below follow from the answer alone.
        QVERIFY(f.file.saveTo(saved));
        const QString path = f.write(QStringLiteral("новый.csv"), kTwo);
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
        QCOMPARE(f.file.openFile(path), answer != QMessageBox::Cancel);
        QCOMPARE(f.list(), list);

        // The question is always the first box, whatever the answer.
        const ShownMessageBox& question = MessageBox::history().at(0);
        QCOMPARE(question.text, QStringLiteral("Заменить текущий список или добавить к нему?"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.choices.size(), 3);
        QCOMPARE(question.choices.at(0).text, QStringLiteral("Заменить"));
        QCOMPARE(question.choices.at(1).text, QStringLiteral("Добавить"));
        QCOMPARE(question.choices.at(2).text, QStringLiteral("Отмена"));
        QCOMPARE(question.escapeButton, QMessageBox::Cancel);
        // A cancelled open shows only the question and rebuilds nothing.
        if (summary.isEmpty()) {
            QCOMPARE(MessageBox::history().size(), 1);
            QCOMPARE(f.rebuilds, 0);
        } else {
            QCOMPARE(MessageBox::history().size(), 2);
            QCOMPARE(MessageBox::history().at(1).text, summary);
            QCOMPARE(f.rebuilds, 1);
        }
        QCOMPARE(f.file.hasUnsavedChanges(), unsaved);
        // Replaced, the list is the new file's; added to, it stays the one saved before.
        QCOMPARE(f.file.fileName(), answer == QMessageBox::Yes ? path : saved);
    }

    // A file that gives nobody: the error box says why and the list stays as it was.
    void badFilesChangeNothing_data()
    {
        // Here an empty content stands for "make a folder of that name", and -1 means no answer is
        // queued.
        QTest::addColumn<QString>("content");  // "" makes a folder of the name
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "" << -1 << "это папка, а не файл";
        QTest::newRow("invalid dates") << "Иван;31.02.1990\n" << -1 << "в файле нет ни одной персоны, которую можно добавить";
        QTest::newRow("truncated quote") << "Иван;1.1.1990\n\"Пётр;2.2.1990\n" << -1
                                         << "кавычка, открытая в строке 2, не закрыта до конца файла";
        // "АННА" matches "Анна" without regard to case, so adding to the list leaves nobody to
        // add.
        QTest::newRow("added: every name in the list already") << "АННА;1.1.1990\n" << int(QMessageBox::No)
                                                               << "в файле нет ни одной персоны, которую можно добавить";
    }
    void badFilesChangeNothing()
    {
        QFETCH(QString, content);
        QFETCH(int, answer);
        QFETCH(QString, reason);
        Fixture f;
        f.add(QStringLiteral("Анна"), QStringLiteral("03.03.1993"), true);
        // Kept to prove the failed open did not touch the list at all, not even with a change that
        // was undone.
        const quint64 revision = f.persons.revision();
        QString path = f.dir.filePath(QStringLiteral("плохой.csv"));
        if (content.isEmpty())
            QVERIFY(QDir().mkdir(path));
        else
            path = f.write(QStringLiteral("плохой.csv"), content);
        if (answer >= 0)
            MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
        QVERIFY(!f.file.openFile(path));
        QCOMPARE(f.list(), QStringList{"Анна|03.03.1993|1"});
        QCOMPARE(f.persons.revision(), revision);
        QCOMPARE(f.rebuilds, 0);
        const ShownMessageBox& error = MessageBox::history().constLast();
        QCOMPARE(error.icon, QMessageBox::Critical);
        // The box quotes the path with the platform's native separators.
        QVERIFY2(error.text.startsWith(QStringLiteral("Список из файла «%1» не открыт: %2.").arg(QDir::toNativeSeparators(path), reason)),
                 qPrintable(error.text));
        QVERIFY(error.text.endsWith(QStringLiteral("Текущий список не изменился.")));
    }

    // Saved and opened again: the same list, names, dates, ticks and order.
    void saveAndOpenAgain()
    {
        Fixture f;
        // These names carry a separator, quotes, leading and trailing blanks, and a leading "=".
        // The dates include a leap day and 31.12.9999. All must come back unchanged.
        const QList<TPersoneDate> list{{QStringLiteral("Яков Ёлкин"), QStringLiteral("25.12.1985"), true},
                                    {QStringLiteral("Петров; \"Пётр\""), QStringLiteral("01.02.2003"), false},
                                    {QStringLiteral("  пробелы  "), QStringLiteral("29.02.2000"), true},
                                    {QStringLiteral("=1+1"), QStringLiteral("31.12.9999"), false}};
        for (const TPersoneDate& e : list)
            f.add(e.name, e.DateText, e.ticked);
        QVERIFY(f.file.hasUnsavedChanges());
        const QString path = f.dir.filePath(QStringLiteral("список.csv"));
        SaveDialog::setNextAnswer(path);
        QVERIFY(f.file.saveWithDialog());
        QVERIFY(!f.file.hasUnsavedChanges());
        // The saved bytes must equal the program's own CSV for day.month.year dates and the year
        // 2025.
        QCOMPARE(test::readAll(path), listFileCsv(list, DateFormat{DateOrder::DayMonthYear, "."}, 2025));

        // Clearing first means the open meets an empty list and asks no question.
        f.persons.clear();
        QVERIFY(f.file.openFile(path));
        QCOMPARE(f.file.entries(), list);
        QVERIFY(!f.file.hasUnsavedChanges());
    }

    // The save dialog offers the list's own file; a list from a vCard file offers a CSV of a new
    // name beside it.
    void saveDialogOffersTheListsFile()
    {
        Fixture f;
        const QString vcf = f.dir.filePath(QStringLiteral("контакты.vcf"));
        QVERIFY(writeFile(vcf, "BEGIN:VCARD\r\nFN:Иван\r\nBDAY:19851225\r\nEND:VCARD\r\n"));
        QVERIFY(f.file.openFile(vcf));
        // A list opened from a vCard file gets no file name, so a later save must go through the
        // dialog.
        QCOMPARE(f.file.fileName(), QString());  // not a list this program can save into
        QVERIFY(f.file.entries().constFirst() == (TPersoneDate{QStringLiteral("Иван"), QStringLiteral("25.12.1985"), false}));
        // No answer is queued, so the save dialog returns nothing and the save is refused.
        QVERIFY(!f.file.saveWithDialog());  // unanswered: cancelled, nothing written
        // The offered name is the vCard's base name with " (Numiva).csv", placed in the same
        // folder.
        QCOMPARE(SaveDialog::history().constLast().initialFileName, f.dir.filePath(QStringLiteral("контакты (Numiva).csv")));
        QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("контакты (Numiva).csv"))));
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("контакты.vcf")});
    }

    // A save that fails says why and leaves the list unsaved.
    void saveFailure()
    {
        Fixture f;
        f.add(QStringLiteral("Иван"), QStringLiteral("25.12.1985"), true);
        // The folder does not exist, so the save must fail.
        const QString path = f.dir.filePath(QStringLiteral("нет папки/список.csv"));
        QVERIFY(!f.file.saveTo(path));
        QVERIFY(f.file.hasUnsavedChanges());
        QCOMPARE(MessageBox::history().constLast().icon, QMessageBox::Critical);
        QVERIFY2(MessageBox::history().constLast().text.startsWith(
                     QStringLiteral("Не удалось сохранить файл \"%1\": ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(MessageBox::history().constLast().text));
    }

    // The exit question: the save question only when something is unsaved.
    void exitQuestion_data()
    {
        // Steps separated by commas. An empty story runs no step.
        QTest::addColumn<QString>("story");   // what happened before the exit
        QTest::addColumn<int>("answer");      // the first box's answer (-1: none given)
        QTest::addColumn<bool>("saveQuestion");
        QTest::addColumn<bool>("exits");
        QTest::newRow("fresh start") << "" << -1 << false << true;
        QTest::newRow("person added") << "add" << int(QMessageBox::Discard) << true << true;
        QTest::newRow("person added, cancel") << "add" << int(QMessageBox::Cancel) << true << false;
        // Adding and then removing leaves nothing to save, and the test expects the plain exit
        // question.
        QTest::newRow("added and deleted again") << "add,remove" << -1 << false << true;
        QTest::newRow("opened") << "open" << -1 << false << true;
        QTest::newRow("opened, then a tick") << "open,tick" << int(QMessageBox::Discard) << true << true;
        QTest::newRow("opened, then cleared") << "open,clear" << -1 << false << true;
        QTest::newRow("saved") << "add,save" << -1 << false << true;
        // A change made after a save makes the list unsaved again.
        QTest::newRow("saved, then added") << "add,save,add2" << int(QMessageBox::Cancel) << true << false;
        QTest::newRow("saved, then cleared") << "add,save,clear" << -1 << false << true;
        QTest::newRow("opened and added to a saved list") << "add,save,open-add" << int(QMessageBox::Discard) << true << true;
        QTest::newRow("unsaved, answered Save: saved into its file") << "open,tick" << int(QMessageBox::Save) << true << true;
        // The list has no file, so Save opens the save dialog. No answer is queued for it, so the
        // exit is refused.
        QTest::newRow("unsaved without a file, Save, dialog cancelled") << "add" << int(QMessageBox::Save) << true << false;
        // With nothing unsaved, No on the plain question keeps the program running.
        QTest::newRow("plain question answered No") << "" << int(QMessageBox::No) << false << false;
    }
    void exitQuestion()
    {
        QFETCH(QString, story);
        QFETCH(int, answer);
        QFETCH(bool, saveQuestion);
        QFETCH(bool, exits);
        Fixture f;
        const QString listFile = f.write(QStringLiteral("список.csv"), kTwo);
        for (const QString& step : story.split(u',', Qt::SkipEmptyParts)) {
            if (step == u"add") {
                f.add(QStringLiteral("Анна"), QStringLiteral("03.03.1993"), true);
            } else if (step == u"add2") {
                f.add(QStringLiteral("Борис"), QStringLiteral("04.04.1994"), true);
            } else if (step == u"remove") {
                f.persons.remove(0);
            } else if (step == u"open") {
                QVERIFY(f.file.openFile(listFile));
            } else if (step == u"open-add") {
                // No means add to the list, which already holds the saved person, so the list
                // stays unsaved.
                MessageBox::setNextAnswer(QMessageBox::No);
                QVERIFY(f.file.openFile(listFile));
            } else if (step == u"tick") {
                // Row 1 is Пётр from kTwo, who is unticked, so this tick is a real change.
                numiva::test::clickRowCheck(&f.widget, 1, Qt::Checked);  // as the user ticks
            } else if (step == u"clear") {
                f.persons.clear();
            } else if (step == u"save") {
                QVERIFY(f.file.saveTo(f.dir.filePath(QStringLiteral("сохранён.csv"))));
            }
        }
        // Clears the boxes shown by the story, such as summaries and the replace-or-add question,
        // so that the exit box comes first in the history.
        MessageBox::reset();
        if (answer >= 0)
            MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
        QCOMPARE(f.file.confirmExit(), exits);
        QVERIFY(!MessageBox::history().isEmpty());
        const ShownMessageBox& box = MessageBox::history().at(0);
        QCOMPARE(box.caption, QStringLiteral("Выход из программы"));
        if (saveQuestion) {
            QCOMPARE(box.text, QStringLiteral("Список персон изменён и не сохранён. Сохранить его перед выходом?"));
            QCOMPARE(box.choices.size(), 3);
            QCOMPARE(box.choices.at(0).text, QStringLiteral("Сохранить"));
            QCOMPARE(box.choices.at(1).text, QStringLiteral("Не сохранять"));
            QCOMPARE(box.choices.at(2).text, QStringLiteral("Отмена"));
            // Save is the default button and Escape gives Cancel.
            QCOMPARE(box.defaultButton, QMessageBox::Save);
            QCOMPARE(box.escapeButton, QMessageBox::Cancel);
        } else {
            QCOMPARE(box.text, QStringLiteral("Вы действительно хотите выйти из программы?"));
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        }
        // Only the "open,tick" row with Save gets here: that list has its own file, so it is
        // written there without any dialog.
        if (answer == QMessageBox::Save && exits) {
            // Saved into the list's own file, without a dialog.
            QVERIFY(SaveDialog::history().isEmpty());
            QCOMPARE(test::readAll(listFile), listFileCsv(f.file.entries(), DateFormat{DateOrder::DayMonthYear, "."}, 2025));
            QVERIFY(!f.file.hasUnsavedChanges());
        }
    }

    // The close box asks only when something is unsaved.
    void closeBox()
    {
        Fixture f;
        // A fresh, empty list closes without asking anything.
        QVERIFY(f.file.confirmClose());
        QVERIFY(MessageBox::history().isEmpty());
        f.add(QStringLiteral("Анна"), QStringLiteral("03.03.1993"), true);
        MessageBox::setNextAnswer(QMessageBox::Cancel);
        // Cancel keeps the window open. Exactly one box was shown.
        QVERIFY(!f.file.confirmClose());
        QCOMPARE(MessageBox::history().size(), 1);
        MessageBox::setNextAnswer(QMessageBox::Discard);
        QVERIFY(f.file.confirmClose());
    }

    void drops_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("file");
        // A drop is accepted only as a single local file ending in csv, vcf or vcard, in any
        // letter case. The test expects its local path back.
        QTest::newRow("csv") << QList<QUrl>{QUrl::fromLocalFile("/tmp/список.csv")} << "/tmp/список.csv";
        QTest::newRow("VCF") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.VCF")} << "/tmp/a.VCF";
        QTest::newRow("vcard") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.vcard")} << "/tmp/a.vcard";
        // Any other extension, two files, a web address or no URLs at all gives an empty path.
        QTest::newRow("rtf") << QList<QUrl>{QUrl::fromLocalFile("/tmp/отчёт.rtf")} << "";
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.csv"), QUrl::fromLocalFile("/tmp/b.csv")} << "";
        QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.csv"))} << "";
        QTest::newRow("nothing") << QList<QUrl>{} << "";
    }
    void drops()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, file);
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        QCOMPARE(PersonListFile::droppedListFile(&data), file);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestPersonListFile)
#include "tst_personlistfile.moc"
