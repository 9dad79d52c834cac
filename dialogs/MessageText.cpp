/*
 * A read-only, frameless text edit takes the place of QMessageBox's label. install swaps it into
 * the box's grid, and heightForWidth and sizeHint let the layout size it so the text wraps at up
 * to kPreferredWidth pixels and its whole height shows without scroll bars.
 */
#include "dialogs/MessageText.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <memory>

namespace numiva {

MessageText::MessageText(const QString& text, QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("messageText"));
    setAccessibleName(QStringLiteral("Текст сообщения"));
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::ClickFocus);  // Tab keeps going between the buttons
    setLineWrapMode(QTextEdit::WidgetWidth);
    // This mode is what lets a path longer than a line break inside the word.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // With no margin, the text starts where the label's text would.
    document()->setDocumentMargin(0);
    // It looks like the label it stands for: the box's own background.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    QPalette look = palette();
    look.setColor(QPalette::Base, Qt::transparent);
    setPalette(look);
    setPlainText(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the layout to ask heightForWidth once it has settled the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int MessageText::heightForWidth(int width) const
{
    // Lays out a copy at the given width, so the shown document is untouched, and copies the wrap
    // option across explicitly. A width of zero or less is still laid out at one pixel.
    const std::unique_ptr<QTextDocument> laidOut(document()->clone());
    laidOut->setDefaultTextOption(document()->defaultTextOption());
    laidOut->setTextWidth(std::max(1, width - 2 * frameWidth()));
    return int(std::ceil(laidOut->size().height())) + 2 * frameWidth();
}

QSize MessageText::sizeHint() const
{
    const std::unique_ptr<QTextDocument> unwrapped(document()->clone());
    unwrapped->setTextWidth(-1);
    // The unwrapped width is rounded up, plus one pixel and the frame. A short message keeps that
    // width; a longer one is held to 480 and wraps.
    const int natural = int(std::ceil(unwrapped->idealWidth())) + 1 + 2 * frameWidth();
    const int width = std::min(natural, kPreferredWidth);
    return {width, heightForWidth(width)};
}

QSize MessageText::minimumSizeHint() const
{
    // The box makes itself as wide as its parts' minimum: the text's own width, up to the wrap.
    return sizeHint();
}

MessageText* MessageText::install(QMessageBox* box)
{
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    // When Qt's label or grid is not found, the box keeps its label and the caller gets nullptr.
    if (!label || !grid)
        return nullptr;
    auto* text = new MessageText(label->text(), box);
    // replaceWidget hands back the label's layout item, which the layout no longer owns. The label
    // itself stays a child of the box.
    if (QLayoutItem* old = grid->replaceWidget(label, text))
        delete old;
    label->hide();
    return text;
}

}  // namespace numiva
