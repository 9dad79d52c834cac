/*
 * Turns a caption into the text as shown (accelerator markers resolved, line breaks unified), lays
 * it out with QTextLayout and then either measures it into the rectangle or draws its lines
 * aligned and clipped. The shadow variant runs that drawing twice, once on a shifted rectangle for
 * the shadow and once for the text, and returns the union of both rectangles. The accelerator
 * lookup scans the caption on its own, without laying it out.
 */
#include "widgets/TextDraw.h"

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace numiva {

namespace {

// The text as it is shown: accelerator markers resolved and every line break turned into a line
// separator, with the positions of the characters to underline.
struct ShownText {
    QString text;
    QList<int> underlined;
};

// For example "&Save" gives "Save" with position 0 underlined, and "A&&B" gives "A&B" with nothing
// underlined.
ShownText prepare(const QString& source, bool prefixes)
{
    ShownText shown;
    shown.text.reserve(source.size());
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        if (prefixes && c == QLatin1Char('&')) {
            if (i + 1 >= n)
                break;  // a trailing marker marks nothing and is not shown
            if (source.at(i + 1) == QLatin1Char('&')) {
                shown.text += QLatin1Char('&');
                ++i;
                continue;
            }
            const QChar next = source.at(i + 1);
            if (next != QLatin1Char('\r') && next != QLatin1Char('\n'))
                shown.underlined.append(int(shown.text.size()));
            continue;  // the marked character follows in the next round
        }
        if (c == QLatin1Char('\r')) {
            // CR LF counts as one line break, not two.
            if (i + 1 < n && source.at(i + 1) == QLatin1Char('\n'))
                ++i;
            shown.text += QChar(QChar::LineSeparator);
        } else if (c == QLatin1Char('\n')) {
            shown.text += QChar(QChar::LineSeparator);
        } else {
            shown.text += c;
        }
    }
    return shown;
}

}  // namespace

int drawLabelText(QPainter* painter, const QFont& font, const QString& text, QRect& rect, unsigned flags)
{
    const bool measuring = (flags & dt::CalcRect) != 0;
    const bool wordBreak = (flags & dt::WordBreak) != 0;
    const ShownText shown = prepare(text, (flags & dt::NoPrefix) == 0);

    if (shown.text.isEmpty()) {
        if (measuring)
            rect.setSize(QSize(0, 0));
        return 0;
    }

    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();

    QTextLayout layout(shown.text, font);
    QTextOption option;
    option.setWrapMode(wordBreak ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTabStopDistance(8.0 * metrics.averageCharWidth());
    if (!wordBreak)
        option.setFlags(QTextOption::IncludeTrailingSpaces);  // a lone blank still has its width
    layout.setTextOption(option);

    if (!shown.underlined.isEmpty()) {
        QList<QTextLayout::FormatRange> formats;
        for (const int pos : shown.underlined) {
            QTextLayout::FormatRange range;
            range.start = pos;
            // A surrogate pair needs both units in the range, or only half of the character would
            // be underlined.
            range.length = shown.text.at(pos).isHighSurrogate() ? 2 : 1;
            range.format.setFontUnderline(true);
            formats.append(range);
        }
        layout.setFormats(formats);
    }

    // Without word break the width is large enough that lines end only at the line separators made
    // by prepare.
    const qreal lineWidth = wordBreak ? qreal(std::max(rect.width(), 0)) : qreal(1 << 24);
    QList<int> widths;
    int textWidth = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        // Rounding up keeps a fractional glyph extent inside the measured width.
        const int w = qCeil(line.naturalTextWidth());
        widths.append(w);
        textWidth = std::max(textWidth, w);
    }
    layout.endLayout();

    // The height is the line count times the font's line height, and lines are placed with the
    // same step below, so the measured and the drawn height agree.
    const int textHeight = int(widths.size()) * lineHeight;
    if (measuring) {
        rect.setSize(QSize(textWidth, textHeight));
        return textHeight;
    }
    // With no painter and no CalcRect, only the height is returned.
    if (!painter)
        return textHeight;

    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        int x = 0;
        if (flags & dt::Center)
            x = (rect.width() - widths.at(i)) / 2;
        else if (flags & dt::Right)
            x = rect.width() - widths.at(i);
        line.setPosition(QPointF(x, i * lineHeight));
    }
    painter->save();
    // Intersecting keeps any clip the caller already set; restore() puts the old clip back.
    painter->setClipRect(rect, Qt::IntersectClip);
    layout.draw(painter, rect.topLeft());
    painter->restore();
    return textHeight;
}

QChar accelCharOf(const QString& caption)
{
    QChar accel;
    const qsizetype n = caption.size();
    // The bound i + 1 < n skips a trailing "&". "&File &&Edit" gives 'F', and "&a&b" gives 'b'.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            accel = caption.at(i + 1);
        ++i;  // the marked character, or the second ampersand of "&&"
    }
    return accel;
}

int DrawShadowText(QPainter* painter, const QFont& font, const QString& text, QRect& rect, unsigned flags,
                   int shadowSize, const QColor& shadowColor, const QColor& textColor, TShadowPosition position)
{
    const int d = shadowSize;
    QRect t = rect;  // the text
    QRect s = rect;  // its shadow
    // The rectangle that stays at rect is the one on the named side. With spLeftTop and d = 2, the
    // text moves 2 right and 2 down, so the shadow shows at its left top.
    switch (position) {
    case TShadowPosition::spLeftTop:
        t.translate(d, d);
        break;
    case TShadowPosition::spLeftBottom:
        t.translate(d, 0);
        s.translate(0, d);
        break;
    case TShadowPosition::spRightBottom:
        s.translate(d, d);
        break;
    case TShadowPosition::spRightTop:
        t.translate(0, d);
        s.translate(d, 0);
        break;
    }

    if (painter)
        painter->setPen(shadowColor);
    // With CalcRect both passes resize s and t in place, which is what the union below is built
    // from.
    const int height = drawLabelText(painter, font, text, s, flags);
    if (painter)
        painter->setPen(textColor);
    drawLabelText(painter, font, text, t, flags);  // the text last, over its shadow

    // Union of the two rectangles; an empty one does not count.
    const bool tEmpty = t.width() <= 0 || t.height() <= 0;
    const bool sEmpty = s.width() <= 0 || s.height() <= 0;
    if (tEmpty && sEmpty) {
        rect = QRect();
    } else if (tEmpty) {
        rect = s;
    } else if (sEmpty) {
        rect = t;
    } else {
        const int left = std::min(t.x(), s.x());
        const int top = std::min(t.y(), s.y());
        const int right = std::max(t.x() + t.width(), s.x() + s.width());
        const int bottom = std::max(t.y() + t.height(), s.y() + s.height());
        rect = QRect(left, top, right - left, bottom - top);
    }
    // A text height of 13 with d = 2 returns 15, while an empty text stays 0.
    return height > 0 ? height + d : height;
}

}  // namespace numiva
