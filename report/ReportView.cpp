/*
 * Keeps, for the report pane, a spoken form of its document and a map between document positions
 * and offsets in that text. refresh() rebuilds the text, the parts (headings and pictures with a
 * text) and the runs whenever the change counter has moved since the last rebuild; every reader
 * calls it first. Runs go in document order with rising positions and rising offsets, which the
 * binary searches of the two mapping methods need.
 */
#include "report/ReportView.h"

#include "report/ReportViewAccessible.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace numiva {

ReportView::ReportView(QWidget* parent) : QTextEdit(parent)
{
    ReportViewAccessible::install();
    // Any change of text or contents raises the counter, so the next reader rebuilds.
    const auto changed = [this] { ++generation_; };
    connect(this, &QTextEdit::textChanged, this, changed);
    connect(document(), &QTextDocument::contentsChange, this, changed);
}

void ReportView::refresh() const
{
    if (refreshed_ == generation_)
        return;
    refreshed_ = generation_;
    spoken_.clear();
    parts_.clear();
    runs_.clear();
    const QTextDocument* doc = document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) {
            const QString heading = block.text();
            parts_.append({Part::Kind::Heading, heading, heading, block.position()});
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            const QTextCharFormat format = fragment.charFormat();
            const QString alt = format.stringProperty(QTextFormat::ImageAltText);
            if (alt.isEmpty()) {
                // Plain text maps one to one: a run as long in the document as in the spoken text.
                runs_.append({fragment.position(), int(text.size()), int(spoken_.size()), int(text.size())});
                spoken_ += text;
                continue;
            }
            // Each picture character of the fragment says the picture's text.
            const QString title = format.stringProperty(QTextFormat::ImageTitle);
            // With title T and text "a\nb", the picture says "T:\na\nb": six spoken characters for
            // one in the document.
            const QString said = title.isEmpty() ? alt : title + QStringLiteral(":\n") + alt;
            for (qsizetype i = 0; i < text.size(); ++i) {
                const int position = fragment.position() + int(i);
                if (text.at(i) != QChar::ObjectReplacementCharacter) {
                    runs_.append({position, 1, int(spoken_.size()), 1});
                    spoken_ += text.at(i);
                    continue;
                }
                parts_.append({Part::Kind::Picture, title, alt, position});
                runs_.append({position, 1, int(spoken_.size()), int(said.size())});
                spoken_ += said;
            }
        }
        if (block.next().isValid()) {
            // The separator between blocks is spoken as one line break; the last block gets none,
            // and no run covers its separator.
            runs_.append({block.position() + block.length() - 1, 1, int(spoken_.size()), 1});
            spoken_ += u'\n';
        }
    }
}

QString ReportView::spokenText() const
{
    refresh();
    return spoken_;
}

QList<ReportView::Part> ReportView::spokenParts() const
{
    refresh();
    return parts_;
}

int ReportView::spokenOffset(int position) const
{
    refresh();
    const auto it = std::upper_bound(runs_.cbegin(), runs_.cend(), position,
                                     [](int p, const Run& run) { return p < run.position; });
    if (it == runs_.cbegin())
        return 0;
    const Run& run = *(it - 1);
    // Past the run's end, such as the last block's separator: the end of that run's spoken text.
    if (position >= run.position + run.length)
        return run.offset + run.spokenLength;
    // A one-to-one run maps linearly; a picture's run maps to the start of its text, so a picture
    // at 10 spoken from offset 20 gives 20.
    return run.spokenLength == run.length ? run.offset + (position - run.position) : run.offset;
}

int ReportView::documentPosition(int offset) const
{
    refresh();
    const auto it = std::upper_bound(runs_.cbegin(), runs_.cend(), offset,
                                     [](int o, const Run& run) { return o < run.offset; });
    if (it == runs_.cbegin())
        return 0;
    const Run& run = *(it - 1);
    if (offset >= run.offset + run.spokenLength)
        return run.position + run.length;
    // Any offset within a picture's text, say 23 in the example above, maps back to the picture's
    // position 10.
    return run.spokenLength == run.length ? run.position + (offset - run.offset) : run.position;
}

QRect ReportView::partRect(const Part& part) const
{
    const QTextBlock block = document()->findBlock(part.position);
    QRectF r = document()->documentLayout()->blockBoundingRect(block);
    // Layout coordinates are the document's; subtracting the scroll values gives viewport
    // coordinates for the whole block holding the part.
    r.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    return r.toAlignedRect();
}

}  // namespace numiva
