// Where the time of a report rebuild and of an RTF save goes: the parts of the work timed one by
// one with the real classes of the main window, each next to the same work done the cheaper way
// that the notes beside it describe. Not goals, only the figures behind the proposed fixes.
//
//   bench_phases <persons>      (default 1000)
//
// With NUMIVA_SCREENSHOT_DIR set, the sample profile picture and the life chart are left there as
// metafiles (.wmf), with the gradients both ways.

#include "bench/BenchWindow.h"
#include "charts/LifeChart.h"
#include "charts/ProfileChart.h"
#include "engine/LifeGraph.h"
#include "harness/NamedWidget.h"
#include "metafile/WmfPaintDevice.h"
#include "report/ReportBuilder.h"
#include "report/ReportPicture.h"
#include "report/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <vector>

using namespace numiva;
using namespace numiva::bench;

namespace {

struct Prepared {
    QString heading;
    QString characteristic;
    ChartPicture picture;
    std::string number;
};

void phase(const std::string& what, int n, double elapsedMs, const std::string& remark)
{
    row("phases", {what, std::to_string(n), ms(elapsedMs), ms(elapsedMs / n), remark});
}

// The person blocks as the report builder writes them, into any document.
void writeBlocks(QTextDocument& document, const std::vector<Prepared>& people, bool oneEditBlock)
{
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setFontUnderline(false);
    QTextCharFormat heading = plain;
    heading.setForeground(Qt::blue);
    heading.setFontWeight(QFont::Bold);
    heading.setFontUnderline(true);

    QTextCursor cursor(&document);
    if (oneEditBlock)
        cursor.beginEditBlock();
    bool empty = true;
    const auto startLine = [&](const QTextCharFormat& format) {
        if (empty) {
            cursor.setBlockCharFormat(format);
            empty = false;
        } else {
            cursor.insertBlock(QTextBlockFormat(), format);
        }
    };
    for (const Prepared& p : people) {
        startLine(heading);
        cursor.insertText(p.heading, heading);
        startLine(plain);
        startLine(plain);
        cursor.insertText(p.characteristic, plain);
        startLine(plain);
        startLine(plain);
        insertReportPicture(cursor, p.picture);
        startLine(plain);
    }
    if (oneEditBlock)
        cursor.endEditBlock();
}

// Attaches the two lines per person the way the report builder does.
void attachLines(LifeChart& chart, const std::vector<Prepared>& people, const QList<QString>& names)
{
    std::vector<double> values;
    for (std::size_t k = 0; k < people.size(); ++k) {
        values.assign(people[k].number.size() + 1, 0.0);
        LifeChart::LineSeries life;
        life.title = names[static_cast<qsizetype>(k)];
        life.pointsVisible = true;
        fillLifeGraphArray(people[k].number, values);
        for (std::size_t i = 0; i < values.size(); ++i)
            life.points.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));
        const QColor color = chart.attachSeries(life);
        LifeChart::LineSeries level;
        level.showInLegend = false;
        level.penStyle = Qt::DashLine;
        level.color = color;
        fillLevelGraphArray(people[k].number, values);
        for (std::size_t i = 0; i < values.size(); ++i)
            level.points.append(QPointF(lifeGraphX(static_cast<int>(i)), values[i]));
        chart.attachSeries(level);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    BenchWindow w;
    PersonSource source;
    std::vector<TPersoneDate> persons;
    for (int i = 0; i < n; ++i)
        persons.push_back(source.next());
    QList<QString> names;
    for (const TPersoneDate& p : persons)
        names.append(p.name);

    // Characteristic text and profile picture per person (the chart redrawn into a picture).
    std::vector<Prepared> people(static_cast<std::size_t>(n));
    double t0 = nowMs();
    for (int i = 0; i < n; ++i) {
        Prepared& p = people[static_cast<std::size_t>(i)];
        p.characteristic = characteristicOf(persons[static_cast<std::size_t>(i)].DateText, *numiva::test::named<numiva::ProfileChart>(w.window.get(), "TempChart"));
        p.picture = numiva::test::named<numiva::ProfileChart>(w.window.get(), "TempChart")->picture();
        p.heading = persons[static_cast<std::size_t>(i)].name + QStringLiteral(" (") +
                    persons[static_cast<std::size_t>(i)].DateText + QLatin1Char(')');
        p.number = lifeNumberOf(persons[static_cast<std::size_t>(i)].DateText, source.format(), 2025).toStdString();
    }
    phase("profile chart: text + picture per person", n, nowMs() - t0,
          "redrawn for every person; a picture cache kept across rebuilds (keyed by the nine counters) "
          "leaves only new persons to draw");

    // Text into the visible report, laid out after every insertion.
    LifeChart& chart = *numiva::test::named<numiva::LifeChart>(w.window.get(), "Chart");
    QTextDocument* text = numiva::test::named<QTextEdit>(w.window.get(), "Text")->document();
    text->clear();
    t0 = nowMs();
    writeBlocks(*text, people, false);
    text->size();  // the layout finished, so both ways are compared with all their work done
    phase("visible report: blocks written line by line", n, nowMs() - t0, "the shown editor lays the text out after each line");
    text->clear();
    t0 = nowMs();
    writeBlocks(*text, people, true);
    text->size();
    phase("visible report: the same in one edit block", n, nowMs() - t0, "one layout pass at the end");
    text->clear();

    QTextDocument scratch;
    scratch.setUndoRedoEnabled(false);
    enableReportPictures(&scratch);
    t0 = nowMs();
    writeBlocks(scratch, people, false);
    phase("full report copy: blocks line by line (layout attached)", n, nowMs() - t0,
          "the scratch document has a layout because pictures were enabled on it");
    QTextDocument bare;
    bare.setUndoRedoEnabled(false);
    t0 = nowMs();
    writeBlocks(bare, people, true);
    phase("full report copy: one edit block, no layout", n, nowMs() - t0, "pictures need no layout until drawn");

    // Life chart: two lines per person, then the picture, then freeing them all.
    chart.freeAllSeries();
    t0 = nowMs();
    attachLines(chart, people, names);
    phase("life chart: attach 2 lines per person", n, nowMs() - t0,
          "each level line joins the legend and leaves it again; the legend re-sorts all entries");
    t0 = nowMs();
    const ChartPicture lifePicture = chart.picture();
    phase("life chart: picture", n, nowMs() - t0, "legend with one entry per person");
    t0 = nowMs();
    chart.freeAllSeries();
    phase("life chart: free all lines", n, nowMs() - t0, "each removal re-sorts the legend");

    // The same with lines kept out of the legend until they are known to belong there.
    chart.setAutoAddPlottableToLegend(false);
    t0 = nowMs();
    attachLines(chart, people, names);
    for (int i = 0; i < chart.plottableCount(); i += 2)
        chart.plottable(i)->addToLegend();
    phase("life chart: attach, lines added to the legend only when shown", n, nowMs() - t0,
          "setAutoAddPlottableToLegend(false) + addToLegend() for life lines");
    t0 = nowMs();
    chart.legend->clearItems();
    chart.freeAllSeries();
    phase("life chart: free all lines, legend emptied first", n, nowMs() - t0, "legend->clearItems() before clearPlottables()");
    chart.setAutoAddPlottableToLegend(true);

    // RTF pictures: what one metafile costs in the file and in time, with the bars' gradients as
    // stretched bitmaps (written) and as bands of solid colour. "In the RTF" is the hex the writer
    // embeds.
    const auto metafileRow = [](const std::string& picture, WmfGradientFill fill, int pictures, double make,
                                qsizetype bytes, const std::string& remark) {
        row("rtf-picture", {picture, fill == WmfGradientFill::Bitmap ? "bitmaps (written)" : "bands",
                            ms(make / pictures), kb(bytes / 1024.0 / pictures), kb(bytes * 2 / 1024.0 / pictures),
                            remark});
    };
    const QString shots = qEnvironmentVariable("NUMIVA_SCREENSHOT_DIR");
    const auto keep = [&shots](const ChartPicture& picture, const QByteArray& metafile, const QString& name) {
        // The metafiles for a human to open (with their placeable header), only when asked for.
        if (shots.isEmpty())
            return;
        QFile file(QDir(shots).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(WmfPaintDevice::wmfFile(metafile, picture.size()));
    };
    const ChartPicture& sample = people.front().picture;
    pictureMetafile(sample);  // fonts and layouts loaded before the first one is timed
    for (const WmfGradientFill fill : {WmfGradientFill::Bitmap, WmfGradientFill::Bands}) {
        const char* how = fill == WmfGradientFill::Bitmap ? "bitmaps" : "bands";
        t0 = nowMs();
        const QByteArray metafile = pictureMetafile(sample, fill);
        metafileRow("first profile, 230×259", fill, 1, nowMs() - t0, metafile.size(), "");
        keep(sample, metafile, QStringLiteral("rtf-profile-%1.wmf").arg(QLatin1String(how)));

        // The distinct profile pictures of the first 100 persons, one after the other.
        QSet<QByteArray> seen;
        qsizetype bytes = 0;
        int pictures = 0;
        t0 = nowMs();
        for (std::size_t i = 0; i < std::min<std::size_t>(people.size(), 100); ++i) {
            if (seen.contains(people[i].picture.data()))
                continue;
            seen.insert(people[i].picture.data());
            ++pictures;
            bytes += pictureMetafile(people[i].picture, fill).size();
        }
        metafileRow(std::to_string(pictures) + " distinct profiles of 100 persons, average", fill, pictures,
                    nowMs() - t0, bytes, "one thread");

        t0 = nowMs();
        const QByteArray life = pictureMetafile(lifePicture, fill);
        metafileRow("life chart, " + std::to_string(n) + " persons", fill, 1, nowMs() - t0, life.size(),
                    "once per report");
        keep(lifePicture, life, QStringLiteral("rtf-life-chart-%1.wmf").arg(QLatin1String(how)));
    }
    // The same picture as Qt's recorded drawing commands, for comparison.
    row("rtf-picture", {"first profile", "Qt's picture stream", "–", kb(sample.data().size() / 1024.0),
                        kb(sample.data().size() * 2 / 1024.0), "what the document holds"});
    QTextDocument one;
    one.setUndoRedoEnabled(false);
    enableReportPictures(&one);
    writeBlocks(one, {people.front()}, true);
    t0 = nowMs();
    const QByteArray rtf = documentToRtf(one);
    note("one person block as RTF: %.1f KB in %.1f ms", rtf.size() / 1024.0, nowMs() - t0);
    return lifePicture.isNull() ? 1 : 0;
}
