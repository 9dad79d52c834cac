#include "app/QtTranslation.h"
#include "app/unAbout.h"
#include "app/unMain.h"
#include "app/unStartUp.h"
#include "dialogs/MessageBox.h"
#include "harness/NamedWidget.h"
#include "harness/SeamGuard.h"
#include "persons/unAddPerson.h"
#include "system/RegisteredOwner.h"
#include "system/TtvAPIThing.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace numiva;

namespace {

template <class T>
int topLevelCount()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<T*>(w) != nullptr;
    return n;
}

// The host name as the kernel records it, read without the calls the program uses; the splash
// shows it when it has at most 15 characters.
QString expectedComputerName()
{
    QFile file(QStringLiteral("/proc/sys/kernel/hostname"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    const QString host = QString::fromLocal8Bit(file.readAll()).trimmed();
    return host.size() <= 15 ? host : QString();
}

OwnerSource owner(std::optional<QByteArray> gecos, std::optional<QByteArray> organization)
{
    return {[gecos] { return gecos; },
            [organization](const char* name) -> std::optional<QByteArray> {
                return QByteArray(name) == "ORGANIZATION" ? organization : std::nullopt;
            }};
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
    std::optional<test::SeamGuard> seams_;  // per test: no box reaches the screen, the owner source is put back

private slots:
    void init() { seams_.emplace(); }
    void cleanup() { seams_.reset(); }

    void splashLines_data()
    {
        QTest::addColumn<bool>("accountReadable");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("company");
        QTest::newRow("owner and organization") << true << "Иван Петров" << "ООО Ромашка";
        QTest::newRow("account unreadable") << false << "Неизвестный пользователь" << "Неизвестная организация";
    }
    void splashLines()
    {
        QFETCH(bool, accountReadable);
        QFETCH(QString, user);
        QFETCH(QString, company);
        setOwnerSource(owner(accountReadable ? std::optional<QByteArray>("Иван Петров,,,") : std::nullopt,
                             QByteArray("ООО Ромашка")));
        TfmStartUp splash;
        splash.show();
        QCOMPARE(numiva::test::named<QLabel>(&splash, "lbRegUser")->text(), user);
        QCOMPARE(numiva::test::named<QLabel>(&splash, "lbRegCompany")->text(), company);
        QCOMPARE(numiva::test::named<QLabel>(&splash, "lbProductID")->text(), expectedComputerName());
        QCOMPARE(numiva::test::named<QLabel>(&splash, "Label2")->text(), QStringLiteral("Правом использования данной копии продукта обладает:"));
        QVERIFY(numiva::test::named<QLabel>(&splash, "Label2")->font().underline());
        QCOMPARE(splash.size(), QSize(377, 265));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    }

    // An empty owner gives an empty line; the computer name still follows.
    void emptyOwnerLine()
    {
        setOwnerSource(owner(QByteArray(""), std::nullopt));
        TfmStartUp splash;
        splash.show();
        QCOMPARE(numiva::test::named<QLabel>(&splash, "lbRegUser")->text(), QString());
        QCOMPARE(numiva::test::named<QLabel>(&splash, "lbRegCompany")->text(), QString());
        QCOMPARE(numiva::test::named<QLabel>(&splash, "lbProductID")->text(), expectedComputerName());
    }

    // An error while the splash fills its lines is shown, the lines not reached keep their texts,
    // and start-up goes on.
    void errorWhileFillingIsShown()
    {
        OwnerSource failing = owner(QByteArray("Иван"), std::nullopt);
        failing.accountGecos = []() -> std::optional<QByteArray> {
            throw RegistryError("Invalid data type for 'RegisteredOwner'");
        };
        setOwnerSource(failing);
        TfmStartUp splash;
        const QString designText = numiva::test::named<QLabel>(&splash, "lbProductID")->text();
        splash.show();
        QCOMPARE(MessageBox::history().size(), 1);
        // The quote ends the message: its code is below the full stop's, so none is added.
        QCOMPARE(MessageBox::history()[0].text, QStringLiteral("Invalid data type for 'RegisteredOwner'"));
        QCOMPARE(MessageBox::history()[0].caption, QStringLiteral("Numiva"));
        QCOMPARE(numiva::test::named<QLabel>(&splash, "lbProductID")->text(), designText);
    }

    // The whole start: splash up while the forms are created, each form once, the main window only
    // after the splash has gone, and closing the main window ends the program.
    void startSequence()
    {
        setOwnerSource(owner(QByteArray("Иван Петров"), QByteArray("ООО Ромашка")));
        QStringList seen;
        StartupOptions options;
        options.pauseMs = 0;
        options.afterFormsCreated = [&] {
            seen << QStringLiteral("splash %1").arg(topLevelCount<TfmStartUp>());
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (qobject_cast<TfmStartUp*>(w))
                    seen << QStringLiteral("splash visible %1").arg(w->isVisible());
            }
            seen << QStringLiteral("main %1 visible %2").arg(topLevelCount<TfmMain>()).arg(fmMain->isVisible());
            seen << QStringLiteral("about %1 visible %2").arg(fmAbout != nullptr).arg(fmAbout->isVisible());
            seen << QStringLiteral("add %1 visible %2").arg(fmAddPerson != nullptr).arg(fmAddPerson->isVisible());
        };
        options.beforeEventLoop = [&] {
            seen << QStringLiteral("splash %1").arg(topLevelCount<TfmStartUp>());
            seen << QStringLiteral("main visible %1").arg(fmMain->isVisible());
            QTimer::singleShot(0, fmMain, [] { fmMain->close(); });
            QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // never hang
        };
        auto* app = static_cast<QApplication*>(QCoreApplication::instance());
        const int result = runNumiva(*app, options);
        QCOMPARE(result, 0);
        QCOMPARE(seen, QStringList({"splash 1", "splash visible 1", "main 1 visible 0", "about 1 visible 0",
                                    "add 1 visible 0", "splash 0", "main visible 1"}));
        QCOMPARE(fmMain, nullptr);
    }

    // Without options the splash stays one second once the forms exist; it is fully drawn before
    // that pause, and nothing of the event loop runs until the pause is over.
    void splashDrawnThenOneSecondPause()
    {
        setOwnerSource(owner(QByteArray("Иван Петров"), QByteArray("ООО Ромашка")));
        QElapsedTimer clock;
        qint64 pause = -1;
        bool eventRanEarly = true;
        bool eventRan = false;
        QImage drawn;
        QImage expected;
        StartupOptions options;
        QCOMPARE(options.pauseMs, 1000);
        options.afterFormsCreated = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (qobject_cast<TfmStartUp*>(w)) {
                    // What the window system holds for the splash now, without painting it again.
                    drawn = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
                    expected = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
                }
            }
            QTimer::singleShot(0, [&] { eventRan = true; });
            clock.start();
        };
        options.beforeEventLoop = [&] {
            pause = clock.elapsed();
            eventRanEarly = eventRan;
            QTimer::singleShot(0, fmMain, [] { fmMain->close(); });
            QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });  // never hang
        };
        auto* app = static_cast<QApplication*>(QCoreApplication::instance());
        QCOMPARE(runNumiva(*app, options), 0);
        QVERIFY2(pause >= 1000, qPrintable(QString::number(pause)));
        QVERIFY(!eventRanEarly);
        QVERIFY(eventRan);
        QVERIFY(!expected.isNull());
        QCOMPARE(drawn.size(), expected.size());
        QVERIFY(drawn == expected);
    }

    // Qt's own texts are Russian: the program's real question box reads "Да" and "Нет".
    void questionButtonsInRussian()
    {
        QVERIFY(installQtTranslation(*qApp));
        MessageBox::Shown question;
        question.text = QStringLiteral("Вы действительно хотите выйти из программы?");
        question.caption = QStringLiteral("Выход из программы");
        question.icon = QMessageBox::Question;
        question.buttons = QMessageBox::Yes | QMessageBox::No;
        question.defaultButton = QMessageBox::Yes;
        const std::unique_ptr<QMessageBox> box = MessageBox::createBox(nullptr, question);
        QCOMPARE(box->buttons().size(), 2);
        QCOMPARE(box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Да"));
        QCOMPARE(box->button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Нет"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Выход из программы"));
        // The kinds of entries in the file dialog, which Qt's catalogue leaves out.
        QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Папка"));
        // The standard buttons of other dialogs as well.
        QCOMPARE(QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel)
                     .button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
                 QStringLiteral("Отмена"));
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestStartup)
#include "tst_unstartup.moc"
