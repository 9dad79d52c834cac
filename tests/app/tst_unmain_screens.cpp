// Every window of the program at its design size: no text clipped. With NUMIVA_SCREENSHOT_DIR set,
// the windows are also saved as pictures for a person to look at (scripts/screenshots.sh).

#include "app/SentenceLabel.h"
#include "app/unAbout.h"
#include "app/unStartUp.h"
#include "harness/ListRows.h"
#include "harness/NamedWidget.h"
#include "tests/support/MainWindowFixture.h"
#include "widgets/CreditsPanel.h"
#include "widgets/TDateEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace numiva;
using namespace numiva::test;

namespace {

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The texts of a window that do not fit their controls.
QStringList clippedTexts(QWidget* window)
{
    QStringList clipped;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || qobject_cast<SentenceLabel*>(label))
            continue;
        const QRect room = label->contentsRect();
        const QFontMetrics fm(label->font());
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height() + 1)
                clipped << label->objectName();
        } else if (fm.horizontalAdvance(withoutMnemonic(label->text())) > room.width()
                   || fm.height() > room.height() + 2) {
            clipped << label->objectName();
        }
    }
    for (auto* label : window->findChildren<SentenceLabel*>()) {
        if (label->width() < label->sizeHint().width() || label->x() + label->width() > window->width())
            clipped << label->objectName();
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisibleTo(window) && button->sizeHint().width() > button->width() + 8)
            clipped << button->objectName();
    }
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QRect inWindow(child->mapTo(window, QPoint(0, 0)), child->size());
        if (child->isVisibleTo(window) && child->parentWidget() == window && !window->rect().contains(inWindow))
            clipped << child->objectName() + QStringLiteral(" (outside)");
    }
    return clipped;
}

}  // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void mainWindow()
    {
        MainWindowFixture f;
        f.addPerson(QStringLiteral("Иван Петров"), QStringLiteral("25.12.1985"));
        f.addPerson(QStringLiteral("Анна Смирнова"), QStringLiteral("05.03.1980"));
        numiva::test::setCurrentRow(named<QListView>(f.window.get(), "clbPersons"), 0);
        f.tick();
        QCoreApplication::processEvents();
        const QStringList clipped = clippedTexts(f.window.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        saveScreenshot(f.window->grab().toImage(), QStringLiteral("main-window.png"));

        f.window->resize(900, 700);
        QCoreApplication::processEvents();
        saveScreenshot(f.window->grab().toImage(), QStringLiteral("main-window-large.png"));
    }

    void addPersonDialog()
    {
        MainWindowFixture f;
        QStringList clipped;
        f.runAddDialog([&] {
            typeText(named<QLineEdit>(f.dialog, "edPName"), QStringLiteral("Иван Петров"));
            named<numiva::TDateEdit>(f.dialog, "edPDate")->setText(QStringLiteral("25.12.1985"));
            clipped = clippedTexts(f.dialog);
            saveScreenshot(f.dialog->grab().toImage(), QStringLiteral("add-person.png"));
            named<numiva::TDateEdit>(f.dialog, "edPDate")->showCalendar();
            QCoreApplication::processEvents();
            if (QWidget* popup = QApplication::activePopupWidget())
                saveScreenshot(popup->grab().toImage(), QStringLiteral("add-person-calendar.png"));
            named<numiva::TDateEdit>(f.dialog, "edPDate")->hideCalendar();
            f.dialog->reject();
        });
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    }

    void aboutBox()
    {
        MainWindowFixture f;
        TfmAbout about(f.window.get());
        QStringList clipped;
        QTimer::singleShot(0, &about, [&] {
            clipped = clippedTexts(&about);
            saveScreenshot(about.grab().toImage(), QStringLiteral("about.png"));
            test::typeText(named<QPushButton>(&about, "btClose"), QStringLiteral("CREDITSROLLS?"));
            for (int i = 0; i < 140; ++i)
                named<numiva::CreditsPanel>(&about, "SP")->step();
            saveScreenshot(about.grab().toImage(), QStringLiteral("about-credits.png"));
            named<numiva::CreditsPanel>(&about, "SP")->hide();
            about.done(QDialog::Rejected);
        });
        about.exec();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    }

    void splash()
    {
        TfmStartUp splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QStringList clipped = clippedTexts(&splash);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
        saveScreenshot(splash.grab().toImage(), QStringLiteral("splash.png"));
    }
};

NUMIVA_RUSSIAN_LOCALE_TEST_MAIN(TestScreens)
#include "tst_unmain_screens.moc"
