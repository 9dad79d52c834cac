// Where the time of a report rebuild and of an RTF save goes: the parts of the work timed one by
// one with the real classes of the main window, each next to the same work done the cheaper way
// that the notes beside it describe. Not goals, only the figures behind the proposed fixes.
//
//   bench_phases <persons>      (default 1000)
//
// With NUMIVA_SCREENSHOT_DIR set, the sample profile picture and the life chart are left there as
// the RTF writer embeds them and in the other encodings tried.

#include "bench/BenchWindow.h"
#include "engine/LifeGraph.h"
#include "report/LifeChart.h"
#include "report/PalettePng.h"
#include "report/ProfileChart.h"
#include "report/ReportBuilder.h"
#include "report/ReportPicture.h"
#include "report/RtfWriter.h"
#include "tests/support/NamedWidget.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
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
    ReportPicture picture;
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

QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(line[x]);
    }
    return static_cast<int>(colours.size());
}

// The largest difference of one colour channel between two pictures of one size.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int line = 0; line < x.height(); ++line) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(line));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(line));
        for (int i = 0; i < x.width(); ++i) {
            largest = std::max({largest, std::abs(qRed(p[i]) - qRed(q[i])), std::abs(qGreen(p[i]) - qGreen(q[i])),
                                std::abs(qBlue(p[i]) - qBlue(q[i]))});
        }
    }
    return largest;
}

}  // namespace

int main(int argc, char* argv[])
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    BenchWindow w;
    PersonSource source;
    std::vector<Person> persons;
    for (int i = 0; i < n; ++i)
        persons.push_back(source.next());
    QList<QString> names;
    for (const Person& p : persons)
        names.append(p.name);

    // Characteristic text and profile picture per person (the chart redrawn into a picture).
    std::vector<Prepared> people(static_cast<std::size_t>(n));
    double t0 = nowMs();
    for (int i = 0; i < n; ++i) {
        Prepared& p = people[static_cast<std::size_t>(i)];
        p.characteristic = characteristicOf(persons[static_cast<std::size_t>(i)].dateText, *numiva::test::named<numiva::ProfileChart>(w.window, "TempChart"));
        p.picture = numiva::test::named<numiva::ProfileChart>(w.window, "TempChart")->picture();
        p.heading = persons[static_cast<std::size_t>(i)].name + QStringLiteral(" (") +
                    persons[static_cast<std::size_t>(i)].dateText + QLatin1Char(')');
        p.number = lifeNumberOf(persons[static_cast<std::size_t>(i)].dateText, source.format(), 2025).toStdString();
    }
    phase("profile chart: text + picture per person", n, nowMs() - t0,
          "redrawn for every person; a picture cache kept across rebuilds (keyed by the nine counters) "
          "leaves only new persons to draw");

    // Text into the visible report, laid out after every insertion.
    LifeChart& chart = *numiva::test::named<numiva::LifeChart>(w.window, "Chart");
    QTextDocument* text = numiva::test::named<QTextEdit>(w.window, "Text")->document();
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
    const ReportPicture lifePicture = chart.picture();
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

    // RTF pictures: what one picture costs in the file and in time, encoded the ways tried. "In
    // the RTF" is the hex the writer embeds; raw bytes after \bin would take the file's size.
    const auto pictureRow = [](const std::string& picture, const std::string& encoding, const QImage& image,
                               double render, double encode, const QByteArray& bytes, const std::string& remark) {
        const QImage back = QImage::fromData(bytes);
        row("rtf-picture", {picture, encoding, std::to_string(image.width()) + "×" + std::to_string(image.height()),
                            std::to_string(colourCount(back)), ms(render), ms(encode), kb(bytes.size() / 1024.0),
                            kb(bytes.size() * 2 / 1024.0), std::to_string(largestChannelDifference(image, back)), remark});
    };
    const auto timed = [](const std::function<QByteArray()>& encode, double* elapsed) {
        const double start = nowMs();
        QByteArray bytes = encode();
        *elapsed = nowMs() - start;
        return bytes;
    };
    const QString shots = qEnvironmentVariable("NUMIVA_SCREENSHOT_DIR");
    const auto keep = [&shots](const QByteArray& bytes, const QString& name) {
        // The pictures for a human to compare, only when asked for.
        if (shots.isEmpty())
            return;
        QFile file(QDir(shots).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    };
    const ReportPicture& sample = people.front().picture;
    encoded(sample.toImage(1.0), "png");  // the encoders loaded before the first one is timed
    encoded(sample.toImage(1.0), "jpg");
    for (double scale : {2.0, 3.0, 1.0}) {
        t0 = nowMs();
        const QImage image = sample.toImage(scale);
        const double render = nowMs() - t0;
        const std::string what = "profile " + number(scale, "%.0f×");
        const QString base = QStringLiteral("rtf-picture-%1x").arg(scale);
        double encode = 0;
        const QByteArray palette = timed([&] { return palettePng(image); }, &encode);
        pictureRow(what, "own-palette PNG (written)", image, render, encode, palette, "8-bit, palette from the picture's colours");
        keep(palette, base + QStringLiteral("-palette.png"));
        if (scale != 2.0)
            continue;
        const QByteArray rgb = timed([&] { return encoded(image, "png"); }, &encode);
        pictureRow(what, "RGB PNG (before)", image, render, encode, rgb, "full colour");
        keep(rgb, base + QStringLiteral(".png"));
        for (int quality : {50, 0}) {
            const QByteArray packed = timed([&] { return encoded(paletteImage(image), "png", quality); }, &encode);
            pictureRow(what, "own-palette PNG, QImageWriter quality " + std::to_string(quality), image, render, encode,
                       packed, quality == 0 ? "zlib's strongest compression" : "faster, weaker compression");
        }
        const QByteArray fixed = timed(
            [&] { return encoded(image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "png"); }, &encode);
        pictureRow(what, "Qt fixed-palette Indexed8", image, render, encode, fixed, "bars banded: not used");
        keep(fixed, base + QStringLiteral("-256-colours.png"));
        for (int quality : {75, 90}) {
            const QByteArray jpeg = timed([&] { return encoded(image, "jpg", quality); }, &encode);
            pictureRow(what, "JPEG " + std::to_string(quality), image, render, encode, jpeg, "ringing at text and edges: not used");
            keep(jpeg, base + QStringLiteral("-q%1.jpg").arg(quality));
        }
    }
    // The life chart with every person's lines.
    {
        t0 = nowMs();
        const QImage image = lifePicture.toImage(kRtfPictureScale);
        const double render = nowMs() - t0;
        const std::string what = "life chart, " + std::to_string(n) + " persons, 2×";
        double encode = 0;
        const QByteArray palette = timed([&] { return palettePng(image); }, &encode);
        pictureRow(what, "own-palette PNG (written)", image, render, encode, palette,
                   paletteImage(image).isNull() ? "once per report; full colour: 256 colours cannot hold it within the tolerance"
                                                : "once per report");
        keep(palette, QStringLiteral("rtf-life-chart-2x-palette.png"));
        const QByteArray rgb = timed([&] { return encoded(image, "png"); }, &encode);
        pictureRow(what, "RGB PNG (before)", image, render, encode, rgb, "once per report");
        keep(rgb, QStringLiteral("rtf-life-chart-2x.png"));
    }
    // The distinct profile pictures of the first 100 persons, one after the other: the averages
    // and the worst difference.
    {
        QSet<QByteArray> seen;
        double render = 0, rgbEncode = 0, paletteEncode = 0;
        qsizetype rgbBytes = 0, paletteBytes = 0;
        int worst = 0, pictures = 0;
        for (std::size_t i = 0; i < std::min<std::size_t>(people.size(), 100); ++i) {
            if (seen.contains(people[i].picture.data()))
                continue;
            seen.insert(people[i].picture.data());
            ++pictures;
            t0 = nowMs();
            const QImage image = people[i].picture.toImage(kRtfPictureScale);
            render += nowMs() - t0;
            double encode = 0;
            const QByteArray palette = timed([&] { return palettePng(image); }, &encode);
            paletteEncode += encode;
            paletteBytes += palette.size();
            worst = std::max(worst, largestChannelDifference(image, QImage::fromData(palette)));
            rgbBytes += timed([&] { return encoded(image, "png"); }, &encode).size();
            rgbEncode += encode;
        }
        const std::string what = std::to_string(pictures) + " distinct profiles, 2×, average";
        row("rtf-picture", {what, "own-palette PNG (written)", "460×518", "≤ 256", ms(render / pictures),
                            ms(paletteEncode / pictures), kb(paletteBytes / 1024.0 / pictures),
                            kb(paletteBytes * 2 / 1024.0 / pictures),
                            std::to_string(worst), "largest difference over all of them"});
        row("rtf-picture", {what, "RGB PNG (before)", "460×518", "–", ms(render / pictures), ms(rgbEncode / pictures),
                            kb(rgbBytes / 1024.0 / pictures), kb(rgbBytes * 2 / 1024.0 / pictures), "0",
                            "full colour"});
    }
    // The same picture as vector drawing commands (the recorded picture stream), for the size a
    // metafile picture would take.
    row("rtf-picture", {"profile", "vector stream", "–", "–", "–", "–", kb(sample.data().size() / 1024.0),
                        kb(sample.data().size() * 2 / 1024.0), "–",
                        "for the size of a metafile"});
    QTextDocument one;
    one.setUndoRedoEnabled(false);
    enableReportPictures(&one);
    writeBlocks(one, {people.front()}, true);
    t0 = nowMs();
    const QByteArray rtf = documentToRtf(one);
    note("one person block as RTF: %.1f KB in %.1f ms", rtf.size() / 1024.0, nowMs() - t0);
    return lifePicture.isNull() ? 1 : 0;
}
