#pragma once
// The built help file, unpacked by the CHM reader extract_chmLib (Debian package libchm-bin) into
// a temporary folder, and the small readers the help tests share.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMultiMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace numiva::test {

// The help file next to the built numiva executable (set by the build).
inline QString builtHelpFile()
{
    return QStringLiteral(NUMIVA_BUILT_CHM);
}

class ChmArchive {
public:
    explicit ChmArchive(const QString& chmFile)
    {
        const QString reader = QStandardPaths::findExecutable(QStringLiteral("extract_chmLib"));
        if (reader.isEmpty()) {
            error_ = QStringLiteral("extract_chmLib is missing (Debian package libchm-bin)re");
            return;
        }
        if (!QFile::exists(chmFile)) {
            error_ = QStringLiteral("no help file at ") + chmFile;
            return;
        }
        QProcess p;
        p.start(reader, {chmFile, dir_.path()});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            error_ = QStringLiteral("extract_chmLib failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
            return;
        }
        QDirIterator it(dir_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files_.append(QDir(dir_.path()).relativeFilePath(it.next()));
        files_.sort();
    }

    bool isValid() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QStringList files() const { return files_; }
    bool contains(const QString& name) const { return files_.contains(name); }

    QByteArray file(const QString& name) const
    {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QStringList files_;
    QString error_;
};

// Windows-1251 as far as the help's contents and index use it: Cyrillic letters, Ё and ё,
// guillemets, dashes and the numero sign. Any other byte above 0x7F becomes U+FFFD.
inline QString fromWindows1251(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text += QChar(b);
        else if (b >= 0xC0)
            text += QChar(0x0410 + (b - 0xC0));
        else if (b == 0xA8)
            text += QChar(0x0401);
        else if (b == 0xB8)
            text += QChar(0x0451);
        else if (b == 0xAB)
            text += QChar(0x00AB);
        else if (b == 0xBB)
            text += QChar(0x00BB);
        else if (b == 0x96)
            text += QChar(0x2013);
        else if (b == 0x97)
            text += QChar(0x2014);
        else if (b == 0xB9)
            text += QChar(0x2116);
        else
            text += QChar(0xFFFD);
    }
    return text;
}

inline bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// (Name, Local) of every sitemap entry of a contents or index file, in order.
inline QList<QPair<QString, QString>> sitemapEntries(const QString& sitemap)
{
    QList<QPair<QString, QString>> entries;
    static const QRegularExpression entry(
        QStringLiteral("<param name=\"Name\" value=\"([^\"]*)\">\\s*<param name=\"Local\" value=\"([^\"]*)\">"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = entry.globalMatch(sitemap); it.hasNext();) {
        const auto m = it.next();
        entries.append({m.captured(1), m.captured(2)});
    }
    return entries;
}

// The text of an HTML fragment: tags dropped, the few entities the pages use decoded, blanks
// folded.
inline QString plainText(QString html)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    html.remove(tag);
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

// Every value a page marks with data-k="key", as plain text, key -> values in page order.
inline QMultiMap<QString, QString> markedValues(const QString& html)
{
    QMultiMap<QString, QString> values;
    static const QRegularExpression marked(QStringLiteral("<(\\w+)\\b[^>]*\\bdata-k=\"([^\"]+)\"[^>]*>(.*?)</\\1>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QList<QPair<QString, QString>> inOrder;
    for (auto it = marked.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        inOrder.append({m.captured(2), plainText(m.captured(3))});
    }
    // QMultiMap::values(key) lists the latest insertion first; insert backwards to keep page order.
    for (auto it = inOrder.crbegin(); it != inOrder.crend(); ++it)
        values.insert(it->first, it->second);
    return values;
}

// The page's body text outside the marked values.
inline QString unmarkedText(QString html)
{
    static const QRegularExpression head(QStringLiteral("<head>.*</head>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression marked(QStringLiteral("<(\\w+)\\b[^>]*\\bdata-k=\"[^\"]+\"[^>]*>.*?</\\1>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    html.remove(head);
    html.remove(marked);
    return plainText(html);
}

}  // namespace numiva::test
