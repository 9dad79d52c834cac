// Qt's own dialogs as the program shows them read in Russian under any locale: the question box's
// buttons, the save dialog and its file list (sizes and dates), the print dialog, the calendar. With NUMIVA_SCREENSHOT_DIR set they are also saved
// as pictures for a person to look at.

#include "app/QtTranslation.h"
#include "dialogs/MessageBox.h"
#include "dialogs/PrintDialog.h"
#include "dialogs/SaveDialog.h"
#include "report/ReportFileTypes.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace numiva;

namespace {

// The words a person reads in a window: labels, buttons, group titles and column headings, without
// accelerator marks. Item texts (file and printer names, file types) are the user's data.
QStringList visibleTexts(QWidget* window)
{
    QStringList texts;
    auto add = [&texts](QString text) {
        text.remove(QLatin1Char('&'));
        if (!text.trimmed().isEmpty())
            texts << text.trimmed();
    };
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window))
            add(label->text());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(window)) {
            add(button->text());
            add(button->toolTip());
        }
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        if (box->isVisibleTo(window))
            add(box->title());
    for (QHeaderView* header : window->findChildren<QHeaderView*>()) {
        if (!header->isVisibleTo(window) || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section)
            if (!header->isSectionHidden(section))
                add(header->model()->headerData(section, header->orientation()).toString());
    }
    add(window->windowTitle());
    return texts;
}

// Texts with a Latin word in them; file-type names and their patterns are allowed.
QStringList englishTexts(const QStringList& texts)
{
    static const QRegularExpression allowed(QStringLiteral("\\b(RTF|PDF|rtf|txt|pdf)\\b|\\*\\.\\w+"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QStringList english;
    for (QString text : texts) {
        text.remove(allowed);
        if (text.contains(latin))
            english << text;
    }
    return english;
}

void show(QWidget& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

}  // namespace

class TestQtTranslation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(installQtTranslation(*qApp)); }

    void exitQuestion()
    {
        MessageBox::Shown question;
        question.text = QStringLiteral("Вы действительно хотите выйти из программы?");
        question.caption = QStringLiteral("Выход из программы");
        question.icon = QMessageBox::Question;
        question.buttons = QMessageBox::Yes | QMessageBox::No;
        question.defaultButton = QMessageBox::Yes;
        const std::unique_ptr<QMessageBox> box = MessageBox::createBox(nullptr, question);
        show(*box);
        const QStringList texts = visibleTexts(box.get());
        QVERIFY2(texts.contains(QStringLiteral("Да")) && texts.contains(QStringLiteral("Нет")),
                 qPrintable(texts.join(" | ")));
        QVERIFY2(englishTexts(texts).isEmpty(), qPrintable(englishTexts(texts).join(" | ")));
        test::saveScreenshot(box->grab().toImage(), QStringLiteral("qt-exit-question.png"));
    }

    void saveDialog()
    {
        const std::unique_ptr<SaveDialog> save = createReportSaveDialog(nullptr);
        const std::unique_ptr<SaveFileDialog> dialog = save->createDialog();
        dialog->setDirectory(QDir::tempPath());
        show(*dialog);
        const QStringList texts = visibleTexts(dialog.get());
        for (const char* expected : {"Имя файла:", "Сохранить", "Отмена"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(" | ")));
        QVERIFY2(englishTexts(texts).isEmpty(), qPrintable(englishTexts(texts).join(" | ")));
        // The kind of a folder in the list, which Qt's catalogue leaves out.
        QTRY_VERIFY(!dialog->findChildren<QAbstractItemView*>().isEmpty());
        test::saveScreenshot(dialog->grab().toImage(), QStringLiteral("qt-save-dialog.png"));
    }

    // Qt's own formatting is Russian too: month and day names of the calendar, the file list's sizes
    // and dates of change; the user's own short date format still comes from the system.
    void russianFormatting()
    {
        QCOMPARE(QLocale().language(), QLocale::Russian);
        QCOMPARE(QLocale::system().language(), QLocale::C);
        QCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 12, 13));
        show(calendar);
        const auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QVERIFY2(month->text().startsWith(QStringLiteral("декабр"), Qt::CaseInsensitive), qPrintable(month->text()));

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("отчёт.rtf")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(2048, 'x')) == 2048);
        file.close();
        const std::unique_ptr<SaveDialog> save = createReportSaveDialog(nullptr);
        const std::unique_ptr<SaveFileDialog> dialog = save->createDialog();
        dialog->setDirectory(dir.path());
        show(*dialog);
        auto* proxy = dialog->proxyModel();
        QVERIFY(proxy);
        auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
        QVERIFY(files);
        const QModelIndex source = files->index(file.fileName());
        QTRY_VERIFY(files->size(source) == 2048);
        const QModelIndex row = proxy->mapFromSource(source);
        QCOMPARE(row.siblingAtColumn(1).data().toString(), QStringLiteral("2,0 КБ"));
        const QString changed = row.siblingAtColumn(3).data().toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(changed).hasMatch(),
                 qPrintable(changed));
    }

    void printDialog()
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        dialog.setOptions(PrintDialog::options());
        show(dialog);
        QStringList texts = visibleTexts(&dialog);
        // What the printing system says of the chosen printer is its own data.
        const QPrinterInfo chosen = QPrinterInfo::printerInfo(printer.printerName());
        for (const QString& data : {chosen.printerName(), chosen.makeAndModel(), chosen.location(), chosen.description()})
            if (!data.isEmpty())
                texts.removeAll(data);
        for (const char* expected : {"Печать", "Отмена"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(" | ")));
        QVERIFY2(englishTexts(texts).isEmpty(), qPrintable(englishTexts(texts).join(" | ")));
        test::saveScreenshot(dialog.grab().toImage(), QStringLiteral("qt-print-dialog.png"));
    }
};

// Any locale: the C locale here, and the dialogs still speak Russian.
int main(int argc, char* argv[])
{
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    QApplication app(argc, argv);
    numiva::installFontSubstitutes();
    TestQtTranslation tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_qttranslation.moc"
