// The hyperlink label from the keyboard and for screen readers: it takes the focus only when its
// form lets it, shows it, opens by Enter and Space, and is a link that can be pressed.

#include "dialogs/DesktopOpener.h"
#include "harness/SeamGuard.h"
#include "tests/support/AccessibleTree.h"
#include "widgets/TASLink.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace numiva;
using namespace numiva::test;

class TestLinkKeyboard : public QObject {
    Q_OBJECT
    SeamGuard seams_;

private slots:
    void init() { DesktopOpener::reset(); }

    // By default Tab passes a link by; with a tab focus policy it stops there.
    void tabReachesOnlyWhereAllowed_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("default") << false << QStringList({"before", "after", "before"});
        QTest::newRow("tab focus") << true << QStringList({"before", "link", "after", "before"});
    }
    void tabReachesOnlyWhereAllowed()
    {
        QFETCH(bool, allowed);
        QFETCH(QStringList, chain);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QPushButton(QStringLiteral("До"), &window);
        before->setObjectName(QStringLiteral("before"));
        auto* link = new TASLink(&window);
        link->setObjectName(QStringLiteral("link"));
        link->setCaption(QStringLiteral("mail@velvarin.example"));
        auto* after = new QPushButton(QStringLiteral("После"), &window);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(before);
        layout->addWidget(link);
        layout->addWidget(after);
        if (allowed)
            link->setFocusPolicy(Qt::TabFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QCOMPARE(tabChain(before), chain);
    }

    // Enter, keypad Enter and Space open a focused link; other keys and Enter with a modifier do
    // not; the accessible press action does.
    void keysOpenTheLink_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("letter") << int(Qt::Key_M) << 0 << false;
    }
    void keysOpenTheLink()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        TASLink link;
        link.setCaption(QStringLiteral("mail@velvarin.example"));
        link.setFocusPolicy(Qt::TabFocus);
        int clicks = 0;
        connect(&link, &TASLink::clicked, &link, [&clicks] { ++clicks; });
        link.show();
        QVERIFY(QTest::qWaitForWindowExposed(&link));
        QApplication::setActiveWindow(&link);
        link.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&link, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks, opens ? 1 : 0);
        QCOMPARE(DesktopOpener::history().size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(DesktopOpener::history().first().toString(), QStringLiteral("mailto:mail@velvarin.example"));
    }

    void accessibleLink()
    {
        TASLink link;
        link.setCaption(QStringLiteral("&Сайт"));
        link.setToolTip(QStringLiteral("Посетить сайт фирмы"));
        link.setUrlType(TURLType::utHttp);
        QAccessibleInterface* iface = accessibleOf(&link);
        QCOMPARE(roleName(iface->role()), roleName(QAccessible::Link));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Сайт"));  // the marker is not said
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Посетить сайт фирмы"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("http://&Сайт"));
        QVERIFY(iface->state().linked);
        QVERIFY(!iface->state().focusable);
        link.setCaption(QStringLiteral("www.velvarin.example"));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(DesktopOpener::history().size(), 1);
        QCOMPARE(DesktopOpener::history().first().toString(), QStringLiteral("http://www.velvarin.example"));
        link.setEnabled(false);
        QVERIFY(!iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // The focused link shows a frame; without the focus it looks as before.
    void focusShows()
    {
        QWidget window;
        auto* link = new TASLink(&window);
        link->setCaption(QStringLiteral("mail@velvarin.example"));
        link->setFocusPolicy(Qt::TabFocus);
        auto* other = new QPushButton(QStringLiteral("Другое"), &window);
        other->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        other->setFocus();
        const QImage plain = link->grab().toImage();
        link->setFocus(Qt::TabFocusReason);
        const QImage focused = link->grab().toImage();
        QVERIFY(plain != focused);
        other->setFocus();
        QCOMPARE(link->grab().toImage(), plain);
    }
};

QTEST_MAIN(TestLinkKeyboard)
#include "tst_taslink_keyboard.moc"
