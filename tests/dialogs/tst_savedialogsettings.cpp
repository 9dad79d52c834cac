// The save and open dialogs keep nothing on disk: Qt's file dialog would write its folder history, last
// folder and view into ~/.config/QtProject.conf when it goes (and, with HOME unset, try to make
// /.config). Runs in its own process so that HOME is set before Qt reads it for the first time.

#include "dialogs/MessageBox.h"
#include "dialogs/OpenDialog.h"
#include "dialogs/SaveDialog.h"
#include "tests/support/SeamGuard.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace numiva;

namespace {

// Everything under a folder, hidden entries included.
QStringList everythingUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// Makes a real dialog, lets the user browse, confirm a name and go, as one save does.
void roundTrip(const QString& folder)
{
    SaveDialog save(nullptr, QStringLiteral("Сохранить как"), {QStringLiteral("Файлы RTF (*.rtf)")},
                    {QStringLiteral("rtf")});
    auto dialog = save.createDialog();
    dialog->setDirectory(folder);
    dialog->setTypedText(QStringLiteral("отчёт"));
    dialog->accept();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    dialog.reset();  // QFileDialog writes its settings here
}

}  // namespace

class TestSaveDialogSettings : public QObject {
    Q_OBJECT
public:
    explicit TestSaveDialogSettings(const QString& home) : home_(home) {}

private slots:
    // The open dialog first (the first file dialog of the process sets where Qt keeps nothing).
    void openDialogKeepsNothing()
    {
        QTemporaryDir work;
        QFile file(work.filePath(QStringLiteral("список.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        OpenDialog open(nullptr, QStringLiteral("Открытие списка персон"), {QStringLiteral("Списки (*.csv)")});
        auto dialog = open.createDialog();
        dialog->setDirectory(work.path());
        dialog->selectFile(file.fileName());
        static_cast<QDialog*>(dialog.get())->accept();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        dialog.reset();
        QCOMPARE(everythingUnder(home_), QStringList());
        QCOMPARE(everythingUnder(work.path()), QStringList{file.fileName()});
    }

    void homeStaysEmpty()
    {
        QTemporaryDir work;
        roundTrip(work.path());
        roundTrip(work.path());  // a second dialog would read what the first one kept
        QCOMPARE(everythingUnder(home_), QStringList());
        QCOMPARE(everythingUnder(work.path()), QStringList());
    }

    void homeUnsetMakesNoFolder()
    {
        if (QFileInfo::exists(QStringLiteral("/.config")))
            QSKIP("/.config exists already; nothing to tell by it");
        const QByteArray saved = qgetenv("HOME");
        qunsetenv("HOME");
        QTemporaryDir work;
        roundTrip(work.path());
        qputenv("HOME", saved);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/.config")));
    }

private:
    test::SeamGuard seams_;  // no dialog or box reaches the screen
    QString home_;
};

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // A home of its own, empty; the XDG folders follow it.
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    QApplication app(argc, argv);
    TestSaveDialogSettings tc(home.path());
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_savedialogsettings.moc"
