#include "dialogs/MessageBox.h"
#include "dialogs/MessageText.h"
#include "harness/SeamGuard.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace numiva;

class TestMessageBox : public QObject {
    Q_OBJECT

    test::SeamGuard seams_;  // no box reaches the screen

private slots:
    void init() { MessageBox::reset(); }

    void errorText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Файл не найден" << "Файл не найден.";
        QTest::newRow("full stop kept") << "Готово." << "Готово.";
        QTest::newRow("comma: lower code") << "a," << "a,";
        QTest::newRow("closing bracket: lower code") << "(x)" << "(x)";
        QTest::newRow("digit") << "code 5" << "code 5.";
        QTest::newRow("empty") << "" << "";
    }
    void errorText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(MessageBox::errorText(message), shown);
    }

    // A question takes the answer given in advance; an unanswered one its default button.
    void questionsAnsweredInOrder()
    {
        MessageBox::setNextAnswer(QMessageBox::No);
        QCOMPARE(MessageBox::question(nullptr, QStringLiteral("Numiva"), QStringLiteral("Удалить?")), QMessageBox::No);
        QCOMPARE(MessageBox::question(nullptr, QStringLiteral("Numiva"), QStringLiteral("Выйти?")), QMessageBox::Yes);
        QCOMPARE(MessageBox::history().size(), 2);
        const auto& first = MessageBox::history().at(0);
        QCOMPARE(first.text, QStringLiteral("Удалить?"));
        QCOMPARE(first.icon, QMessageBox::Question);
        QCOMPARE(first.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(first.answer, QMessageBox::No);
        QCOMPARE(MessageBox::history().at(1).answer, QMessageBox::Yes);
    }

    void errorBoxHasTitleIconAndOk()
    {
        MessageBox::showError(nullptr, QStringLiteral("Нет места на диске"));
        QCOMPARE(MessageBox::history().size(), 1);
        const auto& box = MessageBox::history().first();
        QCOMPARE(box.text, QStringLiteral("Нет места на диске."));
        QCOMPARE(box.caption, QStringLiteral("Numiva"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // The real box of a question: Yes and No, No on Escape, the default as asked.
    void realQuestionBox()
    {
        const ShownMessageBox request{QStringLiteral("Очистить список?"), QStringLiteral("Numiva"),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                      QMessageBox::NoButton};
        const auto box = MessageBox::createBox(nullptr, request);
        QCOMPARE(box->text(), request.text);
        QCOMPARE(box->windowTitle(), request.caption);
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::No));
        QVERIFY(!box->isVisible());
    }

    // A long file path in a message breaks across lines instead of running off the box's edge: the
    // box stays narrower than the screen, the text shows every character of the name, and breaks
    // inside the path without a character put into it: the text shown and the text selected and
    // copied hold exactly the path.
    void longPathWraps()
    {
        const QString path = QStringLiteral("/home/пользователь/Документы/") + QString(120, u'ж') + QStringLiteral(".rtf");
        const QString text = QStringLiteral("Не удалось сохранить файл \"%1\": нет прав на запись.").arg(path);
        ShownMessageBox request;
        request.text = text;
        request.caption = QStringLiteral("Numiva");
        request.icon = QMessageBox::Critical;
        request.buttons = QMessageBox::Ok;
        const auto box = MessageBox::createBox(nullptr, request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY2(box->width() <= 800, qPrintable(QString::number(box->width())));
        test::saveScreenshot(box->grab().toImage(), QStringLiteral("messagebox-long-path.png"));
        QCOMPARE(box->text(), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);

        const auto* shown = box->findChild<MessageText*>();
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->toPlainText(), text);
        QVERIFY(shown->geometry().right() < box->width());
        QVERIFY(shown->geometry().bottom() < box->height());
        QVERIFY2(shown->height() >= shown->heightForWidth(shown->width()), "part of the text is cut off");
        // Broken inside the path: a line begins within it.
        const QTextLayout* layout = shown->document()->firstBlock().layout();
        const int pathStart = int(text.indexOf(path));
        bool brokenInPath = false;
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            brokenInPath = brokenInPath || (start > pathStart && start < pathStart + path.size() && text.at(start - 1) != u'/');
        }
        QVERIFY2(brokenInPath, "the path was not broken inside a word");

        QApplication::clipboard()->clear();
        QTextCursor cursor = shown->textCursor();
        cursor.setPosition(pathStart);
        cursor.setPosition(pathStart + int(path.size()), QTextCursor::KeepAnchor);
        const_cast<MessageText*>(shown)->setTextCursor(cursor);
        const_cast<MessageText*>(shown)->copy();
        QCOMPARE(QApplication::clipboard()->text(), path);

        // The box's own label (what Ctrl+C copies of a box on Windows) keeps the text as given.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QVERIFY(!label->isVisible());
    }

    // A short message keeps to one line and a box no wider than it needs.
    void shortTextOneLine()
    {
        ShownMessageBox request{QStringLiteral("Готово."), QStringLiteral("Numiva"), QMessageBox::Information,
                                QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoButton};
        const auto box = MessageBox::createBox(nullptr, request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const auto* shown = box->findChild<MessageText*>();
        QVERIFY(shown);
        QCOMPARE(shown->document()->firstBlock().layout()->lineCount(), 1);
        QVERIFY(shown->width() < MessageText::kPreferredWidth);
    }

    // A choice: the buttons in the order given with their own captions, Enter and Esc as asked.
    void choiceBox()
    {
        const QList<MessageBoxChoice> choices{{QMessageBox::Yes, QStringLiteral("Заменить")},
                                              {QMessageBox::No, QStringLiteral("Добавить")},
                                              {QMessageBox::Cancel, QStringLiteral("Отмена")}};
        MessageBox::setNextAnswer(QMessageBox::No);
        QCOMPARE(MessageBox::choose(nullptr, QStringLiteral("Открытие"), QStringLiteral("Заменить?"), choices,
                                    QMessageBox::Yes, QMessageBox::Cancel),
                 QMessageBox::No);
        QCOMPARE(MessageBox::choose(nullptr, QStringLiteral("Открытие"), QStringLiteral("Заменить?"), choices,
                                    QMessageBox::Yes, QMessageBox::Cancel),
                 QMessageBox::Yes);  // unanswered: Enter
        const ShownMessageBox& shown = MessageBox::history().at(0);
        QCOMPARE(shown.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(shown.choices.size(), 3);
        QCOMPARE(shown.escapeButton, QMessageBox::Cancel);

        const auto box = MessageBox::createBox(nullptr, shown);
        const QList<QAbstractButton*> buttons = box->buttons();
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("Заменить"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("Добавить"));
        QCOMPARE(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
        QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
        QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
    }

    void informationBox()
    {
        MessageBox::showInformation(nullptr, QStringLiteral("Открытие списка"), QStringLiteral("Добавлено персон: 2."));
        const ShownMessageBox& shown = MessageBox::history().constLast();
        QCOMPARE(shown.icon, QMessageBox::Information);
        QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(shown.caption, QStringLiteral("Открытие списка"));
    }

    // The running program (test mode off) keeps no history, however many boxes it asks for.
    void noHistoryOutsideTestMode()
    {
        MessageBox::setTestMode(false);
        for (int i = 0; i < 3; ++i) {
            MessageBox::setNextAnswer(QMessageBox::Yes);  // answered, so nothing is shown
            MessageBox::question(nullptr, QStringLiteral("Numiva"), QStringLiteral("?"));
        }
        QVERIFY(MessageBox::history().isEmpty());
        MessageBox::setTestMode(true);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
