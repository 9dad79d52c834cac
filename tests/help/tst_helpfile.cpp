// The built help file numiva.chm, read back with the CHM reader extract_chmLib: every page, the
// table of contents and the index are in it, the contents and index are Windows-1251 Cyrillic,
// the file is marked Russian, and every link and index entry leads to a page and anchor that exist.

#include "ChmArchive.h"

#include <QtEndian>

using namespace numiva::test;

namespace {

// The pages and their titles, in the order of the table of contents.
const QList<QPair<QString, QString>> kContents = {
    {QStringLiteral("Обзор программы"), QStringLiteral("index.html")},
    {QStringLiteral("Список персон"), QStringLiteral("persons.html")},
    {QStringLiteral("Работа со списком"), QStringLiteral("listwork.html")},
    {QStringLiteral("Списки персон в файлах"), QStringLiteral("lists.html")},
    {QStringLiteral("Отчёт"), QStringLiteral("report.html")},
    {QStringLiteral("Как выполняется расчёт"), QStringLiteral("method.html")},
    {QStringLiteral("Пример расчёта"), QStringLiteral("example.html")},
    {QStringLiteral("Таблица предложений"), QStringLiteral("sentences.html")},
    {QStringLiteral("Сохранение и печать"), QStringLiteral("save.html")},
    {QStringLiteral("Клавиши и команды меню"), QStringLiteral("keys.html")},
    {QStringLiteral("Работа с клавиатурой и экранным диктором"), QStringLiteral("access.html")},
    {QStringLiteral("Что сохраняется между запусками"), QStringLiteral("data.html")},
};

// The greedy match stays within one line. A page without a title tag gives an empty string, which
// then fails the title comparison.
QString titleOf(const QString& html)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    return title.match(html).captured(1);
}

bool hasAnchor(const QString& html, const QString& anchor)
{
    // Only an id written with double quotes counts.
    return html.contains(QStringLiteral("id=\"%1\"").arg(anchor));
}

// The entries of the CHM's #SYSTEM file: code -> data.
QMap<quint16, QByteArray> systemEntries(const QByteArray& system)
{
    // The layout read here is a four-byte version, then entries of a little-endian 16-bit code, a
    // 16-bit length and that many bytes. For example, code 4 with length 4 at offset 4 puts the
    // next entry at offset 12.
    QMap<quint16, QByteArray> entries;
    qsizetype at = 4;  // after the version
    // The loop stops once fewer than four bytes remain. mid clips a length that runs past the end,
    // and a repeated code keeps the last data.
    while (at + 4 <= system.size()) {
        const quint16 code = qFromLittleEndian<quint16>(system.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(system.constData() + at + 2);
        entries.insert(code, system.mid(at + 4, length));
        at += 4 + length;
    }
    return entries;
}

}  // namespace

class TestHelpFile : public QObject {
    Q_OBJECT

    std::unique_ptr<ChmArchive> chm_;

    // Decodes as UTF-8, the encoding everyPageIsThere demands of every page.
    QString page(const QString& name) const { return QString::fromUtf8(chm_->file(name)); }

private slots:
    void initTestCase()
    {
        chm_ = std::make_unique<ChmArchive>(builtHelpFile());
        QVERIFY2(chm_->isValid(), qPrintable(chm_->error()));
    }

    void everyPageIsThere_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // One row per contents entry, named by its file.
        for (const auto& [title, file] : kContents)
            QTest::newRow(qPrintable(file)) << file << title;
    }

    void everyPageIsThere()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QVERIFY2(chm_->contains(file), qPrintable(file + " is not in the help file"));
        const QByteArray bytes = chm_->file(file);
        // Pages must be UTF-8 and declare it, unlike the contents and index files.
        QVERIFY(isValidUtf8(bytes));
        const QString html = QString::fromUtf8(bytes);
        QVERIFY(html.contains(QStringLiteral("charset=utf-8")));
        QCOMPARE(titleOf(html), title);
        QVERIFY(html.contains(QStringLiteral("<h1>") + title + QStringLiteral("</h1>")));
    }

    void contentsAreWindows1251()
    {
        QVERIFY(chm_->contains(QStringLiteral("numiva.hhc")));
        const QByteArray bytes = chm_->file(QStringLiteral("numiva.hhc"));
        // "Обзор программы" in Windows-1251, not UTF-8.
        QVERIFY(bytes.contains("\xCE\xE1\xE7\xEE\xF0 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB"));
        // The Windows-1251 bytes checked above fail as UTF-8. No U+FFFD after decoding means every
        // high byte is one that fromWindows1251 knows.
        QVERIFY(!isValidUtf8(bytes));
        const QString contents = fromWindows1251(bytes);
        QVERIFY(!contents.contains(QChar(0xFFFD)));
        // Compares names and targets in order, so a reordered or retitled entry fails.
        QCOMPARE(sitemapEntries(contents), kContents);
        // The example and the sentence table sit one level below the method.
        const qsizetype method = contents.indexOf(QStringLiteral("method.html"));
        // The first list opened after method.html must open before example.html, and the first
        // list closed after it must close before save.html; this places the pages between them
        // inside the method's entry.
        const qsizetype nested = contents.indexOf(QStringLiteral("<UL>"), method);
        QVERIFY(nested > method && nested < contents.indexOf(QStringLiteral("example.html")));
        QVERIFY(contents.indexOf(QStringLiteral("</UL>"), method) < contents.indexOf(QStringLiteral("save.html")));
    }

    void indexLeadsToPagesAndAnchors()
    {
        QVERIFY(chm_->contains(QStringLiteral("numiva.hhk")));
        const QByteArray bytes = chm_->file(QStringLiteral("numiva.hhk"));
        QVERIFY(!isValidUtf8(bytes));
        const QString index = fromWindows1251(bytes);
        QVERIFY(!index.contains(QChar(0xFFFD)));
        const auto entries = sitemapEntries(index);
        // Sets a floor on the number of entries, not an exact count.
        QVERIFY(entries.size() >= 30);
        // Viewers read the text index; the compiler's binary keyword index would garble Cyrillic.
        QVERIFY(!chm_->contains(QStringLiteral("$WWKeywordLinks/BTree")));
        QStringList keywords;
        for (const auto& [keyword, local] : entries) {
            keywords.append(keyword);
            // A target without '#' gives an empty anchor, and then only the file needs to exist.
            const QString file = local.section(QLatin1Char('#'), 0, 0);
            const QString anchor = local.section(QLatin1Char('#'), 1);
            QVERIFY2(chm_->contains(file), qPrintable(keyword + " -> " + local));
            if (!anchor.isEmpty())
                QVERIFY2(hasAnchor(page(file), anchor), qPrintable(keyword + " -> " + local));
        }
        for (const char* expected : {"Счётчики", "Жизненное число", "Календарь", "Дата рождения", "Печать",
                                     "Сохранение", "Пример расчёта", "Линия уровня", "F1", "F2"})
            QVERIFY2(keywords.contains(QString::fromUtf8(expected)), expected);
    }

    void linksLeadToPagesAndAnchors()
    {
        // Captures the path before any '#' and the anchor after it; an empty path means a link
        // within the same page.
        static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"#]*)(?:#([^\"]*))?\""));
        for (const auto& [title, file] : kContents) {
            const QString html = page(file);
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const auto m = it.next();
                const QString target = m.captured(1).isEmpty() ? file : m.captured(1);
                // Every href or src, images included, must name a file in the archive, so a link
                // that leads outside the help fails.
                QVERIFY2(chm_->contains(target), qPrintable(file + " links to " + m.captured(0)));
                if (!m.captured(2).isEmpty())
                    QVERIFY2(hasAnchor(page(target), m.captured(2)), qPrintable(file + " links to " + m.captured(0)));
            }
        }
    }

    // Nothing in the file that the contents do not reach.
    void everyPageIsInTheContents()
    {
        QStringList pages;
        // files() was sorted by the constructor, so sorting the listed names makes the comparison
        // independent of order. Only HTML files count, so other files such as images need no
        // contents entry.
        for (const QString& f : chm_->files()) {
            if (f.endsWith(QStringLiteral(".html")))
                pages.append(f);
        }
        QStringList listed;
        for (const auto& entry : kContents)
            listed.append(entry.second);
        listed.sort();
        QCOMPARE(pages, listed);
    }

    void russianHelpWithTitleAndStartPage()
    {
        QVERIFY(chm_->contains(QStringLiteral("#SYSTEM")));
        const auto system = systemEntries(chm_->file(QStringLiteral("#SYSTEM")));
        QVERIFY(system.contains(4));
        // Entry 4 begins with a 32-bit little-endian language id, and 0x0419 is Russian.
        QCOMPARE(qFromLittleEndian<quint32>(system.value(4).constData()), quint32(0x0419));
        // Entries 3 and 2 hold the title and the start page with NUL bytes, which are dropped
        // before comparing.
        QCOMPARE(fromWindows1251(system.value(3)).remove(QChar(0)), QStringLiteral("Справка по Numiva"));
        QCOMPARE(QString::fromLatin1(system.value(2)).remove(QChar(0)), QStringLiteral("index.html"));
    }
};

QTEST_GUILESS_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
