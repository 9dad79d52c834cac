#include "dialogs/MessageBox.h"
#include "dialogs/SaveDialog.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace numiva;

class TestSaveDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        SaveDialog::setTestMode(true);
        MessageBox::setTestMode(true);
    }

    void init()
    {
        SaveDialog::clearHistory();
        MessageBox::clearHistory();
    }

    // The first time: title, the three filters with RTF chosen, no name, save mode with the
    // overwrite question and without a read-only box.
    void firstShowing()
    {
        SaveDialog save;
        const auto dialog = save.createDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить как"));
        QCOMPARE(dialog->nameFilters(), QStringList({QStringLiteral("Файлы RTF (*.rtf)"),
                                                     QStringLiteral("Документы PDF (*.pdf)"),
                                                     QStringLiteral("Все файлы (*.*)")}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Файлы RTF (*.rtf)"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("rtf"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(!dialog->testOption(QFileDialog::ReadOnly));
        QVERIFY(dialog->isSizeGripEnabled());

        SaveDialog::setNextCancel();
        QVERIFY(!save.execute());
        QCOMPARE(SaveDialog::history().size(), 1);
        QCOMPARE(SaveDialog::history()[0].initialFileName, QString());
        QCOMPARE(SaveDialog::history()[0].initialFilter, 0);
    }

    // The next showing offers the name and filter confirmed last; a cancel changes neither.
    void remembersLastConfirmedChoice()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("отчёт.pdf"));
        const QString second = dir.filePath(QStringLiteral("другой.rtf"));
        SaveDialog save;

        SaveDialog::setNextAnswer(first, 1);
        QVERIFY(save.execute());
        QCOMPARE(save.fileName(), first);
        QCOMPARE(save.filterIndex(), 1);

        SaveDialog::setNextCancel();
        QVERIFY(!save.execute());
        QCOMPARE(save.fileName(), first);
        QCOMPARE(save.filterIndex(), 1);
        QVERIFY(!save.execute());  // unanswered in test mode: cancelled, nothing shown
        QCOMPARE(save.fileName(), first);

        SaveDialog::setNextAnswer(second, 2);
        QVERIFY(save.execute());

        const QList<SaveDialog::Shown>& shown = SaveDialog::history();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[0].initialFileName, QString());
        for (int run = 1; run <= 3; ++run) {
            QCOMPARE(shown[run].initialFileName, first);
            QCOMPARE(shown[run].initialFilter, 1);
        }
        QVERIFY(!shown[1].accepted && !shown[2].accepted);
        QCOMPARE(shown[3].fileName, second);
        QCOMPARE(shown[3].filter, 2);

        // The dialog itself shows the remembered name and filter.
        const auto dialog = save.createDialog();
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Все файлы (*.*)"));
        QCOMPARE(dialog->selectedFiles().value(0), second);
        QVERIFY(MessageBox::history().isEmpty());
    }

    // Choosing the PDF filter makes "pdf" the suffix added to a bare name; the others keep "rtf".
    void filterChoosesDefaultSuffix()
    {
        SaveDialog save;
        const auto dialog = save.createDialog();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QTest::keyClick(types, Qt::Key_Down);  // the user picks the next filter
        QCOMPARE(types->currentIndex(), 1);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("pdf"));
        QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(types->currentIndex(), 2);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("rtf"));
    }

    // A name in a folder that does not exist is refused with a message and the dialog stays open.
    void refusesMissingFolder()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("нет такой папки/отчёт.rtf"));
        const QString good = dir.filePath(QStringLiteral("отчёт.rtf"));
        SaveDialog save;
        const auto dialog = save.createDialog();
        dialog->selectFile(missing);
        static_cast<QDialog*>(dialog.get())->accept();  // as the Save button does
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(MessageBox::history().size(), 1);
        QVERIFY2(MessageBox::history()[0].text.contains(dir.filePath(QStringLiteral("нет такой папки"))),
                 qPrintable(MessageBox::history()[0].text));
        QCOMPARE(MessageBox::history()[0].icon, QMessageBox::Critical);

        dialog->selectFile(good);
        static_cast<QDialog*>(dialog.get())->accept();  // as the Save button does
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(MessageBox::history().size(), 1);

        // The same through execute(): the refused name is asked for again and never confirmed.
        SaveDialog::setNextAnswer(missing, 0);
        SaveDialog::setNextAnswer(good, 0);
        QVERIFY(save.execute());
        QCOMPARE(save.fileName(), good);
        QCOMPARE(MessageBox::history().size(), 2);
        SaveDialog::setNextAnswer(missing, 1);
        QVERIFY(!save.execute());  // refused, then cancelled
        QCOMPARE(save.fileName(), good);
        QCOMPARE(save.filterIndex(), 0);
    }
};

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
