// Inputs the fuzz targets found, kept as plain tests.

#include "report/RtfWriter.h"
#include "tests/support/RtfReader.h"

#include <QFont>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace numiva;
using namespace numiva::test;

class TestFuzzRegressions : public QObject {
    Q_OBJECT

private slots:
    // A character without a Windows-1251 byte, followed directly by more text. Its fallback for
    // readers without Unicode support must not make a reader lose the text after it: unrtf skips
    // the whole word that follows a \uN when the fallback is a literal "?" ("Renée" read back as
    // "René").
    void textAfterUnicodeFallbackSurvives_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accent inside a name") << QStringLiteral("Renée Dupont") << QStringLiteral("Renée Dupont");
        QTest::newRow("umlauts before letters") << QStringLiteral("Zoë Müller-Lüdenscheidt")
                                                << QStringLiteral("Zoë Müller-Lüdenscheidt");
        QTest::newRow("beyond the BMP before letters") << QStringLiteral("😀smile") << QStringLiteral("😀smile");
        QTest::newRow("unpaired surrogate before letters")
            << QString(QChar(0xD83D)) + QStringLiteral("abc") << QString(QChar(QChar::ReplacementCharacter)) + QStringLiteral("abc");
    }

    void textAfterUnicodeFallbackSurvives()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QVERIFY2(unrtfAvailable(), "unrtf is needed to read RTF back");

        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
        QTextCursor cursor(&document);
        QTextCharFormat heading;
        heading.setForeground(QColor(0x30, 0x8c, 0xc6));
        heading.setFontWeight(QFont::Bold);
        heading.setFontUnderline(true);
        cursor.insertText(text + QStringLiteral(" (25.12.1985)"), heading);
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(text, QTextCharFormat());

        QString error;
        const auto read = readRtf(documentToRtf(document), &error);
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->lines, QStringList({shown + QStringLiteral(" (25.12.1985)"), shown}));
    }
};

QTEST_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
