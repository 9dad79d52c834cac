// Person list files: opening a CSV list and a vCard file up to the persons to add, and saving a
// list. One case per process:
//
//   bench_list open  <rows>            read and import a CSV list (none ticked), as saved by the program
//   bench_list save  <rows>            make the CSV of a list and write it
//   bench_list vcard <cards> [photo]   read and import a vCard file (phone export; "photo": a 20 KB
//                                      photo in every card)
//   bench_list window <rows>           «Открыть список...» on the shown main window: read, check,
//                                      add to the list behind the progress box, one rebuild, repaint
//   bench_list infer <rows>            what telling the columns apart costs: a pass over the records
//                                      with every cell's slash-date evidence and the inference from
//                                      the first records, against the whole import of the same file
//
// Each figure is the median of 9 runs after one warm-up run. Result lines start with "@list".

#include "bench/BenchSupport.h"
#include "bench/BenchWindow.h"
#include "dialogs/OpenDialog.h"
#include "persons/CsvColumns.h"
#include "persons/CsvReader.h"
#include "persons/CsvWriter.h"
#include "persons/ListDate.h"
#include "persons/TextDecoding.h"
#include "persons/ListFileImport.h"
#include "persons/PersonListFile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace numiva;
using namespace numiva::bench;

namespace {

constexpr int kRuns = 9;

QList<TPersoneDate> sampleList(int rows, const DateFormat& format)
{
    PersonSource source;
    QList<TPersoneDate> entries;
    entries.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        const TPersoneDate p = source.next();
        const CalendarDate date = *parseDateText(p.DateText.toStdString(), source.format(), 2025);
        entries.append({p.name, QString::fromStdString(formatDateText(date, format)), false});
    }
    return entries;
}

QByteArray sampleVCards(int cards, bool photo)
{
    PersonSource source;
    QByteArray picture;
    if (photo) {
        QByteArray raw(15 * 1024, '\0');
        for (int i = 0; i < raw.size(); ++i)
            raw[i] = char((i * 7919) >> 3);
        const QByteArray base64 = raw.toBase64();
        picture = "PHOTO;ENCODING=b;TYPE=JPEG:";
        for (qsizetype i = 0; i < base64.size(); i += 74)
            picture += (i == 0 ? "" : "\r\n ") + base64.mid(i, 74);
        picture += "\r\n";
    }
    QByteArray data;
    for (int i = 0; i < cards; ++i) {
        const TPersoneDate p = source.next();
        const CalendarDate date = *parseDateText(p.DateText.toStdString(), source.format(), 2025);
        const QStringList words = p.name.split(u' ');
        data += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
        data += "N:" + words.value(1).toUtf8() + ';' + words.value(0).toUtf8() + ";;;\r\n";
        data += "FN:" + p.name.toUtf8() + "\r\n";
        data += QStringLiteral("TEL;TYPE=CELL:+7 9%1\r\n").arg(100000000 + i).toUtf8();
        data += QStringLiteral("EMAIL;TYPE=HOME:person%1@example.org\r\n").arg(i).toUtf8();
        data += picture;
        if (i % 10 != 9)  // one card in ten has no birthday
            data += QStringLiteral("BDAY:%1-%2-%3\r\n").arg(date.year, 4, 10, QLatin1Char('0')).arg(date.month, 2, 10, QLatin1Char('0')).arg(date.day, 2, 10, QLatin1Char('0')).toUtf8();
        data += "END:VCARD\r\n";
    }
    return data;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

Stats timeRuns(const std::function<bool()>& run)
{
    if (!run())
        return {};
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const double t0 = nowMs();
        if (!run())
            return {};
        times.push_back(nowMs() - t0);
    }
    return stats(times);
}

void report(const char* what, int count, qint64 bytes, const Stats& s, double goalMs)
{
    if (s.count == 0) {
        note("%s: failed", what);
        std::exit(1);
    }
    const std::string goal = goalMs > 0 ? "≤ " + ms(goalMs) + ": " + verdict(s.median <= goalMs) : "–";
    row("list", {what, std::to_string(count), kb(double(bytes) / 1024), ms(s.median), ms(s.min) + "–" + ms(s.max),
                 mb(peakRssKb()), goal});
    if (goalMs > 0)
        row("goals", {std::string(what) + ", " + std::to_string(count), "≤ " + ms(goalMs), ms(s.median), verdict(s.median <= goalMs)});
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_list open|save|vcard <count> [photo]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int count = std::atoi(argv[2]);
    const bool photo = argc > 3 && std::strcmp(argv[3], "photo") == 0;
    const DateFormat format{DateOrder::DayMonthYear, "."};
    QTemporaryDir dir;

    if (mode == "open") {
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        if (!writeFile(path, listFileCsv(sampleList(count, format), format, 2025)))
            return 1;
        const Stats s = timeRuns([&] {
            const ListFileImport result = importListFile(path, format, 2025);
            return result.ok() && result.entries.size() == count;
        });
        report("open CSV, file to persons (read, check every name and date)", count, QFileInfo(path).size(), s, 0);
    } else if (mode == "save") {
        const QList<TPersoneDate> entries = sampleList(count, format);
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        const Stats s = timeRuns([&] { return writeFile(path, listFileCsv(entries, format, 2025)); });
        report("save CSV (make the file's bytes, write them)", count, QFileInfo(path).size(), s, count == 10000 ? 300 : 0);
    } else if (mode == "vcard") {
        const QString path = dir.filePath(QStringLiteral("contacts.vcf"));
        if (!writeFile(path, sampleVCards(count, photo)))
            return 1;
        const Stats s = timeRuns([&] {
            const ListFileImport result = importListFile(path, format, 2025);
            return result.ok() && result.entries.size() == count - count / 10;
        });
        report(photo ? "open vCard, a photo in every card" : "open vCard (phone export, no photos)", count,
               QFileInfo(path).size(), s, count == 1000 && !photo ? 500 : 0);
    } else if (mode == "window") {
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        if (!writeFile(path, listFileCsv(sampleList(count, systemDateFormat()), systemDateFormat(), 2025)))
            return 1;
        // Every run into a window of its own with an empty list: no question, the whole file added.
        std::vector<double> times;
        for (int i = 0; i <= kRuns; ++i) {
            BenchWindow w;
            OpenDialog::setNextAnswer(path);
            const double t0 = nowMs();
            w.window->aOpenListExecute();
            QCoreApplication::processEvents();
            const double t = nowMs() - t0;
            if (w.persons().count() != count)
                return 1;
            if (i > 0)
                times.push_back(t);
        }
        report("open CSV on the main window (add, one rebuild, repaint)", count, QFileInfo(path).size(), stats(times),
               count == 10000 ? 1000 : 0);
    } else if (mode == "infer") {
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        const QByteArray bytes = listFileCsv(sampleList(count, format), format, 2025);
        if (!writeFile(path, bytes))
            return 1;
        const Stats whole = timeRuns([&] { return importListFile(path, format, 2025).entries.size() == count; });
        const QString text = decodeListText(bytes).text;
        const Stats infer = timeRuns([&] {
            // As the importer's first pass: the first records, and every cell's evidence of the order
            // of day and month.
            QList<QStringList> sample;
            int slashDates = 0;
            CsvReader reader(text);
            CsvRecord record;
            while (reader.next(record)) {
                if (sample.size() < 200)
                    sample.append(record.fields);
                for (const QString& cell : record.fields) {
                    if (cell.contains(u'/'))
                        slashDates += slashEvidence(cell).slashDate;
                }
            }
            return inferCsvColumns(sample).hasDate() && slashDates == 0;
        });
        report("open CSV, file to persons (the whole import)", count, bytes.size(), whole, 0);
        report("column inference (a pass over the records, the first 200 records)", count, bytes.size(), infer,
               whole.median / 10);
        note("column inference: %.1f %% of the whole import", 100.0 * infer.median / whole.median);
    } else {
        std::fprintf(stderr, "bench_list: unknown case %s\n", mode.c_str());
        return 2;
    }
    return 0;
}
