#include "system/OutlineStandIn.h"

#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace numiva {

namespace {

// The text's characters as the reader sees them (a base with its joiners, selectors and marks).
struct Cluster {
    qsizetype start;
    QString text;
};

std::vector<Cluster> clusters(const QString& text)
{
    std::vector<Cluster> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        result.push_back({start, text.mid(start, end - start)});
        start = end;
    }
    return result;
}

bool visibleCharacter(const QString& cluster)
{
    for (const char32_t c : cluster.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (!QChar::isSpace(c) && category != QChar::Other_Control && category != QChar::Other_Format &&
            category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing)
            return true;
    }
    return false;
}

QPainterPath outlineOf(const QFont& font, const QString& text, QPointF at = {})
{
    QPainterPath path;
    path.addText(at, font, text);
    return path;
}

// Whether a face's glyphs have outlines (TrueType or CFF), from its tables: asking a colour face for
// a glyph's outline is not only fruitless, Qt then lays its text out with wrong advances.
bool outlinedFace(const QRawFont& raw)
{
    // For a character no face has, Qt sets a box that is no face at all: no tables and no family
    // name to ask for (asking crashes).
    if (!raw.isValid() || raw.fontTable("head").isEmpty())
        return false;
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName();
    QMutexLocker lock(&mutex);
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    const bool outlined = !raw.fontTable("glyf").isEmpty() || !raw.fontTable("CFF ").isEmpty() ||
                          !raw.fontTable("CFF2").isEmpty();
    known.insert(key, outlined);
    return outlined;
}

// A visible character that Qt sets in a face without outlines (its own or a fallback).
bool lacksOutline(const QFont& font, const Cluster& cluster)
{
    if (!visibleCharacter(cluster.text))
        return false;
    QTextLayout layout(cluster.text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return std::any_of(runs.begin(), runs.end(), [](const QGlyphRun& run) { return !outlinedFace(run.rawFont()); });
}

// A hollow box as wide as the character's advance (at least half the font's height), standing on
// the baseline.
QPainterPath hollowBox(QPointF origin, const QFontMetricsF& metrics, double advance)
{
    const double height = metrics.ascent() * 0.8;
    const double width = std::max(advance * 0.8, metrics.height() * 0.5);
    const double line = std::max(1.0, metrics.height() / 12.0);
    const QRectF box(origin.x() + (std::max(advance, width) - width) / 2, origin.y() - height, width, height);
    QPainterPath path;
    path.addRect(QRectF(box.left(), box.top(), box.width(), line));
    path.addRect(QRectF(box.left(), box.bottom() - line, box.width(), line));
    path.addRect(QRectF(box.left(), box.top(), line, box.height()));
    path.addRect(QRectF(box.right() - line, box.top(), line, box.height()));
    return path;
}

}  // namespace

QStringList OutlineStandIn::faces()
{
    return {QStringLiteral("Symbola"), QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol"),
            QStringLiteral("Segoe UI Emoji")};
}

bool OutlineStandIn::hasOutlines(const QFont& font, const QString& text)
{
    for (const Cluster& cluster : clusters(text)) {
        if (lacksOutline(font, cluster))
            return false;
    }
    return true;
}

std::optional<QFont> OutlineStandIn::standInFor(const QFont& font, const QString& character, const QStringList& standInFaces)
{
    // The emoji presentation selector asks for a colour picture; the stand-in draws the plain glyph.
    QString plain = character;
    plain.remove(QChar(0xFE0F));
    for (const QString& face : standInFaces) {
        QFont candidate = font;
        candidate.setFamilies({face});
        candidate.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
        if (QFontInfo(candidate).family().compare(face, Qt::CaseInsensitive) == 0) {
            const QFontMetricsF metrics(candidate);
            bool all = true;
            for (const char32_t c : plain.toUcs4())
                all = all && (!visibleCharacter(QString::fromUcs4(&c, 1)) || metrics.inFontUcs4(c));
            if (all && !lacksOutline(candidate, {0, plain}) && !outlineOf(candidate, plain).isEmpty())
                return candidate;
        }
    }
    return std::nullopt;
}

QPainterPath OutlineStandIn::textPath(const QPointF& origin, const QFont& font, const QString& text,
                                      const QStringList& standInFaces)
{
    const std::vector<Cluster> parts = clusters(text);
    const bool missing =
        std::any_of(parts.begin(), parts.end(), [&font](const Cluster& cluster) { return lacksOutline(font, cluster); });
    if (!missing)
        return outlineOf(font, text, origin);
    // Character by character, each where Qt places it in the whole text.
    const QFontMetricsF metrics(font);
    QPainterPath path;
    for (const Cluster& cluster : parts) {
        const QPointF at = origin + QPointF(metrics.horizontalAdvance(text.left(cluster.start)), 0);
        if (!lacksOutline(font, cluster)) {
            path.addPath(outlineOf(font, cluster.text, at));
            continue;
        }
        if (const auto standIn = standInFor(font, cluster.text, standInFaces))
            path.addPath(outlineOf(*standIn, QString(cluster.text).remove(QChar(0xFE0F)), at));
        else
            path.addPath(hollowBox(at, metrics, metrics.horizontalAdvance(cluster.text)));
    }
    return path;
}

int OutlineStandIn::standInDocument(QTextDocument& document, const QStringList& standInFaces)
{
    struct Change {
        int position;
        int length;
        QTextCharFormat format;
        bool replace;
    };
    std::vector<Change> changes;
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject)
                continue;
            // Letters, digits and punctuation of the alphabets are in every outline face the
            // document's fonts fall back to; only symbols and emoji are looked at.
            const QString text = fragment.text();
            if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x2000; }))
                continue;
            const QFont font = format.font().resolve(base);
            for (const Cluster& cluster : clusters(text)) {
                if (!lacksOutline(font, cluster))
                    continue;
                const int position = fragment.position() + static_cast<int>(cluster.start);
                const int length = static_cast<int>(cluster.text.size());
                QTextCharFormat standIn;
                if (const auto face = standInFor(font, cluster.text, standInFaces)) {
                    standIn.setFontFamilies(face->families());
                    changes.push_back({position, length, standIn, false});
                } else if (const auto box = standInFor(font, QStringLiteral("\u25A1"), standInFaces)) {
                    standIn = format;
                    standIn.setFontFamilies(box->families());
                    changes.push_back({position, length, standIn, true});
                }
            }
        }
    }
    // Back to front, so that the positions still ahead stay where they were.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        QTextCursor cursor(&document);
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        if (it->replace)
            cursor.insertText(QStringLiteral("\u25A1"), it->format);
        else
            cursor.mergeCharFormat(it->format);
    }
    return static_cast<int>(changes.size());
}

}  // namespace numiva
