// The report pane as a screen reader reads it: document order, headings, pictures by their texts,
// offsets both ways; and the report builder marks the headings and gives the profile pictures
// their counters.

#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "persons/TPersoneDate.h"
#include "report/ReportBuilder.h"
#include "report/ReportView.h"
#include "tests/support/AccessibleTree.h"

#include <QAccessible>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace numiva;
using namespace numiva::test;

namespace {

// A heading, a line, a picture that says "три\nчетыре" under the title "Рисунок", and a line.
void fill(QTextDocument* document)
{
    QTextCursor cursor(document);
    QTextBlockFormat heading;
    heading.setHeadingLevel(2);
    cursor.setBlockFormat(heading);
    cursor.insertText(QStringLiteral("Первый"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("раз"));
    cursor.insertBlock(QTextBlockFormat());
    QTextCharFormat picture;
    picture.setProperty(QTextFormat::ImageTitle, QStringLiteral("Рисунок"));
    picture.setProperty(QTextFormat::ImageAltText, QStringLiteral("три\nчетыре"));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), picture);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("пять"));
}

}  // namespace

class TestReportView : public QObject {
    Q_OBJECT
private slots:
    void spokenInDocumentOrder()
    {
        ReportView view;
        fill(view.document());
        QCOMPARE(view.spokenText(), QStringLiteral("Первый\nраз\nРисунок:\nтри\nчетыре\nпять"));
        const QList<ReportView::Part> parts = view.spokenParts();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].kind, ReportView::Part::Kind::Heading);
        QCOMPARE(parts[0].name, QStringLiteral("Первый"));
        QCOMPARE(parts[1].kind, ReportView::Part::Kind::Picture);
        QCOMPARE(parts[1].text, QStringLiteral("три\nчетыре"));
        QCOMPARE(parts[1].position, 11);
    }

    // Document positions and spoken offsets: text maps one to one, the picture's one character
    // to its whole text.
    void offsetsBothWays_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("offset");
        QTest::newRow("start") << 0 << 0;
        QTest::newRow("in the heading") << 3 << 3;
        QTest::newRow("second line") << 7 << 7;
        QTest::newRow("the picture") << 11 << 11;
        QTest::newRow("after the picture") << 12 << 30;
        QTest::newRow("last line") << 13 << 31;
        QTest::newRow("end") << 17 << 35;
    }
    void offsetsBothWays()
    {
        QFETCH(int, position);
        QFETCH(int, offset);
        ReportView view;
        fill(view.document());
        QCOMPARE(view.spokenOffset(position), offset);
        QCOMPARE(view.documentPosition(offset), position);
    }

    void accessibleTreeFollowsTheDocument()
    {
        ReportView view;
        view.resize(300, 200);
        fill(view.document());
        QAccessibleInterface* iface = accessibleOf(&view);
        QCOMPARE(roleName(iface->role()), roleName(QAccessible::Document));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Отчёт"));
        QAccessibleTextInterface* text = iface->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), view.spokenText());
        QCOMPARE(iface->childCount(), 2);
        QCOMPARE(roleName(iface->child(0)->role()), roleName(QAccessible::Heading));
        QCOMPARE(roleName(iface->child(1)->role()), roleName(QAccessible::Chart));
        QCOMPARE(iface->child(1)->text(QAccessible::Name), QStringLiteral("Рисунок"));
        QCOMPARE(iface->child(1)->textInterface()->text(0, -1), QStringLiteral("три\nчетыре"));
        QCOMPARE(iface->indexOfChild(iface->child(1)), 1);
        QCOMPARE(iface->child(1)->parent(), iface);
        // The selection and the caret in spoken offsets.
        text->setSelection(0, 7, 31);
        QCOMPARE(view.textCursor().selectionStart(), 7);
        QCOMPARE(view.textCursor().selectionEnd(), 13);
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(start, 7);
        QCOMPARE(end, 31);
        // A change of the document brings new children.
        QTextCursor cursor(view.document());
        cursor.movePosition(QTextCursor::End);
        QTextBlockFormat heading;
        heading.setHeadingLevel(2);
        cursor.insertBlock(heading);
        cursor.insertText(QStringLiteral("Второй"));
        QCOMPARE(iface->childCount(), 3);
        QCOMPARE(iface->child(2)->text(QAccessible::Name), QStringLiteral("Второй"));
    }

    // The builder marks each person's heading as a heading (and nothing else), in both reports,
    // and each profile picture says the person's counters (25.12.1985: 2 2 2 0 2 1 0 1 1), after
    // persons came and went as well.
    void builderMarksHeadingsAndCharts()
    {
        ProfileChart profile;
        LifeChart life;
        ReportView view;
        QTextDocument full;
        ReportBuilder builder({&profile, &life, view.document(), &full});
        builder.setDateFormat(DateFormat{DateOrder::DayMonthYear, "."}, 2025);
        const TPersoneDate anna{QStringLiteral("Анна"), QStringLiteral("25.12.1985")};
        const TPersoneDate boris{QStringLiteral("Борис"), QStringLiteral("01.01.2000")};
        const TPersoneDate vera{QStringLiteral("Вера"), QStringLiteral("25.12.1985")};
        builder.rebuild({boris, vera});
        builder.rebuild({anna, boris, vera});
        builder.rebuild({anna, vera});
        for (const QTextDocument* document : {static_cast<const QTextDocument*>(view.document()),
                                              static_cast<const QTextDocument*>(builder.fullReport())}) {
            QStringList headings;
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                if (block.blockFormat().headingLevel() > 0)
                    headings.append(block.text());
            QCOMPARE(headings, QStringList({"Анна (25.12.1985)", "Вера (25.12.1985)"}));
        }
        const QList<ReportView::Part> parts = view.spokenParts();
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[1].name, QStringLiteral("Диаграмма характеристики"));
        QCOMPARE(parts[1].text, QStringLiteral("Сила, воля, лидерство: 2\nУчет других людей: 2\nПризнание других людей: 2\n"
                                               "Устойчивость человека в жизни: 0\nСексуальность, обаяние: 2\n"
                                               "Коммуникабельность: 1\nТалант, интуиция, предчувствие: 0\n"
                                               "Практичность: 1\nУм и интелект: 1"));
        QCOMPARE(parts[3].text, parts[1].text);
    }
};

QTEST_MAIN(TestReportView)
#include "tst_reportview.moc"
