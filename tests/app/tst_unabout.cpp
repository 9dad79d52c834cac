#include "app/QtTranslation.h"
#include "app/SentenceLabel.h"
#include "app/unAbout.h"
#include "dialogs/MessageBox.h"
#include "harness/NamedWidget.h"
#include "harness/SeamGuard.h"
#include "system/RegisteredOwner.h"
#include "system/TtvAPIThing.h"
#include "tests/support/ModalRun.h"
#include "tests/support/TestSupport.h"
#include "widgets/CreditsPanel.h"
#include "widgets/TASLink.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace numiva;

Q_DECLARE_METATYPE(std::function<void(TfmAbout&)>)

// This test executable is stamped with version 1.1.126.4343 (see CMakeLists.txt).
class TestAbout : public QObject {
    Q_OBJECT

    test::SeamGuard seams_;  // no box reaches the screen; the owner source is put back at the end
    QMainWindow owner_;
    TfmAbout* about_ = nullptr;

    // Shows the About box modally, runs interact inside it and returns once it is closed.
    void runAbout(const std::function<void()>& interact)
    {
        test::whenShownModally(about_, interact, "the About box");
        about_->exec();
    }

    void type(const QString& text) { test::typeText(QApplication::focusWidget(), text); }

private slots:
    void initTestCase()
    {
        setOwnerSource({[] { return std::optional<QByteArray>("Иван Петров,Комната 5,,"); },
                        [](const char* name) -> std::optional<QByteArray> {
                            if (QByteArray(name) == "ORGANIZATION")
                                return QByteArray("ООО Ромашка");
                            return std::nullopt;
                        }});
        owner_.resize(600, 500);
        owner_.show();
        about_ = new TfmAbout(&owner_);
        fmAbout = about_;
    }

    void cleanupTestCase() { resetOwnerSource(); }

    void init()
    {
        KeyBuffer.clear();
        MessageBox::reset();
    }

    void settings()
    {
        QCOMPARE(about_->windowTitle(), QStringLiteral("О Numiva"));
        QCOMPARE(about_->size(), QSize(382, 317));
        QCOMPARE(numiva::test::named<QPushButton>(about_, "btClose")->text(), QStringLiteral("&Закрыть"));
        QVERIFY(numiva::test::named<QPushButton>(about_, "btClose")->isDefault());
        QCOMPARE(numiva::test::named<QLabel>(about_, "Label1")->text(), QStringLiteral("Numiva"));
        QCOMPARE(numiva::test::named<QLabel>(about_, "Label5")->text(), QStringLiteral("Правом использования данной копии обладает:"));
        QCOMPARE(numiva::test::named<numiva::SentenceLabel>(about_, "Label4")->text(), QStringLiteral("Компания \"Velvarin\",") + QString(26, ' ') + ".");
        QCOMPARE(numiva::test::named<numiva::SentenceLabel>(about_, "Label7")->text(), QStringLiteral("Адрес в Интернет:") + QString(24, ' ') + ".");
        QCOMPARE(numiva::test::named<QPlainTextEdit>(about_, "LegalCopyrightsAndRemarks")->document()->blockCount(), 22);
        QVERIFY(numiva::test::named<QPlainTextEdit>(about_, "LegalCopyrightsAndRemarks")->isReadOnly());
        QVERIFY(!numiva::test::named<numiva::CreditsPanel>(about_, "SP")->isVisible());
        QCOMPARE(numiva::test::named<numiva::CreditsPanel>(about_, "SP")->interval(), 40);
        QCOMPARE(numiva::test::named<numiva::TASLink>(about_, "ASLink3")->urlType(), TURLType::utHttp);
        QCOMPARE(numiva::test::named<numiva::TASLink>(about_, "ASLink1")->urlType(), TURLType::utMailto);
        QCOMPARE(numiva::test::named<numiva::TASLink>(about_, "ASLink1")->toolTip(), QStringLiteral("Отправить письмо автору программы"));
        QCOMPARE(numiva::test::named<numiva::TASLink>(about_, "ASLink2")->toolTip(), QStringLiteral("Отправить письмо фирме"));
        QCOMPARE(numiva::test::named<numiva::TASLink>(about_, "ASLink3")->toolTip(), QStringLiteral("Посетить сайт фирмы"));
    }

    // Each link lies on the blank run of its sentence, between the words and the full stop.
    void linksLieOnTheirBlankRuns()
    {
        for (auto [label, link] : {std::pair{numiva::test::named<numiva::SentenceLabel>(about_, "Label3"), numiva::test::named<numiva::TASLink>(about_, "ASLink1")}, std::pair{numiva::test::named<numiva::SentenceLabel>(about_, "Label4"), numiva::test::named<numiva::TASLink>(about_, "ASLink2")},
                                   std::pair{numiva::test::named<numiva::SentenceLabel>(about_, "Label7"), numiva::test::named<numiva::TASLink>(about_, "ASLink3")}}) {
            const int wordsEnd = label->x() + label->runLeft();
            const int stopLeft = label->x() + label->stopLeft();
            QVERIFY2(link->x() >= wordsEnd, qPrintable(link->caption()));
            QVERIFY2(link->x() + link->width() <= stopLeft, qPrintable(link->caption()));
            QCOMPARE(link->y(), label->y());
            QVERIFY(label->x() + label->width() <= about_->width());
        }
    }

    void versionLineFormat()
    {
        TFileVersionData data;
        data.dwFileVersionMS = 65537;   // 1.1
        data.dwFileVersionLS = 8261879; // release 126, build 4343
        QCOMPARE(TfmAbout::versionLine(data), QStringLiteral("Версия 1.1 (Сборка 4343) "));
    }

    void creditLines()
    {
        const QStringList lines = TfmAbout::creditLines();
        QCOMPARE(lines.size(), 34);
        for (const char* heading : {"ПРОГРАММИРОВАНИЕ", "ДИЗАЙН", "ИДЕЯ ПРОЕКТА", "РУКОВОДИТЕЛЬ ПРОЕКТА",
                                    "ТЕСТИРОВАНИЕ", "ОТДЕЛЬНОЕ СПАСИБО"})
            QVERIFY(lines.contains(QString::fromUtf8(heading)));
        QCOMPARE(lines[lines.size() - 3], QStringLiteral("Всем, кто помогал и поддерживал в трудную"));
        QCOMPARE(lines.last(), QString());
    }

    // Showing fills the version of this executable, the owner lines and the computer name.
    void showFillsTheLines()
    {
        QString version, user, company, computer;
        runAbout([&] {
            version = numiva::test::named<QLabel>(about_, "lbVer")->text();
            user = numiva::test::named<QLabel>(about_, "lbRegUser")->text();
            company = numiva::test::named<QLabel>(about_, "lbRegCompany")->text();
            computer = numiva::test::named<QLabel>(about_, "lbProductID")->text();
            QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Escape);
        });
        QCOMPARE(version, QStringLiteral("Версия 1.1 (Сборка 4343) "));
        QCOMPARE(user, QStringLiteral("Иван Петров"));
        QCOMPARE(company, QStringLiteral("ООО Ромашка"));
        // The host name as the kernel records it (empty beyond 15 characters).
        QFile hostFile(QStringLiteral("/proc/sys/kernel/hostname"));
        QVERIFY(hostFile.open(QIODevice::ReadOnly));
        const QString host = QString::fromLocal8Bit(hostFile.readAll()).trimmed();
        QCOMPARE(computer, host.size() <= 15 ? host : QString());
        QVERIFY(!about_->isVisible());
    }

    void keyPhrase_data()
    {
        QTest::addColumn<QStringList>("typing");  // one entry per showing of the box
        QTest::addColumn<QString>("before");      // KeyBuffer content before the first showing
        QTest::addColumn<bool>("credits");
        QTest::newRow("capitals") << QStringList{"CREDITSROLLS?"} << QString() << true;
        QTest::newRow("small letters") << QStringList{"creditsrolls?"} << QString() << true;
        QTest::newRow("after other characters") << QStringList{"abc-creditsrolls?"} << QString() << true;
        QTest::newRow("wrong letter") << QStringList{"creditsrollz?"} << QString() << false;
        QTest::newRow("backspace-corrected") << QStringList{"creditsrollz\bs?"} << QString() << false;
        QTest::newRow("half in one showing, rest in the next") << QStringList{"CREDITS", "ROLLS?"} << QString()
                                                               << true;
        // The 2005th character completes the phrase: credits, then the buffer is cleared.
        QTest::newRow("2005th character completes") << QStringList{"?"} << QString(1992, 'x') + "CREDITSROLLS"
                                                    << true;
        // The buffer passes 2004 characters in the middle of the phrase: cleared, no match.
        QTest::newRow("cleared mid-phrase") << QStringList{"ROLLS?"} << QString(1997, 'x') + "CREDITS" << false;
        QTest::newRow("cleared mid-phrase, typed again") << QStringList{"ROLLS?CREDITSROLLS?"}
                                                         << QString(1997, 'x') + "CREDITS" << true;
    }
    void keyPhrase()
    {
        QFETCH(QStringList, typing);
        QFETCH(QString, before);
        QFETCH(bool, credits);
        KeyBuffer = before;
        bool shown = false;
        for (const QString& part : typing) {
            runAbout([&] {
                type(part);
                shown = shown || numiva::test::named<numiva::CreditsPanel>(about_, "SP")->isVisible();
                numiva::test::named<numiva::CreditsPanel>(about_, "SP")->hide();
                numiva::test::named<numiva::CreditsPanel>(about_, "SP")->setActive(false);
                QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Escape);
            });
        }
        QCOMPARE(shown, credits);
        QVERIFY(KeyBuffer.size() <= 2004);
        if (before.size() + typing.join(QString()).size() == 2005)
            QVERIFY(KeyBuffer.isEmpty());
    }

    // The notice's context menu is Qt's own, and it speaks Russian.
    void noticeMenuInRussian()
    {
        QVERIFY(installQtTranslation(*qApp));
        const std::unique_ptr<QMenu> menu(numiva::test::named<QPlainTextEdit>(about_, "LegalCopyrightsAndRemarks")->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Копировать")), qPrintable(texts.join(", ")));
        QVERIFY2(texts.contains(QStringLiteral("Выделить всё")), qPrintable(texts.join(", ")));
        for (const QString& text : texts)
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(text));
    }

    // Only printable characters count: Delete, navigation keys and shortcuts typed in the middle of
    // the phrase add nothing to it, so the phrase still rolls the credits.
    void keyPhraseSkipsNonCharacters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");  // the text the window system sends with the key
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Delete") << int(Qt::Key_Delete) << QString(QChar(0x7f)) << int(Qt::NoModifier);
        QTest::newRow("Left arrow") << int(Qt::Key_Left) << QString() << int(Qt::NoModifier);
        QTest::newRow("Home") << int(Qt::Key_Home) << QString() << int(Qt::NoModifier);
        QTest::newRow("Alt+X") << int(Qt::Key_X) << QStringLiteral("x") << int(Qt::AltModifier);
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << QString(QChar(3)) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << QString(QChar(26))
                                      << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void keyPhraseSkipsNonCharacters()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        bool shown = false;
        runAbout([&] {
            type(QStringLiteral("credits"));
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), text,
                                Qt::KeyboardModifiers(modifiers));
            type(QStringLiteral("rolls?"));
            shown = numiva::test::named<numiva::CreditsPanel>(about_, "SP")->isVisible();
            numiva::test::named<numiva::CreditsPanel>(about_, "SP")->hide();
            numiva::test::named<numiva::CreditsPanel>(about_, "SP")->setActive(false);
            QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Escape);
        });
        QVERIFY(shown);
        QCOMPARE(KeyBuffer, QStringLiteral("creditsrolls?"));
    }

    // With the credits visible any way of closing first only hides them.
    void closingWhileCreditsRun_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Escape") << 0;
        QTest::newRow("Close button") << 1;
        QTest::newRow("title bar close") << 2;
    }
    void closingWhileCreditsRun()
    {
        QFETCH(int, how);
        auto closeAttempt = [this, how] {
            if (how == 0)
                QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Escape);
            else if (how == 1)
                QTest::mouseClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::LeftButton);
            else
                about_->close();
        };
        bool openAfterFirst = false;
        bool creditsHidden = false;
        bool stillRunning = false;
        runAbout([&] {
            type(QStringLiteral("CREDITSROLLS?"));
            QVERIFY(numiva::test::named<numiva::CreditsPanel>(about_, "SP")->isVisible());
            closeAttempt();
            openAfterFirst = about_->isVisible();
            creditsHidden = !numiva::test::named<numiva::CreditsPanel>(about_, "SP")->isVisible();
            stillRunning = numiva::test::named<numiva::CreditsPanel>(about_, "SP")->isActive();  // hiding does not stop the pass
            closeAttempt();
        });
        QVERIFY(openAfterFirst);
        QVERIFY(creditsHidden);
        QVERIFY(stillRunning);
        QVERIFY(!about_->isVisible());
        numiva::test::named<numiva::CreditsPanel>(about_, "SP")->setActive(false);
    }

    // Typing the phrase while the credits run does not restart them.
    void phraseAgainDoesNotRestart()
    {
        int topBefore = 0, topAfter = 0;
        runAbout([&] {
            type(QStringLiteral("CREDITSROLLS?"));
            for (int i = 0; i < 5; ++i)
                numiva::test::named<numiva::CreditsPanel>(about_, "SP")->step();
            topBefore = numiva::test::named<numiva::CreditsPanel>(about_, "SP")->firstLineTop();
            type(QStringLiteral("CREDITSROLLS?"));
            topAfter = numiva::test::named<numiva::CreditsPanel>(about_, "SP")->firstLineTop();
            numiva::test::named<numiva::CreditsPanel>(about_, "SP")->hide();
            numiva::test::named<numiva::CreditsPanel>(about_, "SP")->setActive(false);
            QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Escape);
        });
        QCOMPARE(topAfter, topBefore);
        QVERIFY(topBefore < numiva::test::named<numiva::CreditsPanel>(about_, "SP")->height());
    }

    // The end of a pass hides the panel.
    void passEndHides()
    {
        bool hiddenAtEnd = false;
        runAbout([&] {
            type(QStringLiteral("CREDITSROLLS?"));
            int guard = 0;
            while (numiva::test::named<numiva::CreditsPanel>(about_, "SP")->isActive() && ++guard < 100000)
                numiva::test::named<numiva::CreditsPanel>(about_, "SP")->step();
            hiddenAtEnd = !numiva::test::named<numiva::CreditsPanel>(about_, "SP")->isVisible();
            QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Escape);
        });
        QVERIFY(hiddenAtEnd);
    }

    // Scrolled to its end, closed and reopened, the notice shows its first line again.
    void noticeStartsAtTheTop()
    {
        runAbout([&] {
            QScrollBar* bar = numiva::test::named<QPlainTextEdit>(about_, "LegalCopyrightsAndRemarks")->verticalScrollBar();
            bar->setValue(bar->maximum());
            QVERIFY(bar->value() > 0);
            QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Return);
        });
        int value = -1;
        runAbout([&] {
            value = numiva::test::named<QPlainTextEdit>(about_, "LegalCopyrightsAndRemarks")->verticalScrollBar()->value();
            QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Escape);
        });
        QCOMPARE(value, 0);
    }

    // Opens centred over its owner the first time, afterwards where it was.
    void position()
    {
        QPoint first, second;
        runAbout([&] {
            first = about_->frameGeometry().center();
            about_->move(about_->pos() + QPoint(40, 30));
            QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Escape);
        });
        runAbout([&] {
            second = about_->pos();
            QTest::keyClick(numiva::test::named<QPushButton>(about_, "btClose"), Qt::Key_Escape);
        });
        QVERIFY((first - owner_.frameGeometry().center()).manhattanLength() <= 2);
        QCOMPARE(second, about_->pos());
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestAbout)
#include "tst_unabout.moc"
