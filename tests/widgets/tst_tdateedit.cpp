#include "dialogs/MessageBox.h"
#include "harness/SeamGuard.h"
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

    numiva::test::SeamGuard seams_;  // no box or dialog reaches the screen

    std::unique_ptr<QWidget> window_;
    QLineEdit* other_ = nullptr;  // the control the focus leaves to
    TDateEdit* field_ = nullptr;

    // Puts the focus into the field with the cursor at its start.
    void enterField()
    {
        field_->setFocus(Qt::TabFocusReason);
        QVERIFY(field_->lineEdit()->hasFocus());
        field_->lineEdit()->home(false);
    }

    // Leaves the field with Tab and lets queued work (the focus coming back) run.
    void leaveField()
    {
        QTest::keyClick(field_->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        MessageBox::reset();
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        field_ = new TDateEdit(window_.get());
        other_ = new QLineEdit(window_.get());
        layout->addWidget(field_);
        layout->addWidget(other_);
        field_->setDateFormat(formatOf(DMY, "."));
        field_->setCurrentYearProvider([] { return 2025; });
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    void cleanup()
    {
        window_.reset();
        field_ = nullptr;
        other_ = nullptr;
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

        field_->setDateFormat(formatOf(order, separator));
        field_->clear();
        QCOMPARE(field_->inputMask(), mask);
        QCOMPARE(field_->text(), emptyText);

        enterField();
        QTest::keyClicks(field_->lineEdit(), typed);
        QCOMPARE(field_->text(), shown);
    }

    void semicolonSeparatorGoesUnmasked()
    {
        // A semicolon cannot stand in a mask: the field takes plain text of the layout's length.
        field_->setDateFormat(formatOf(DMY, ";"));
        QVERIFY(field_->inputMask().isEmpty());
        QCOMPARE(field_->text(), QString());
        enterField();
        QTest::keyClicks(field_->lineEdit(), "25;12;19851");
        QCOMPARE(field_->text(), "25;12;1985");
        QCOMPARE(field_->date(), QDate(1985, 12, 25));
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
        field_->lineEdit()->setCursorPosition(cursor);
        QTest::keyClicks(field_->lineEdit(), typed);
        QCOMPARE(field_->text(), shown);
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

        field_->setText(text);
        QCOMPARE(field_->text(), shown);
        QCOMPARE(field_->property("text").toString(), shown);
        field_->setText(field_->text());
        QCOMPARE(field_->text(), shown);
    }

    void changeSignal()
    {
        QSignalSpy changed(field_, &TDateEdit::changed);

        field_->setText("25.12.1985");
        QCOMPARE(changed.size(), 1);
        field_->setText("25.12.1985");  // nothing changes
        QCOMPARE(changed.size(), 1);
        field_->clear();
        QCOMPARE(changed.size(), 2);

        enterField();
        QTest::keyClicks(field_->lineEdit(), "251");
        QCOMPARE(changed.size(), 5);
        QTest::keyClick(field_->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(changed.size(), 6);
        QCOMPARE(field_->text(), "25.  .    ");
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
        field_->setText(text);
        QSignalSpy changed(field_, &TDateEdit::changed);

        enterField();
        leaveField();

        QCOMPARE(MessageBox::history().size(), 1);
        const MessageBox::Shown& box = MessageBox::history().first();
        QCOMPARE(box.text, QStringLiteral("''%1'' is not a valid date.").arg(text));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.caption, MessageBox::applicationTitle());

        // The focus is back in the field, the text untouched, and no further box.
        QVERIFY(field_->lineEdit()->hasFocus());
        QCOMPARE(field_->text(), text);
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

        field_->setDateFormat(formatOf(order, separator));
        field_->setCurrentYearProvider([year] { return year; });
        field_->setText(text);
        QCOMPARE(field_->text(), text);
        QSignalSpy changed(field_, &TDateEdit::changed);

        enterField();
        leaveField();

        QCOMPARE(field_->text(), rewritten);
        QCOMPARE(changed.size(), 0);
        QVERIFY(MessageBox::history().isEmpty());
        QVERIFY(other_->hasFocus());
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
        field_->setDateFormat(formatOf(DMY, separator));
        field_->clear();
        const QString empty = field_->text();
        QVERIFY(empty.contains(separator));

        enterField();
        leaveField();

        QVERIFY(MessageBox::history().isEmpty());
        QCOMPARE(field_->text(), empty);
        QVERIFY(other_->hasFocus());
    }

    void noCheckWhenSwitchedOff()
    {
        field_->setCheckOnExit(false);
        field_->setText("31.02.1985");
        enterField();
        leaveField();
        QVERIFY(MessageBox::history().isEmpty());
        QVERIFY(other_->hasFocus());
    }

    void otherWindowDoesNotCheck()
    {
        field_->setText("31.02.1985");
        enterField();

        QWidget otherWindow;
        otherWindow.show();
        otherWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otherWindow));
        QVERIFY(MessageBox::history().isEmpty());

        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QVERIFY(field_->lineEdit()->hasFocus());
        QVERIFY(MessageBox::history().isEmpty());
    }

    void closingTheWindowDoesNotCheck()
    {
        field_->setText("31.02.1985");
        enterField();
        window_->close();
        QCoreApplication::processEvents();
        window_.reset();
        QCoreApplication::processEvents();
        QVERIFY(MessageBox::history().isEmpty());
    }

    // --- the calendar -----------------------------------------------------------------------

    void settings()
    {
        QCOMPARE(field_->calendarButton()->toolTip(), QStringLiteral("Выбор даты"));
        QCOMPARE(field_->buttonHint(), QStringLiteral("Выбор даты"));
        QCOMPARE(field_->property("DialogTitle").toString(), QStringLiteral("Выберите дату"));
        QCOMPARE(field_->calendarPopup()->windowTitle(), QStringLiteral("Выберите дату"));
        QCOMPARE(field_->clickKey(), QKeySequence(Qt::Key_F2));
        QVERIFY(field_->checkOnExit());
        QVERIFY(!field_->calendarButton()->icon().isNull());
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
        field_->setText("31.02.1985");
        enterField();
        if (how == "F2")
            QTest::keyClick(field_->lineEdit(), Qt::Key_F2);
        else if (how == "button")
            QTest::mouseClick(field_->calendarButton(), Qt::LeftButton);
        else
            QTest::keyClick(field_->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QCoreApplication::processEvents();

        QCOMPARE(field_->isCalendarShown(), opens);
        QCOMPARE(field_->calendarPopup()->isVisible(), opens);
        QVERIFY(MessageBox::history().isEmpty());
        if (!opens)
            return;

        const QRect field(field_->mapToGlobal(QPoint(0, 0)), field_->size());
        QCOMPARE(field_->calendarPopup()->geometry().top(), field.bottom() + 1);
        QCOMPARE(field_->calendarPopup()->geometry().left(), field.left());
        QVERIFY(field_->calendarPopup()->isAncestorOf(QApplication::focusWidget()));

        // Escape closes it without picking; the focus is back and still nothing was checked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!field_->isCalendarShown());
        QVERIFY(field_->lineEdit()->hasFocus());
        QCOMPARE(field_->text(), "31.02.1985");
        QVERIFY(MessageBox::history().isEmpty());

        // Leaving the field for another control still checks.
        leaveField();
        QCOMPARE(MessageBox::history().size(), 1);
    }

    void disabledFieldOpensNoCalendar()
    {
        field_->setEnabled(false);
        QVERIFY(!field_->calendarButton()->isEnabled());
        field_->showCalendar();
        QTest::keyClick(field_->lineEdit(), Qt::Key_F2);
        QVERIFY(!field_->isCalendarShown());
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

        field_->setDateFormat(formatOf(order, separator));
        field_->setText(text);
        QSignalSpy changed(field_, &TDateEdit::changed);

        enterField();
        QTest::keyClick(field_->lineEdit(), Qt::Key_F2);
        QCoreApplication::processEvents();  // the window system's part of opening
        QVERIFY(field_->isCalendarShown());
        QCOMPARE(field_->calendarPopup()->calendar()->selectedDate(), field_->date());

        QWidget* grid = QApplication::focusWidget();
        QVERIFY(field_->calendarPopup()->isAncestorOf(grid));
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
        QCoreApplication::processEvents();

        QVERIFY(!field_->isCalendarShown());
        QCOMPARE(field_->text(), picked);
        QCOMPARE(changed.size(), 1);
        QVERIFY(field_->lineEdit()->hasFocus());
        QVERIFY(MessageBox::history().isEmpty());
    }

    void emptyFieldCalendarShowsToday()
    {
        field_->showCalendar();
        QVERIFY(field_->isCalendarShown());
        QCOMPARE(field_->calendarPopup()->calendar()->selectedDate(), QDate::currentDate());
        field_->hideCalendar();
        QVERIFY(!field_->isCalendarShown());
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

        field_->setText("25.12.1985");
        field_->showCalendar();
        DateCalendarPopup* popup = field_->calendarPopup();
        const QList<QToolButton*> buttons = popup->navigationButtons();
        QCOMPARE(buttons.size(), 4);
        QCOMPARE(field_->calendarHints(),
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
        QVERIFY(field_->isCalendarShown());  // turning pages does not pick
        QCOMPARE(field_->text(), "25.12.1985");
        field_->hideCalendar();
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

        field_->setText(text);
        QCOMPARE(field_->isValidDate(), valid);
        QCOMPARE(field_->date(), date);
        QCOMPARE(field_->normalizedText(), normalized);
    }

    void changingFormatKeepsTheDate()
    {
        field_->setText("25.12.85  ");
        QSignalSpy changed(field_, &TDateEdit::changed);
        field_->setDateFormat(formatOf(YMD, "/"));
        QCOMPARE(field_->text(), "1985/12/25");
        QCOMPARE(changed.size(), 1);

        field_->setText("1985/13/  ");
        field_->setDateFormat(formatOf(DMY, "."));
        QCOMPARE(field_->text(), "  .  .    ");
    }
};

QTEST_MAIN(TestDateEdit)
#include "tst_tdateedit.moc"
