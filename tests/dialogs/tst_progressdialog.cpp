#include "dialogs/ProgressDialog.h"
#include "harness/SeamGuard.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTest>

using namespace numiva;

namespace {

// Runs ten steps as a save does: stops at the first step the box refuses. Returns the steps run.
int runSteps(ProgressDialog& box)
{
    int done = 0;
    while (done < 10 && box.setProgress(done + 1, 10))
        ++done;
    return done;
}

bool anyRealBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QProgressDialog*>(widget))
            return true;
    }
    return false;
}

}  // namespace

class TestProgressDialog : public QObject {
    Q_OBJECT

    test::SeamGuard seams_;  // no box reaches the screen

private slots:
    void init() { ProgressDialog::reset(); }

    // The answer given in advance decides where the user presses Cancel; unanswered runs and
    // boxes without Cancel go to the end.
    void cancelAtStep_data()
    {
        QTest::addColumn<int>("cancelAt");  // -1: no answer
        QTest::addColumn<bool>("cancellable");
        QTest::addColumn<int>("stepsRun");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("unanswered") << -1 << true << 10 << false;
        QTest::newRow("first step") << 1 << true << 0 << true;
        QTest::newRow("middle") << 5 << true << 4 << true;
        QTest::newRow("last step") << 10 << true << 9 << true;
        QTest::newRow("no Cancel offered") << 5 << false << 10 << false;
    }

    void cancelAtStep()
    {
        QFETCH(int, cancelAt);
        QFETCH(bool, cancellable);
        QFETCH(int, stepsRun);
        QFETCH(bool, cancelled);
        if (cancelAt >= 0)
            ProgressDialog::setNextAnswer(cancelAt);
        {
            ProgressDialog box(nullptr, QStringLiteral("Сохранение отчёта..."), cancellable);
            QVERIFY(!anyRealBox());
            QCOMPARE(runSteps(box), stepsRun);
            QCOMPARE(box.wasCancelled(), cancelled);
            QVERIFY(ProgressDialog::history().isEmpty());  // recorded when the box closes
        }
        QCOMPARE(ProgressDialog::history().size(), 1);
        const ShownProgressDialog shown = ProgressDialog::history()[0];
        QCOMPARE(shown.title, QStringLiteral("Numiva"));
        QCOMPARE(shown.label, QStringLiteral("Сохранение отчёта..."));
        QCOMPARE(shown.cancelText, cancellable ? QStringLiteral("Отмена") : QString());
        QCOMPARE(shown.cancellable, cancellable);
        QCOMPARE(shown.maximum, 10);
        QCOMPARE(shown.lastStep, cancelled ? cancelAt : 10);
        QCOMPARE(shown.cancelled, cancelled);
    }

    // Answers are used one per box, in order; every step is seen by the test's hook.
    void answersInOrder()
    {
        QList<int> seen;
        ProgressDialog::setNextAnswer(3, [&](int done, int) { seen.append(done); });
        ProgressDialog::setNextAnswer(std::nullopt);
        {
            ProgressDialog first(nullptr, QStringLiteral("a"));
            QCOMPARE(runSteps(first), 2);
        }
        {
            ProgressDialog second(nullptr, QStringLiteral("b"));
            QCOMPARE(runSteps(second), 10);
        }
        QCOMPARE(seen, QList<int>({1, 2, 3}));
        QCOMPARE(ProgressDialog::history().size(), 2);
        QVERIFY(ProgressDialog::history()[0].cancelled);
        QVERIFY(!ProgressDialog::history()[1].cancelled);
    }

    // The real box: with Cancel, Escape cancels; without it (a print already handed to the printer),
    // neither Escape nor the window's close button hides the box, and nothing is cancelled.
    void escapeAndCloseButton_data()
    {
        QTest::addColumn<bool>("cancellable");
        QTest::newRow("with Cancel") << true;
        QTest::newRow("without Cancel") << false;
    }
    void escapeAndCloseButton()
    {
        QFETCH(bool, cancellable);
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        const auto box = ProgressDialog::createDialog(&owner, QStringLiteral("Печать отчёта..."), cancellable);
        box->setMaximum(10);
        box->setValue(3);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));

        QTest::keyClick(box.get(), Qt::Key_Escape);
        QCOMPARE(box->wasCanceled(), cancellable);
        QCOMPARE(box->isVisible(), !cancellable);
        if (cancellable)
            return;
        const Qt::WindowFlags flags = box->windowFlags();
        QVERIFY((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowCloseButtonHint));
        QVERIFY(!box->close());  // the close button, Alt+F4
        QVERIFY(box->isVisible());
        QVERIFY(!box->wasCanceled());
    }
};

QTEST_MAIN(TestProgressDialog)
#include "tst_progressdialog.moc"
