#include "dialogs/MessageBox.h"
#include "tests/support/SeamGuard.h"
#include "widgets/DateCalendarPopup.h"
#include "widgets/TDateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace numiva;

Q_DECLARE_METATYPE(numiva::DateOrder)

namespace {

constexpr auto DMY = DateOrder::DayMonthYear;
constexpr auto MDY = DateOrder::MonthDayYear;
constexpr auto YMD = DateOrder::YearMonthDay;

DateFormat formatOf(DateOrder order, const QString& separator)
{
    return DateFormat{order, separator.toStdString()};
}

}  // namespace

class TestDateEdit : public QObject {
    Q_OBJECT

    numiva::test::SeamGuard m_seams;  // no box or dialog reaches the screen

    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_other = nullptr;  // the control the focus leaves to
    TDateEdit* m_field = nullptr;

    // Puts the focus into the field with the cursor at its start.
    void enterField()
    {
        m_field->setFocus(Qt::TabFocusReason);
        QVERIFY(m_field->lineEdit()->hasFocus());
        m_field->lineEdit()->home(false);
    }

    // Leaves the field with Tab and lets queued work (the focus coming back) run.
    void leaveField()
    {
        QTest::keyClick(m_field->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        MessageBox::clearHistory();
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_field = new TDateEdit(m_window.get());
        m_other = new QLineEdit(m_window.get());
        layout->addWidget(m_field);
        layout->addWidget(m_other);
        m_field->setDateFormat(formatOf(DMY, "."));
        m_field->setCurrentYearProvider([] { return 2025; });
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        m_field = nullptr;
        m_other = nullptr;
    }

    // --- the mask ---------------------------------------------------------------------------

    void maskFollowsFormat_data()
    {
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("emptyText");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("day first") << DMY << "." << "99.99.9999" << "  .  .    " << "25121985" << "25.12.1985";
        QTest::newRow("month first") << MDY << "/" << "99/99/9999" << "  /  /    " << "12251985" << "12/25/1985";
        QTest::newRow("year first") << YMD << "-" << "9999-99-99" << "    -  -  " << "19851225" << "1985-12-25";
        QTest::newRow("short year, rest blank") << DMY << "." << "99.99.9999" << "  .  .    " << "251285"
                                                << "25.12.85  ";
        // Separators that mean something in a mask are escaped.
        QTest::newRow("backslash separator") << DMY << "\\" << "99\\\\99\\\\9999" << "  \\  \\    " << "25121985"
                                             << "25\\12\\1985";
        QTest::newRow("non-ASCII separator") << DMY << QStringLiteral("\u00B7") << QStringLiteral("99\u00B799\u00B79999")
                                             << QStringLiteral("  \u00B7  \u00B7    ") << "25121985"
                                             << QStringLiteral("25\u00B712\u00B71985");
    }

    void maskFollowsFormat()
    {
        QFETCH(DateOrder, order);
        QFETCH(QString, separator);
        QFETCH(QString, mask);
        QFETCH(QString, emptyText);
        QFETCH(QString, typed);
        QFETCH(QString, shown);

        m_field->setDateFormat(formatOf(order, separator));
        m_field->clear();
        QCOMPARE(m_field->inputMask(), mask);
        QCOMPARE(m_field->text(), emptyText);

        enterField();
        QTest::keyClicks(m_field->lineEdit(), typed);
        QCOMPARE(m_field->text(), shown);
    }

    void semicolonSeparatorGoesUnmasked()
    {
        // A semicolon cannot stand in a mask: the field takes plain text of the layout's length.
        m_field->setDateFormat(formatOf(DMY, ";"));
        QVERIFY(m_field->inputMask().isEmpty());
        QCOMPARE(m_field->text(), QString());
        enterField();
        QTest::keyClicks(m_field->lineEdit(), "25;12;19851");
        QCOMPARE(m_field->text(), "25;12;1985");
        QCOMPARE(m_field->date(), QDate(1985, 12, 25));
    }

    void typingFillsPositions_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("from the start") << 0 << "2512" << "25.12.    ";
        QTest::newRow("second day position") << 1 << "5" << " 5.  .    ";
        QTest::newRow("separator is skipped") << 2 << "12" << "  .12.    ";
        QTest::newRow("letters refused") << 0 << "ab25" << "25.  .    ";
        QTest::newRow("no room left") << 0 << "251219851" << "25.12.1985";
    }

    void typingFillsPositions()
    {
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, shown);

        enterField();
        m_field->lineEdit()->setCursorPosition(cursor);
        QTest::keyClicks(m_field->lineEdit(), typed);
        QCOMPARE(m_field->text(), shown);
    }

    void setTextShowsTextAsItIs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        QTest::newRow("empty") << "" << "  .  .    ";
        QTest::newRow("full layout") << "25.12.1985" << "25.12.1985";
        QTest::newRow("blanks at the end") << "25.12.85  " << "25.12.85  ";
        QTest::newRow("blanks inside keep their places") << " 5.1 .1985" << " 5.1 .1985";
        QTest::newRow("shorter text fills from the left") << "25.12.85" << "25.12.85  ";
        QTest::newRow("letters are not taken") << "ab" << "  .  .    ";
    }

    void setTextShowsTextAsItIs()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);

        m_field->setText(text);
        QCOMPARE(m_field->text(), shown);
        QCOMPARE(m_field->property("text").toString(), shown);
        m_field->setText(m_field->text());
        QCOMPARE(m_field->text(), shown);
    }

    void changeSignal()
    {
        QSignalSpy changed(m_field, &TDateEdit::changed);

        m_field->setText("25.12.1985");
        QCOMPARE(changed.size(), 1);
        m_field->setText("25.12.1985");  // nothing changes
        QCOMPARE(changed.size(), 1);
        m_field->clear();
        QCOMPARE(changed.size(), 2);

        enterField();
        QTest::keyClicks(m_field->lineEdit(), "251");
        QCOMPARE(changed.size(), 5);
        QTest::keyClick(m_field->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(changed.size(), 6);
        QCOMPARE(m_field->text(), "25.  .    ");
    }

    // --- check on exit ----------------------------------------------------------------------

    void invalidDateOnExit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no 31 February") << "31.02.1985";
        QTest::newRow("no month 13, short year") << "25.13.85  ";
        QTest::newRow("only a day") << "25.  .    ";
        QTest::newRow("no year after the separator") << "25.12.    ";
    }

    void invalidDateOnExit()
    {
        QFETCH(QString, text);
        m_field->setText(text);
        QSignalSpy changed(m_field, &TDateEdit::changed);

        enterField();
        leaveField();

        QCOMPARE(MessageBox::history().size(), 1);
        const MessageBox::Shown& box = MessageBox::history().first();
        QCOMPARE(box.text, QStringLiteral("''%1'' is not a valid date.").arg(text));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.caption, MessageBox::applicationTitle());

        // The focus is back in the field, the text untouched, and no further box.
        QVERIFY(m_field->lineEdit()->hasFocus());
        QCOMPARE(m_field->text(), text);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(MessageBox::history().size(), 1);

        // Leaving again checks again.
        leaveField();
        QCOMPARE(MessageBox::history().size(), 2);
    }

    void validDateRewrittenOnExit_data()
    {
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rewritten");

        QTest::newRow("short year") << DMY << "." << 2025 << "25.12.85  " << "25.12.1985";
        QTest::newRow("short year ahead") << DMY << "." << 2025 << "01.01.70  " << "01.01.2070";
        QTest::newRow("window moves with the year") << DMY << "." << 2026 << "01.01.75  " << "01.01.2075";
        QTest::newRow("single digits") << DMY << "." << 2025 << " 5.3 .1980" << "05.03.1980";
        QTest::newRow("month first") << MDY << "/" << 2025 << "12/25/85  " << "12/25/1985";
        QTest::newRow("year first") << YMD << "-" << 2025 << "85  -12-25" << "1985-12-25";
        QTest::newRow("full layout stays") << DMY << "." << 2025 << "25.12.1985" << "25.12.1985";
    }

    void validDateRewrittenOnExit()
    {
        QFETCH(DateOrder, order);
        QFETCH(QString, separator);
        QFETCH(int, year);
        QFETCH(QString, text);
        QFETCH(QString, rewritten);

        m_field->setDateFormat(formatOf(order, separator));
        m_field->setCurrentYearProvider([year] { return year; });
        m_field->setText(text);
        QCOMPARE(m_field->text(), text);
        QSignalSpy changed(m_field, &TDateEdit::changed);

        enterField();
        leaveField();

        QCOMPARE(m_field->text(), rewritten);
        QCOMPARE(changed.size(), 0);
        QVERIFY(MessageBox::history().isEmpty());
        QVERIFY(m_other->hasFocus());
    }

    void blankTextPassesOnExit_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("dot") << ".";
        QTest::newRow("two characters") << ". ";
    }

    void blankTextPassesOnExit()
    {
        QFETCH(QString, separator);
        m_field->setDateFormat(formatOf(DMY, separator));
        m_field->clear();
        const QString empty = m_field->text();
        QVERIFY(empty.contains(separator));

        enterField();
        leaveField();

        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(m_field->text(), empty);
        QVERIFY(m_other->hasFocus());
    }

    void noCheckWhenSwitchedOff()
    {
        m_field->setCheckOnExit(false);
        m_field->setText("31.02.1985");
        enterField();
        leaveField();
        QVERIFY(MessageBox::history().isEmpty());
        QVERIFY(m_other->hasFocus());
    }

    void otherWindowDoesNotCheck()
    {
        m_field->setText("31.02.1985");
        enterField();

        QWidget otherWindow;
        otherWindow.show();
        otherWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
        QVERIFY(MessageBox::history().isEmpty());

        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(m_field->lineEdit()->hasFocus());
        QVERIFY(MessageBox::history().isEmpty());
    }

    void closingTheWindowDoesNotCheck()
    {
        m_field->setText("31.02.1985");
        enterField();
        m_window->close();
        QCoreApplication::processEvents();
        m_window.reset();
        QCoreApplication::processEvents();
        QVERIFY(MessageBox::history().isEmpty());
    }

    // --- the calendar -----------------------------------------------------------------------

    void settings()
    {
        QCOMPARE(m_field->calendarButton()->toolTip(), QStringLiteral("Выбор даты"));
        QCOMPARE(m_field->buttonHint(), QStringLiteral("Выбор даты"));
        QCOMPARE(m_field->property("DialogTitle").toString(), QStringLiteral("Выберите дату"));
        QCOMPARE(m_field->calendarPopup()->windowTitle(), QStringLiteral("Выберите дату"));
        QCOMPARE(m_field->clickKey(), QKeySequence(Qt::Key_F2));
        QVERIFY(m_field->checkOnExit());
        QVERIFY(!m_field->calendarButton()->icon().isNull());
    }

    void calendarOpens_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("opens");
        QTest::newRow("F2") << "F2" << true;
        QTest::newRow("button") << "button" << true;
        QTest::newRow("Alt+Down is not the key") << "Alt+Down" << false;
    }

    void calendarOpens()
    {
        QFETCH(QString, how);
        QFETCH(bool, opens);

        // A wrong date in the field: moving into the calendar must not check it.
        m_field->setText("31.02.1985");
        enterField();
        if (how == "F2")
            QTest::keyClick(m_field->lineEdit(), Qt::Key_F2);
        else if (how == "button")
            QTest::mouseClick(m_field->calendarButton(), Qt::LeftButton);
        else
            QTest::keyClick(m_field->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QCoreApplication::processEvents();

        QCOMPARE(m_field->isCalendarShown(), opens);
        QCOMPARE(m_field->calendarPopup()->isVisible(), opens);
        QVERIFY(MessageBox::history().isEmpty());
        if (!opens)
            return;

        const QRect field(m_field->mapToGlobal(QPoint(0, 0)), m_field->size());
        QCOMPARE(m_field->calendarPopup()->geometry().top(), field.bottom() + 1);
        QCOMPARE(m_field->calendarPopup()->geometry().left(), field.left());
        QVERIFY(m_field->calendarPopup()->isAncestorOf(QApplication::focusWidget()));

        // Escape closes it without picking; the focus is back and still nothing was checked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!m_field->isCalendarShown());
        QVERIFY(m_field->lineEdit()->hasFocus());
        QCOMPARE(m_field->text(), "31.02.1985");
        QVERIFY(MessageBox::history().isEmpty());

        // Leaving the field for another control still checks.
        leaveField();
        QCOMPARE(MessageBox::history().size(), 1);
    }

    void disabledFieldOpensNoCalendar()
    {
        m_field->setEnabled(false);
        QVERIFY(!m_field->calendarButton()->isEnabled());
        m_field->showCalendar();
        QTest::keyClick(m_field->lineEdit(), Qt::Key_F2);
        QVERIFY(!m_field->isCalendarShown());
    }

    void pickedDateWritten_data()
    {
        QTest::addColumn<DateOrder>("order");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picked");

        // The calendar opens on the field's date; Right moves one day on, Enter picks.
        QTest::newRow("day first, full") << DMY << "." << "25.12.1985" << "26.12.1985";
        QTest::newRow("day first, short year") << DMY << "." << "31.12.85  " << "01.01.1986";
        QTest::newRow("month first") << MDY << "/" << "02/28/1984" << "02/29/1984";
        QTest::newRow("year first") << YMD << "-" << "1999-01-09" << "1999-01-10";
    }

    void pickedDateWritten()
    {
        QFETCH(DateOrder, order);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QFETCH(QString, picked);

        m_field->setDateFormat(formatOf(order, separator));
        m_field->setText(text);
        QSignalSpy changed(m_field, &TDateEdit::changed);

        enterField();
        QTest::keyClick(m_field->lineEdit(), Qt::Key_F2);
        QCoreApplication::processEvents();  // the window system's part of opening
        QVERIFY(m_field->isCalendarShown());
        QCOMPARE(m_field->calendarPopup()->calendar()->selectedDate(), m_field->date());

        QWidget* grid = QApplication::focusWidget();
        QVERIFY(m_field->calendarPopup()->isAncestorOf(grid));
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
        QCoreApplication::processEvents();

        QVERIFY(!m_field->isCalendarShown());
        QCOMPARE(m_field->text(), picked);
        QCOMPARE(changed.size(), 1);
        QVERIFY(m_field->lineEdit()->hasFocus());
        QVERIFY(MessageBox::history().isEmpty());
    }

    void emptyFieldCalendarShowsToday()
    {
        m_field->showCalendar();
        QVERIFY(m_field->isCalendarShown());
        QCOMPARE(m_field->calendarPopup()->calendar()->selectedDate(), QDate::currentDate());
        m_field->hideCalendar();
        QVERIFY(!m_field->isCalendarShown());
    }

    void navigationButtons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");

        // From December 1985.
        QTest::newRow("previous year") << 0 << "Предыдущий год" << 1984 << 12;
        QTest::newRow("previous month") << 1 << "Предыдущий месяц" << 1985 << 11;
        QTest::newRow("next month") << 2 << "Следующий месяц" << 1986 << 1;
        QTest::newRow("next year") << 3 << "Следующий год" << 1986 << 12;
    }

    void navigationButtons()
    {
        QFETCH(int, index);
        QFETCH(QString, hint);
        QFETCH(int, year);
        QFETCH(int, month);

        m_field->setText("25.12.1985");
        m_field->showCalendar();
        DateCalendarPopup* popup = m_field->calendarPopup();
        const QList<QToolButton*> buttons = popup->navigationButtons();
        QCOMPARE(buttons.size(), 4);
        QCOMPARE(m_field->calendarHints(),
                 QStringList({"Предыдущий год", "Предыдущий месяц", "Следующий месяц", "Следующий год"}));
        for (qsizetype i = 1; i < buttons.size(); ++i)
            QVERIFY(buttons[i - 1]->geometry().right() < buttons[i]->geometry().left());
        QCOMPARE(buttons[index]->toolTip(), hint);

        QCOMPARE(popup->titleText(), QStringLiteral("%1 1985").arg([&] {
                     QString name = popup->locale().standaloneMonthName(12);
                     return popup->locale().toUpper(name.left(1)) + name.mid(1);
                 }()));
        QTest::mouseClick(buttons[index], Qt::LeftButton);
        QCOMPARE(popup->calendar()->yearShown(), year);
        QCOMPARE(popup->calendar()->monthShown(), month);
        QVERIFY(popup->titleText().endsWith(QString::number(year)));
        QVERIFY(popup->titleText().startsWith(
            popup->locale().standaloneMonthName(month).left(1).toUpper()));
        QVERIFY(m_field->isCalendarShown());  // turning pages does not pick
        QCOMPARE(m_field->text(), "25.12.1985");
        m_field->hideCalendar();
    }

    // --- helpers ----------------------------------------------------------------------------

    void dateHelpers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("normalized");

        QTest::newRow("full") << "25.12.1985" << true << QDate(1985, 12, 25) << "25.12.1985";
        QTest::newRow("short year") << "25.12.85  " << true << QDate(1985, 12, 25) << "25.12.1985";
        QTest::newRow("leap day") << "29.02.2000" << true << QDate(2000, 2, 29) << "29.02.2000";
        QTest::newRow("no leap day") << "29.02.1900" << false << QDate() << "29.02.1900";
        QTest::newRow("empty") << "" << false << QDate() << "  .  .    ";
    }

    void dateHelpers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QDate, date);
        QFETCH(QString, normalized);

        m_field->setText(text);
        QCOMPARE(m_field->isValidDate(), valid);
        QCOMPARE(m_field->date(), date);
        QCOMPARE(m_field->normalizedText(), normalized);
    }

    void changingFormatKeepsTheDate()
    {
        m_field->setText("25.12.85  ");
        QSignalSpy changed(m_field, &TDateEdit::changed);
        m_field->setDateFormat(formatOf(YMD, "/"));
        QCOMPARE(m_field->text(), "1985/12/25");
        QCOMPARE(changed.size(), 1);

        m_field->setText("1985/13/  ");
        m_field->setDateFormat(formatOf(DMY, "."));
        QCOMPARE(m_field->text(), "  .  .    ");
    }
};

QTEST_MAIN(TestDateEdit)
#include "tst_tdateedit.moc"
