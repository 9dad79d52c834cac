#include "report/RtfWriter.h"

#include "report/ReportPage.h"
#include "report/ReportPicture.h"
#include "system/CodePage1251.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace numiva {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHexByte(QByteArray& out, int byte)
{
    out += "\\'";
    out += kHexDigits[(byte >> 4) & 0xF];
    out += kHexDigits[byte & 0xF];
}

// \uN for one UTF-16 code unit outside the code page, plus its fallback character: a question
// mark, written as a hex escape so that readers which skip the fallback do not take the following
// letters with it.
void appendUnicodeUnit(QByteArray& out, char16_t unit)
{
    out += "\\u";
    out += QByteArray::number(static_cast<int16_t>(unit));
    appendHexByte(out, '?');
}

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x2028;
}

bool isDroppedControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == QChar::ObjectReplacementCharacter;
}

// Half-points of a font (pixel sizes count at 96 dpi).
int halfPoints(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return qMax(1, qRound(font.pointSizeF() * 2));
    if (font.pixelSize() > 0)
        return qMax(1, qRound(font.pixelSize() * 1.5));
    return 24;
}

// A picture group: the picture as a Windows metafile (see WmfPaintDevice.h), in hex. \picw and
// \pich give its size in hundredths of a millimetre, the goals the size it is shown at in twips:
// its on-screen size (15 twips per pixel at 96 dpi), or the page's text width with the same
// proportions when it is wider than that.
QByteArray pictureRtf(const ChartPicture& picture)
{
    const QByteArray metafile = pictureMetafile(picture);
    const QSize size = picture.size().expandedTo(QSize(1, 1));
    const QSizeF goal = ReportPage::fitted(QSizeF(size) * 15, ReportPage::textWidthTwips());
    QByteArray out;
    out += "{\\pict\\wmetafile8\\picw" + QByteArray::number(qRound(size.width() * 2540.0 / 96));
    out += "\\pich" + QByteArray::number(qRound(size.height() * 2540.0 / 96));
    out += "\\picwgoal" + QByteArray::number(std::max(1, qRound(goal.width())));
    out += "\\pichgoal" + QByteArray::number(std::max(1, qRound(goal.height())));
    const QByteArray hex = metafile.toHex();
    constexpr qsizetype kLine = 128;
    for (qsizetype at = 0; at < hex.size(); at += kLine) {
        out += '\n';
        out += hex.mid(at, kLine);
    }
    out += "}";
    return out;
}

// The distinct pictures of a document, made into metafiles on worker threads while the writer
// goes on through the text. Reports repeat pictures (equal profiles): each is encoded once. The
// calling thread takes the results in document order; a picture that no worker has started yet
// when it is wanted is encoded right there.
class PictureEncoder {
public:
    PictureEncoder() { pool_.setMaxThreadCount(QThread::idealThreadCount()); }

    ~PictureEncoder() { stop(); }

    PictureEncoder(const PictureEncoder&) = delete;
    PictureEncoder& operator=(const PictureEncoder&) = delete;

    // The number of the picture; a new one is queued for encoding.
    int add(const ChartPicture& picture)
    {
        const auto known = numbers_.constFind(picture.data());
        if (known != numbers_.constEnd())
            return *known;
        const int number = static_cast<int>(jobs_.size());
        numbers_.insert(picture.data(), number);
        jobs_.push_back(std::make_unique<Job>(*this, picture));
        pool_.start(jobs_.back().get());
        return number;
    }

    // The RTF of a picture, once it is encoded.
    const QByteArray& rtf(int number)
    {
        Job& job = *jobs_[static_cast<std::size_t>(number)];
        if (pool_.tryTake(&job)) {
            job.run();
        } else {
            QMutexLocker lock(&mutex_);
            while (!job.done)
                finished_.wait(&mutex_);
        }
        return job.rtf;
    }

    // Drops the pictures not started yet and waits for those being encoded.
    void stop()
    {
        stopped_ = true;
        pool_.clear();
        pool_.waitForDone();
    }

private:
    class Job : public QRunnable {
    public:
        Job(PictureEncoder& encoder, ChartPicture picture) : encoder_(encoder), picture_(std::move(picture))
        {
            setAutoDelete(false);  // the encoder owns its jobs
        }

        void run() override
        {
            QByteArray result = encoder_.stopped_ ? QByteArray() : pictureRtf(picture_);
            QMutexLocker lock(&encoder_.mutex_);
            rtf = std::move(result);
            done = true;
            encoder_.finished_.wakeAll();
        }

        QByteArray rtf;     // guarded by the encoder's mutex until done
        bool done = false;  // guarded by the encoder's mutex

    private:
        PictureEncoder& encoder_;
        const ChartPicture picture_;
    };

    std::atomic<bool> stopped_{false};
    QHash<QByteArray, int> numbers_;  // picture data -> its number
    std::vector<std::unique_ptr<Job>> jobs_;
    QMutex mutex_;
    QWaitCondition finished_;
    QThreadPool pool_;  // last, so that it is gone (its threads finished) before the jobs are
};

class Writer {
public:
    explicit Writer(const QFont& defaultFont) : defaultFont_(defaultFont)
    {
        fontIndex(defaultFont.family());  // \deff0
    }

    // The paragraphs of a document, one after the other. Progress counts blocks; when it stops the
    // work, the result is empty.
    QByteArray body(const QTextDocument& document, const ReportProgress& progress)
    {
        // First the text of every block, with the pictures queued for the workers; then the blocks
        // in order, each counted done once its pictures are in.
        parts_.clear();
        std::vector<std::size_t> blockEnds;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            blockRtf(block);
            blockEnds.push_back(parts_.size());
        }
        QByteArray body;
        const int blocks = static_cast<int>(blockEnds.size());
        std::size_t part = 0;
        for (int done = 0; done < blocks;) {
            for (; part < blockEnds[static_cast<std::size_t>(done)]; ++part)
                body += parts_[part].picture >= 0 ? pictures_.rtf(parts_[part].picture) : parts_[part].text;
            if (!continueWork(progress, ++done, blocks)) {
                pictures_.stop();
                return {};
            }
        }
        parts_.clear();
        return body;
    }

    // What comes before the paragraphs: the fonts and colours they use.
    QByteArray header() const
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1\\deflang1049\n{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            QString name = fonts_[i];
            name.remove(u';');
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset204 " + rtfText(name) + ";}";
        }
        out += "}\n{\\colortbl;";
        for (const QColor& color : colors_) {
            out += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) +
                   "\\blue" + QByteArray::number(color.blue()) + ';';
        }
        out += "}\n{\\*\\generator Numiva;}\\viewkind4\n";
        out += ReportPage::rtfPaper() + '\n';  // A4 with the PDF's margins: the width pictures fit
        return out;
    }

    static QByteArray footer() { return "}\n"; }

private:
    int fontIndex(const QString& family)
    {
        const qsizetype at = fonts_.indexOf(family);
        if (at >= 0)
            return static_cast<int>(at);
        fonts_.append(family);
        return static_cast<int>(fonts_.size() - 1);
    }

    // 0 is the automatic colour; the table's own entries count from 1.
    int colorIndex(const QColor& color)
    {
        const QColor rgb = color.toRgb();
        for (qsizetype i = 0; i < colors_.size(); ++i) {
            if (colors_[i].rgb() == rgb.rgb())
                return static_cast<int>(i + 1);
        }
        colors_.append(rgb);
        return static_cast<int>(colors_.size());
    }

    // Character properties of a format, each ending with its control word (no delimiter yet).
    QByteArray characterProperties(const QTextCharFormat& format)
    {
        const QFont font = format.font().resolve(defaultFont_);
        QByteArray out = "\\f" + QByteArray::number(fontIndex(font.family()));
        out += "\\fs" + QByteArray::number(halfPoints(font));
        if (format.foreground().style() != Qt::NoBrush)
            out += "\\cf" + QByteArray::number(colorIndex(format.foreground().color()));
        if (font.bold())
            out += "\\b";
        if (font.italic())
            out += "\\i";
        if (font.underline())
            out += "\\ul";
        if (font.strikeOut())
            out += "\\strike";
        return out;
    }

    // A block's paragraph as parts: text, and pictures to be filled in.
    void blockRtf(const QTextBlock& block)
    {
        QByteArray out = "\\pard\\plain";
        const Qt::Alignment alignment = block.blockFormat().alignment();
        if (alignment & Qt::AlignHCenter)
            out += "\\qc";
        else if (alignment & Qt::AlignJustify)
            out += "\\qj";
        else if (alignment & Qt::AlignRight)
            out += "\\qr";
        else
            out += "\\ql";
        // The paragraph mark takes the block's own character format (an empty line keeps its height).
        out += characterProperties(block.charFormat());
        out += '\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QString text = fragment.text();
            if (const auto picture = reportPictureOf(format)) {
                const int number = pictures_.add(*picture);
                for (const QChar c : text) {
                    if (c == QChar::ObjectReplacementCharacter) {
                        parts_.push_back({std::exchange(out, {}), -1});
                        parts_.push_back({{}, number});
                    }
                }
            } else if (const QByteArray escaped = rtfText(text); !escaped.isEmpty()) {
                out += "{" + characterProperties(format) + ' ' + escaped + "}";
            }
        }
        out += "\\par\n";
        parts_.push_back({std::move(out), -1});
    }

    // A piece of the body: text, or the number of a picture.
    struct Part {
        QByteArray text;
        int picture = -1;
    };

    QFont defaultFont_;
    std::vector<Part> parts_;
    QStringList fonts_;
    QList<QColor> colors_;
    PictureEncoder pictures_;  // last, so that its workers stop before the rest goes
};

}  // namespace

QByteArray rtfText(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    // A control word before a letter, digit or blank needs its delimiting blank.
    const auto controlWord = [&out](const char* word) {
        out += word;
        out += ' ';
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            controlWord("\\tab");
        } else if (isLineBreak(c)) {
            controlWord("\\line");
        } else if (c == 0x2029) {
            controlWord("\\par");
        } else if (c == 0x00A0) {
            out += "\\~";
        } else if (c == 0x00AD) {
            out += "\\-";
        } else if (isDroppedControl(c)) {
            continue;
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
                appendUnicodeUnit(out, c);
                appendUnicodeUnit(out, text[i + 1].unicode());
                ++i;
            } else {
                appendUnicodeUnit(out, QChar::ReplacementCharacter);
            }
        } else if (QChar::isLowSurrogate(c)) {
            appendUnicodeUnit(out, QChar::ReplacementCharacter);
        } else if (const int byte = windows1251Byte(c); byte >= 0x80) {
            if (i + 1 == text.size()) {
                // The last character as \uN with its byte as the fallback: unrtf ends a word of
                // byte escapes only at a blank or a letter, so a group ending in one would lose its
                // formatting there.
                out += "\\u";
                out += QByteArray::number(static_cast<int16_t>(c));
            }
            appendHexByte(out, byte);  // the code page's own byte: a quarter of \uN with its fallback
        } else {
            appendUnicodeUnit(out, c);
        }
    }
    return out;
}

QByteArray documentToRtf(const QTextDocument& document, const ReportProgress& progress)
{
    Writer writer(document.defaultFont());
    const QByteArray body = writer.body(document, progress);
    if (body.isEmpty())
        return {};  // stopped
    return writer.header() + body + Writer::footer();
}

struct RtfPieceWriter::Private {
    explicit Private(const QFont& font) : writer(font) {}
    Writer writer;
};

RtfPieceWriter::RtfPieceWriter(const QFont& defaultFont) : d_(std::make_unique<Private>(defaultFont)) {}

RtfPieceWriter::~RtfPieceWriter() = default;

QByteArray RtfPieceWriter::piece(const QTextDocument& piece)
{
    return d_->writer.body(piece, {});
}

QByteArray RtfPieceWriter::header() const
{
    return d_->writer.header();
}

QByteArray RtfPieceWriter::footer()
{
    return Writer::footer();
}

}  // namespace numiva
