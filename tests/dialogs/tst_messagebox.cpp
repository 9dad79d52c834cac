#include "dialogs/MessageBox.h"
#include "harness/SeamGuard.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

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
    // box stays narrower than the screen, and the label shows every character of the name.
    void longPathWraps()
    {
        const QString path = QStringLiteral("/home/пользователь/Документы/") + QString(120, u'ж') + QStringLiteral(".rtf");
        const QString text = QStringLiteral("Не удалось сохранить файл \"%1\": нет прав на запись.").arg(path);
        QCOMPARE(MessageBox::wrappableText(text).remove(QChar(0x200B)), text);
        ShownMessageBox request;
        request.text = text;
        request.caption = QStringLiteral("Numiva");
        request.icon = QMessageBox::Critical;
        request.buttons = QMessageBox::Ok;
        const auto box = MessageBox::createBox(nullptr, request);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY2(box->width() <= 800, qPrintable(QString::number(box->width())));
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        QVERIFY(label->wordWrap());
        QVERIFY(label->geometry().right() < box->width());
        QCOMPARE(label->text().remove(QChar(0x200B)), text);
        QCOMPARE(box->textFormat(), Qt::PlainText);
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
