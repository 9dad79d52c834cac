// The report's page: the RTF names A4 and the PDF's margins, and a life chart wider than the text
// (a window enlarged to 1401 pixels gives a picture 1400 wide) is shown at the text width with its
// proportions, so that every reader holds the whole legend inside the page: LibreOffice's PDF of
// the RTF (soffice --headless --convert-to pdf), the program's own PDF and its print into a PDF
// file. Where the words of a PDF stand is read with pdftotext -bbox.
#include "report/ReportExport.h"
#include "report/ReportPage.h"
#include "report/ReportPrinter.h"
#include "report/RtfWriter.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/SampleReport.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace numiva;
using namespace numiva::test;

namespace {

constexpr int kChartWidth = 1401;  // on screen; the picture is 1400 wide
constexpr int kChartHeight = 420;

// The persons, each with a family name found nowhere else in the report: it stands in the heading
// and in the life chart's legend, the last thing at the right of the picture.
QList<TPersoneDate> persons()
{
    return {{QStringLiteral("Иван Петров"), QStringLiteral("25.12.1985")},
            {QStringLiteral("Мария Сидорова"), QStringLiteral("01.03.1990")},
            {QStringLiteral("Зинаида Кутепова"), QStringLiteral("05.03.1980")}};
}

const QStringList kFamilyNames = {QStringLiteral("Петров"), QStringLiteral("Сидорова"), QStringLiteral("Кутепова")};

struct Word {
    QString text;
    QRectF box;  // points
};

struct PdfText {
    QSizeF page;  // points, the first page's size
    QList<Word> words;
};


// The words of a PDF with their boxes, as pdftotext -bbox finds them.
PdfText wordsOf(const QString& pdf, QString* error)
{
    PdfText result;
    const QString html = pdf + QStringLiteral(".html");
    QString output;
    if (!runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, html}, &output)) {
        *error = QStringLiteral("pdftotext: ") + output;
        return result;
    }
    QFile file(html);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no pdftotext output");
        return result;
    }
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression page(QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re"));
    const QRegularExpressionMatch pageMatch = page.match(text);
    if (!pageMatch.hasMatch()) {
        *error = QStringLiteral("no page in the PDF");
        return result;
    }
    result.page = QSizeF(pageMatch.captured(1).toDouble(), pageMatch.captured(2).toDouble());
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result.words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return result;
}

}  // namespace

class TestReportPage : public QObject {
    Q_OBJECT

    // Every family name stands twice in the PDF (heading and legend), and every word of it lies
    // within the page's width: nothing of the legend is cut off at the page edge.
    void verifyLegendInside(const QString& pdf, const QString& reader)
    {
        QString error;
        const PdfText text = wordsOf(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(!text.words.isEmpty(), qPrintable(reader + QStringLiteral(": no words")));
        for (const Word& word : text.words) {
            QVERIFY2(word.box.left() >= -0.5 && word.box.right() <= text.page.width() + 0.5,
                     qPrintable(QStringLiteral("%1: «%2» at %3..%4 pt on a page %5 pt wide")
                                    .arg(reader, word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.right())
                                    .arg(text.page.width())));
        }
        for (const QString& name : kFamilyNames) {
            int found = 0;
            for (const Word& word : text.words)
                found += word.text.contains(name) ? 1 : 0;
            QVERIFY2(found >= 2, qPrintable(QStringLiteral("%1: «%2» found %3 times, not in the heading and the legend")
                                                .arg(reader, name)
                                                .arg(found)));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        document_ = buildSampleReport(persons(), nullptr, QSize(kChartWidth, kChartHeight));
        const QList<ChartPicture> pictures = picturesOf(*document_);
        QVERIFY(!pictures.isEmpty());
        QCOMPARE(pictures.constLast().size(), QSize(kChartWidth - 1, kChartHeight - 1));
    }

    // A4 is 11906 x 16838 twips; 20 mm are 1134 twips, 15 mm 850; the PDF uses the same page.
    void pageGeometry()
    {
        QCOMPARE(ReportPage::rtfPaper(), QByteArray("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt850\\margb850"));
        QCOMPARE(ReportPage::textWidthTwips(), 11906 - 2 * 1134);
        const QPageLayout pdf = reportPdfPageLayout();
        QCOMPARE(pdf.pageSize().id(), QPageSize::A4);
        QCOMPARE(pdf.orientation(), QPageLayout::Portrait);
        QCOMPARE(pdf.margins(QPageLayout::Millimeter), QMarginsF(20, 15, 20, 15));
        QVERIFY(qAbs(ReportPage::textWidthPixels() - 170 / 25.4 * 96) < 0.1);
    }

    void fitted_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("width");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("narrower: own size") << QSizeF(230, 259) << 640.0 << QSizeF(230, 259);
        QTest::newRow("just as wide") << QSizeF(640, 100) << 640.0 << QSizeF(640, 100);
        QTest::newRow("twice as wide") << QSizeF(1280, 300) << 640.0 << QSizeF(640, 150);
        QTest::newRow("no width: own size") << QSizeF(1280, 300) << 0.0 << QSizeF(1280, 300);
    }

    void fitted()
    {
        QFETCH(QSizeF, size);
        QFETCH(double, width);
        QTEST(ReportPage::fitted(size, width), "expected");
    }

    // The RTF names the page, and each picture's goals: the profile charts at their own size
    // (230 x 259 pixels = 3450 x 3885 twips), the life chart at the text width with its proportions.
    void rtfGoals()
    {
        const QByteArray rtf = documentToRtf(*document_);
        QVERIFY(rtf.contains(ReportPage::rtfPaper()));
        QVERIFY(rtf.indexOf(ReportPage::rtfPaper()) < rtf.indexOf("\\pard"));
        static const QRegularExpression goals(QStringLiteral(R"re(\\picwgoal(\d+)\\pichgoal(\d+))re"));
        QList<QSize> found;
        for (auto it = goals.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            found.append(QSize(m.captured(1).toInt(), m.captured(2).toInt()));
        }
        QCOMPARE(found.size(), persons().size() + 1);
        for (int i = 0; i < persons().size(); ++i)
            QCOMPARE(found.at(i), QSize(3450, 3885));
        const int height = qRound((kChartHeight - 1) * 9638.0 / (kChartWidth - 1));
        QCOMPARE(found.constLast(), QSize(9638, height));
    }

    // LibreOffice lays the RTF out on A4 and keeps the whole life chart, legend included, inside it.
    void libreOfficeKeepsTheLegend()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("needs LibreOffice (soffice) and pdftotext (scripts/setup.sh installs them)");
        const QString rtfFile = dir_.filePath(QStringLiteral("report.rtf"));
        QFile file(rtfFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(documentToRtf(*document_));
        file.close();
        QString output;
        QVERIFY2(convertWithLibreOffice(soffice, rtfFile, QStringLiteral("pdf"), &output),
                 qPrintable(output));
        const QString pdf = dir_.filePath(QStringLiteral("report.pdf"));
        QVERIFY2(QFile::exists(pdf), qPrintable(output));
        verifyLegendInside(pdf, QStringLiteral("LibreOffice"));
        // On A4, as the RTF says (in points).
        QString error;
        const PdfText text = wordsOf(pdf, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(qAbs(text.page.width() - 595.3) < 1 && qAbs(text.page.height() - 841.9) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(text.page.width()).arg(text.page.height())));
    }

    // The program's own PDF fits the picture to the text width the same way.
    void pdfKeepsTheLegend()
    {
        const QString pdf = dir_.filePath(QStringLiteral("own.pdf"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reportPdf(*document_, reportDocumentName()));
        file.close();
        verifyLegendInside(pdf, QStringLiteral("PDF"));
    }

    // So does printing (here into a PDF file on A4 with the printer's smallest margins).
    void printKeepsTheLegend()
    {
        const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QString error;
        QVERIFY2(printReport(*document_, printer, reportDocumentName(), &error), qPrintable(error));
        verifyLegendInside(pdf, QStringLiteral("print"));
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<QTextDocument> document_;
};

QTEST_MAIN(TestReportPage)
#include "tst_reportpage.moc"
