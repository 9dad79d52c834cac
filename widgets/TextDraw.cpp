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
            range.length = shown.text.at(pos).isHighSurrogate() ? 2 : 1;
            range.format.setFontUnderline(true);
            formats.append(range);
        }
        layout.setFormats(formats);
    }

    const qreal lineWidth = wordBreak ? qreal(std::max(rect.width(), 0)) : qreal(1 << 24);
    QList<int> widths;
    int textWidth = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        const int w = qCeil(line.naturalTextWidth());
        widths.append(w);
        textWidth = std::max(textWidth, w);
    }
    layout.endLayout();

    const int textHeight = int(widths.size()) * lineHeight;
    if (measuring) {
        rect.setSize(QSize(textWidth, textHeight));
        return textHeight;
    }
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
    painter->setClipRect(rect, Qt::IntersectClip);
    layout.draw(painter, rect.topLeft());
    painter->restore();
    return textHeight;
}

QChar accelCharOf(const QString& caption)
{
    QChar accel;
    const qsizetype n = caption.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            accel = caption.at(i + 1);
        ++i;  // the marked character, or the second ampersand of "&&"
    }
    return accel;
}

}  // namespace numiva
