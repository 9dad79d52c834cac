#include "tests/support/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace numiva::test {

namespace {

constexpr int kUnrtfTimeoutMs = 120000;

// Named entities unrtf writes, read from its own HTML configuration (code point lines followed by
// the entity that stands for them), with the basic ones as a fallback.
const QHash<QString, char32_t>& namedEntities()
{
    static const QHash<QString, char32_t> entities = [] {
        QHash<QString, char32_t> map{{"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"nbsp", 0xA0}};
        QFile conf(QStringLiteral("/usr/share/unrtf/html.conf"));
        if (!conf.open(QIODevice::ReadOnly))
            return map;
        static const QRegularExpression entity(QStringLiteral("^&([A-Za-z0-9]+);$"));
        static const QRegularExpression hexKey(QStringLiteral("^<U([0-9A-Fa-f]+)>$"));
        QString key;
        const QStringList lines = QString::fromUtf8(conf.readAll()).split(u'\n');
        for (const QString& line : lines) {
            if (line.isEmpty())
                continue;
            if (!line.front().isSpace()) {
                key = line.trimmed();
                continue;
            }
            const auto match = entity.match(line.trimmed());
            if (!match.hasMatch() || map.contains(match.captured(1)))
                continue;
            bool ok = false;
            uint code = key.toUInt(&ok, 10);
            if (!ok) {
                const auto hex = hexKey.match(key);
                if (hex.hasMatch())
                    code = hex.captured(1).toUInt(&ok, 16);
            }
            if (ok)
                map.insert(match.captured(1), code);
        }
        return map;
    }();
    return entities;
}

QString attribute(const QString& tag, const QString& name)
{
    const QRegularExpression re(name + QStringLiteral("\\s*=\\s*\"([^\"]*)\""));
    const auto match = re.match(tag);
    return match.hasMatch() ? match.captured(1) : QString();
}

class HtmlDecoder {
public:
    explicit HtmlDecoder(QString pictureDir) : pictureDir_(std::move(pictureDir)) { content_.lines.append(QString()); }

    RtfContent decode(const QString& html)
    {
        content_.html = html;
        qsizetype at = html.indexOf(QStringLiteral("<body"));
        at = at < 0 ? 0 : html.indexOf(u'>', at) + 1;
        qsizetype end = html.lastIndexOf(QStringLiteral("</body>"));
        if (end < 0)
            end = html.size();
        while (at < end) {
            if (html.mid(at, 4) == QStringLiteral("<!--")) {
                const qsizetype close = html.indexOf(QStringLiteral("-->"), at);
                at = close < 0 ? end : close + 3;
            } else if (html[at] == u'<') {
                const qsizetype close = html.indexOf(u'>', at);
                if (close < 0)
                    break;
                tag(html.mid(at + 1, close - at - 1));
                at = close + 1;
            } else if (html[at] == u'&') {
                const qsizetype semicolon = html.indexOf(u';', at);
                if (semicolon < 0 || semicolon - at > 12) {
                    text(QStringLiteral("&"));
                    ++at;
                    continue;
                }
                text(entity(html.mid(at + 1, semicolon - at - 1)));
                at = semicolon + 1;
            } else {
                if (html[at] != u'\n' && html[at] != u'\r')
                    text(QString(html[at]));
                ++at;
            }
        }
        if (content_.lines.size() > 1 && content_.lines.back().isEmpty())
            content_.lines.removeLast();
        content_.runs = std::move(runs_);
        return std::move(content_);
    }

private:
    struct Open {
        QString name;
        RtfRun format;  // the format before the tag
    };

    static QString entity(const QString& name)
    {
        if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code = name.startsWith(QStringLiteral("#x")) || name.startsWith(QStringLiteral("#X"))
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            if (!ok)
                return u'&' + name + u';';
            // unrtf writes characters beyond the BMP as two entities, one per surrogate.
            if (code <= 0xFFFF)
                return QString(QChar(static_cast<char16_t>(code)));
            const char32_t wide = code;
            return QString::fromUcs4(&wide, 1);
        }
        const auto it = namedEntities().find(name);
        if (it == namedEntities().end())
            return u'&' + name + u';';
        const char32_t code = *it;
        return QString::fromUcs4(&code, 1);
    }

    void text(const QString& piece)
    {
        content_.lines.back() += piece;
        if (!runs_.isEmpty() && runs_.back().sameFormat(format_) && !lineBreakSinceRun_) {
            runs_.back().text += piece;
        } else {
            RtfRun run = format_;
            run.text = piece;
            runs_.append(run);
            lineBreakSinceRun_ = false;
        }
    }

    void tag(const QString& body)
    {
        const QString name = body.section(u' ', 0, 0).toLower();
        if (name == QStringLiteral("br")) {
            content_.lines.append(QString());
            lineBreakSinceRun_ = true;
            return;
        }
        if (name == QStringLiteral("img")) {
            content_.lines.back() += QChar::ObjectReplacementCharacter;
            const QString file = QDir(pictureDir_).filePath(attribute(body, QStringLiteral("src")));
            content_.pictures.append(QImage(file));
            QFile data(file);
            content_.pictureData.append(data.open(QIODevice::ReadOnly) ? data.readAll() : QByteArray());
            content_.pictureFiles.append(QFileInfo(file).fileName());
            lineBreakSinceRun_ = true;
            return;
        }
        if (name.startsWith(u'/')) {
            const QString closing = name.mid(1);
            for (qsizetype i = open_.size() - 1; i >= 0; --i) {
                if (open_[i].name == closing) {
                    format_ = open_[i].format;
                    open_.resize(i);
                    break;
                }
            }
            return;
        }
        open_.append({name, format_});
        if (name == QStringLiteral("b")) {
            format_.bold = true;
        } else if (name == QStringLiteral("i")) {
            format_.italic = true;
        } else if (name == QStringLiteral("u")) {
            format_.underline = true;
        } else if (name == QStringLiteral("s")) {
            format_.strikeOut = true;
        } else if (name == QStringLiteral("font")) {
            const QString face = attribute(body, QStringLiteral("face"));
            const QString size = attribute(body, QStringLiteral("size"));
            const QString color = attribute(body, QStringLiteral("color"));
            if (!face.isEmpty())
                format_.fontFace = face;
            if (!size.isEmpty())
                format_.fontSize = size;
            if (!color.isEmpty())
                format_.color = QColor(color);
        } else if (name == QStringLiteral("span")) {
            static const QRegularExpression points(QStringLiteral("font-size:\\s*([0-9.]+pt)"));
            const auto match = points.match(attribute(body, QStringLiteral("style")));
            if (match.hasMatch())
                format_.fontSize = match.captured(1);
        }
    }

    QString pictureDir_;
    RtfContent content_;
    QList<RtfRun> runs_;
    RtfRun format_;
    QList<Open> open_;
    bool lineBreakSinceRun_ = false;
};

QString unrtfProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("unrtf"));
}

}  // namespace

bool RtfRun::sameFormat(const RtfRun& other) const
{
    return fontFace == other.fontFace && fontSize == other.fontSize && color == other.color && bold == other.bold &&
           italic == other.italic && underline == other.underline && strikeOut == other.strikeOut;
}

QList<RtfRun> RtfContent::runsContaining(const QString& text) const
{
    QList<RtfRun> found;
    for (const RtfRun& run : runs) {
        if (run.text.contains(text))
            found.append(run);
    }
    return found;
}

bool unrtfAvailable()
{
    return !unrtfProgram().isEmpty();
}

RtfContent parseUnrtfHtml(const QString& html, const QString& pictureDir)
{
    return HtmlDecoder(pictureDir).decode(html);
}

std::optional<RtfContent> readRtf(const QByteArray& rtf, QString* error)
{
    const auto fail = [error](const QString& why) -> std::optional<RtfContent> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString program = unrtfProgram();
    if (program.isEmpty())
        return fail(QStringLiteral("unrtf is not installed"));
    QTemporaryDir dir;  // unrtf writes the pictures into its working folder
    if (!dir.isValid())
        return fail(QStringLiteral("no temporary folder: %1").arg(dir.errorString()));
    const QString input = dir.filePath(QStringLiteral("input.rtf"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size())
        return fail(QStringLiteral("cannot write %1").arg(input));
    file.close();

    QProcess unrtf;
    unrtf.setWorkingDirectory(dir.path());
    unrtf.start(program, {QStringLiteral("--html"), input});
    if (!unrtf.waitForFinished(kUnrtfTimeoutMs)) {
        unrtf.kill();
        unrtf.waitForFinished();
        return fail(QStringLiteral("unrtf did not finish: %1").arg(unrtf.errorString()));
    }
    if (unrtf.exitStatus() != QProcess::NormalExit || unrtf.exitCode() != 0) {
        return fail(QStringLiteral("unrtf failed (%1): %2")
                        .arg(unrtf.exitCode())
                        .arg(QString::fromLocal8Bit(unrtf.readAllStandardError())));
    }
    return parseUnrtfHtml(QString::fromUtf8(unrtf.readAllStandardOutput()), dir.path());
}

std::optional<RtfContent> readRtfFile(const QString& fileName, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString());
        return std::nullopt;
    }
    return readRtf(file.readAll(), error);
}

}  // namespace numiva::test
