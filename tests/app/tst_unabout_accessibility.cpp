// The About box for the keyboard and screen readers: Tab reaches the three links, the legal notice
// and Close; a link is a link with a Russian name and opens by Enter, Space or its accessible
// action; the focus shows on every control.

#include "app/unAbout.h"
#include "dialogs/DesktopOpener.h"
#include "harness/NamedWidget.h"
#include "harness/SeamGuard.h"
#include "system/RegisteredOwner.h"
#include "tests/support/AccessibleTree.h"
#include "tests/support/ModalRun.h"
#include "tests/support/TestSupport.h"
#include "widgets/FocusRing.h"
#include "widgets/TASLink.h"

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace numiva;
using namespace numiva::test;

class TestAboutAccessibility : public QObject {
    Q_OBJECT
    SeamGuard seams_;
    QMainWindow owner_;
    TfmAbout* about_ = nullptr;

    // Runs the About box modally with interact inside it, and closes it afterwards.
    void runAbout(const std::function<void()>& interact)
    {
        whenShownModally(
            about_,
            [this, interact] {
                interact();
                if (about_->isVisible())
                    about_->done(QDialog::Rejected);
            },
            "the About box");
        about_->exec();
    }

private slots:
    void initTestCase()
    {
        owner_.resize(600, 500);
        owner_.show();
        about_ = new TfmAbout(&owner_);
        fmAbout = about_;
    }
    void cleanupTestCase() { fmAbout = nullptr; }
    void init() { DesktopOpener::reset(); }

    // Close has the focus at first; Tab goes to the three links in reading order, the legal notice
    // and back to Close.
    void tabChainReachesTheLinks()
    {
        QStringList chain;
        QStringList back;
        QString first;
        runAbout([&] {
            first = focusedControl() ? focusedControl()->objectName() : QString();
            chain = tabChain(named<QPushButton>(about_, "btClose"));
            back = tabChain(named<QPushButton>(about_, "btClose"), Qt::Key_Backtab);
        });
        QCOMPARE(first, QStringLiteral("btClose"));
        QCOMPARE(chain, QStringList({"btClose", "ASLink1", "ASLink2", "ASLink3", "LegalCopyrightsAndRemarks", "btClose"}));
        QCOMPARE(back, QStringList({"btClose", "LegalCopyrightsAndRemarks", "ASLink3", "ASLink2", "ASLink1", "btClose"}));
    }

    void controlsHaveRussianNamesAndRoles()
    {
        runAbout([&] {
            const QList<QWidget*> controls = focusableControls(about_);
            QCOMPARE(controls.size(), 5);
            for (QWidget* w : controls) {
                QAccessibleInterface* iface = accessibleOf(w);
                QVERIFY2(isRussian(iface->text(QAccessible::Name)),
                         qPrintable(w->objectName() + ": " + iface->text(QAccessible::Name)));
            }
            QCOMPARE(roleName(accessibleOf(named<QPushButton>(about_, "btClose"))->role()), roleName(QAccessible::Button));
            QCOMPARE(roleName(accessibleOf(named<QPlainTextEdit>(about_, "LegalCopyrightsAndRemarks"))->role()),
                     roleName(QAccessible::EditableText));
            QVERIFY(accessibleOf(named<QPlainTextEdit>(about_, "LegalCopyrightsAndRemarks"))->state().readOnly);
            QVERIFY(isRussian(accessibleOf(about_)->text(QAccessible::Name)));
        });
    }

    // Each link is a link named by what it does and where it leads.
    void linksSpeak_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("author") << "ASLink1" << "Отправить письмо автору программы: team@numiva.example"
                                << "mailto:team@numiva.example";
        QTest::newRow("company") << "ASLink2" << "Отправить письмо фирме: mail@velvarin.example"
                                 << "mailto:mail@velvarin.example";
        QTest::newRow("site") << "ASLink3" << "Посетить сайт фирмы: www.velvarin.example" << "http://www.velvarin.example";
    }
    void linksSpeak()
    {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QAccessibleInterface* iface = accessibleOf(about_->findChild<TASLink*>(link));
        QCOMPARE(roleName(iface->role()), roleName(QAccessible::Link));
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Value), address);
        QVERIFY(iface->state().linked);
        QVERIFY(iface->state().focusable);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // From the keyboard: Enter or Space on a focused link opens it; so does the screen reader's
    // press action. The accelerator-less links open nothing by other keys.
    void linksOpenByKeyboard_data()
    {
        QTest::addColumn<int>("how");  // a key, or 0 for the accessible action
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("press action") << 0;
    }
    void linksOpenByKeyboard()
    {
        QFETCH(int, how);
        bool stillOpen = false;
        runAbout([&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the company's mail
            QCOMPARE(focusedControl()->objectName(), QStringLiteral("ASLink2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);  // no link key
            QCOMPARE(DesktopOpener::history().size(), 0);
            if (how)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(how));
            else
                accessibleOf(focusedControl())->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            stillOpen = about_->isVisible();
        });
        QVERIFY(stillOpen);  // Enter on a link opens the link, not the default button
        QCOMPARE(DesktopOpener::history().size(), 1);
        QCOMPARE(DesktopOpener::history().first().toString(), QStringLiteral("mailto:mail@velvarin.example"));
    }

    // A focused link draws a dotted frame; the legal notice, which has no frame, gets the ring.
    void focusIsVisible()
    {
        QImage plain;
        QImage focused;
        bool ringShown = false;
        runAbout([&] {
            auto* link = named<TASLink>(about_, "ASLink3");
            plain = link->grab().toImage();
            link->setFocus(Qt::TabFocusReason);
            focused = link->grab().toImage();
            named<QPlainTextEdit>(about_, "LegalCopyrightsAndRemarks")->setFocus(Qt::TabFocusReason);
            auto* ring = named<QPlainTextEdit>(about_, "LegalCopyrightsAndRemarks")->findChild<FocusRing*>();
            ringShown = ring && ring->isVisible();
            saveScreenshot(about_->grab().toImage(), QStringLiteral("about-focus-notice.png"));
        });
        QVERIFY(plain != focused);
        QVERIFY(ringShown);
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestAboutAccessibility)
#include "tst_unabout_accessibility.moc"
