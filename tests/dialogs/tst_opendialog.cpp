#include "dialogs/OpenDialog.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace numiva;

namespace {

OpenDialog makeDialog()
{
    return OpenDialog(nullptr, QStringLiteral("Открытие списка персон"),
                      {QStringLiteral("Списки персон (*.csv *.vcf)"), QStringLiteral("Все файлы (*)")});
}

}  // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { OpenDialog::setTestMode(true); }
    void init() { OpenDialog::reset(); }

    // The dialog opens existing files only, under the filters given, in Qt's own dialog.
    void configured()
    {
        const OpenDialog open = makeDialog();
        const auto dialog = open.createDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Открытие списка персон"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->nameFilters(), open.nameFilters());
        QCOMPARE(dialog->selectedNameFilter(), open.nameFilters().constFirst());
    }

    // An answer given in advance is taken; the next run starts in the chosen file's folder.
    void answered()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("список.csv"));
        OpenDialog open = makeDialog();
        OpenDialog::setNextAnswer(file);
        QVERIFY(open.execute());
        QCOMPARE(open.fileName(), file);
        OpenDialog::setNextCancel();
        QVERIFY(!open.execute());
        QCOMPARE(open.fileName(), file);  // a cancel changes nothing
        QVERIFY(!open.execute());          // unanswered in test mode: cancelled

        const QList<ShownOpenDialog>& shown = OpenDialog::history();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).initialFolder, QString());
        QVERIFY(shown.at(0).accepted);
        QCOMPARE(shown.at(0).fileName, file);
        QCOMPARE(shown.at(1).initialFolder, dir.path());
        QVERIFY(!shown.at(1).accepted);
        QCOMPARE(QDir(open.createDialog()->directory()).absolutePath(), QDir(dir.path()).absolutePath());
    }

    // A file opened or saved another way (dropped, saved) is where the next run starts.
    void lastFileFromElsewhere()
    {
        QTemporaryDir dir;
        OpenDialog open = makeDialog();
        open.setLastFile(dir.filePath(QStringLiteral("x.csv")));
        QVERIFY(!open.execute());
        QCOMPARE(OpenDialog::history().constLast().initialFolder, dir.path());
    }
};

QTEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
