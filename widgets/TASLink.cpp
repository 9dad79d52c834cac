/*
 * Shows a caption that works as a link. A left press released over it, or Enter or Space while it
 * has the focus, emits clicked and then opens the caption through the desktop, with a scheme
 * prefix in front when urlTypeAdd_ is on. While the pointer is over the link the font colour
 * becomes the link colour, and it is put back on leave. An Alt accelerator taken from the caption
 * moves the focus to the focus control. pinningFont_ marks the link's own setFont calls so that
 * changeEvent skips them, and parentFont_ holds the last reported parent-font state.
 */
#include "widgets/TASLink.h"

#include "dialogs/DesktopOpener.h"
#include "widgets/TASLinkAccessible.h"
#include "widgets/TextDraw.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QShortcutEvent>

namespace numiva {

// The scheme text that goes in front of the caption when urlTypeAdd_ is set. A value outside the
// switch gives an empty prefix.
QString urlPrefix(TURLType type)
{
    switch (type) {
    case TURLType::utFile:
        return QStringLiteral("file://");
    case TURLType::utFtp:
        return QStringLiteral("ftp://");
    case TURLType::utGopher:
        return QStringLiteral("gopher://");
    case TURLType::utHttp:
        return QStringLiteral("http://");
    case TURLType::utHttps:
        return QStringLiteral("https://");
    case TURLType::utMailto:
        return QStringLiteral("mailto:");
    case TURLType::utNews:
        return QStringLiteral("news:");
    case TURLType::utTelnet:
        return QStringLiteral("telnet:");
    case TURLType::utWais:
        return QStringLiteral("wais:");
    }
    return QString();
}

bool ShellOpenFile(const QString& url)
{
    // Passes the address to DesktopOpener and returns its answer.
    return DesktopOpener::openAddress(url);
}


TASLink::TASLink(QWidget* parent) : QWidget(parent)
{
    // Starting opaque keeps the setTransparent(true) below from being skipped as unchanged. The
    // link ends up transparent.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(65, 17);
    setFocusPolicy(Qt::NoFocus);
    // Lets a leave that comes before any enter restore the starting colour.
    savedFontColor_ = fontColor_;
    setTransparent(true);
    setCursor(Qt::PointingHandCursor);
    TASLinkAccessible::install();
}

TASLink::~TASLink()
{
    disconnect(focusControlWatch_);
    if (focusControl_)
        focusControl_->removeEventFilter(this);
}

void TASLink::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    // The accelerator character comes from the caption, so the grabbed shortcut is renewed.
    updateAccelerator();
    update();
    // With auto size on, the widget is refitted to the new caption.
    UpdateAutoSize();
    emit captionChanged(caption_);
}

void TASLink::setAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    update();
    emit alignmentChanged(alignment_);
}

void TASLink::setAutoSize(bool autoSize)
{
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    UpdateAutoSize();
    emit autoSizeChanged(autoSize_);
}

void TASLink::setFocusControl(QWidget* control)
{
    // Stored again even when it is the same control (the design's rule for this property).
    const bool changed = control != focusControl_.data();
    // The old watch and filter are dropped before the new control is taken, so at most one control
    // is watched.
    disconnect(focusControlWatch_);
    if (focusControl_)
        focusControl_->removeEventFilter(this);
    focusControl_ = control;
    // Seeded from the control's current focus, so that later FocusIn and FocusOut events are
    // compared with the real state.
    focusControlFocused_ = control && control->hasFocus();
    if (control) {
        // When the control is destroyed it is dropped, which also releases the accelerator.
        focusControlWatch_ = connect(control, &QObject::destroyed, this, [this] { setFocusControl(nullptr); });
        control->installEventFilter(this);
    }
    updateAccelerator();
    if (showFocus_)
        update();
    if (changed)
        emit focusControlChanged(control);
}

void TASLink::setTextLayout(TTextLayout layout)
{
    if (layout == layout_)
        return;
    layout_ = layout;
    update();
    emit layoutChanged(layout_);
}

void TASLink::setShadowColor(TColor color)
{
    if (color == shadowColor_)
        return;
    shadowColor_ = color;
    update();
    emit shadowColorChanged(shadowColor_);
}

void TASLink::setShadowSize(quint8 size)
{
    if (size == shadowSize_)
        return;
    shadowSize_ = size;
    // The shadow size goes into DrawCaptionText's measuring call, so auto size refits.
    UpdateAutoSize();
    update();
    emit shadowSizeChanged(shadowSize_);
}

void TASLink::setShadowPos(TShadowPosition position)
{
    if (position == shadowPos_)
        return;
    shadowPos_ = position;
    update();
    emit shadowPosChanged(shadowPos_);
}

void TASLink::setShowAccelChar(bool show)
{
    if (show == showAccelChar_)
        return;
    showAccelChar_ = show;
    updateAccelerator();
    update();
    emit showAccelCharChanged(showAccelChar_);
}

void TASLink::setShowFocus(bool show)
{
    if (show == showFocus_)
        return;
    showFocus_ = show;
    update();
    emit showFocusChanged(showFocus_);
}

bool TASLink::transparent() const
{
    // A transparent link is one that is not opaque: the parent paints beneath it.
    return !testAttribute(Qt::WA_OpaquePaintEvent);
}

void TASLink::setTransparent(bool on)
{
    if (on == transparent())
        return;
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    update();
    emit transparentChanged(on);
}

void TASLink::setWordWrap(bool wrap)
{
    if (wrap == wordWrap_)
        return;
    wordWrap_ = wrap;
    UpdateAutoSize();
    update();
    emit wordWrapChanged(wordWrap_);
}

void TASLink::setLinkColor(TColor color)
{
    if (color == linkColor_)
        return;
    linkColor_ = color;
    // No repaint here: the link colour shows only while the pointer is over the link, and the URL
    // settings matter only on a click.
    emit linkColorChanged(linkColor_);
}

void TASLink::setUrlEnabled(bool enabled)
{
    if (enabled == urlEnabled_)
        return;
    urlEnabled_ = enabled;
    emit urlEnabledChanged(urlEnabled_);
}

void TASLink::setUrlTypeAdd(bool add)
{
    if (add == urlTypeAdd_)
        return;
    urlTypeAdd_ = add;
    emit urlTypeAddChanged(urlTypeAdd_);
}

void TASLink::setUrlType(TURLType type)
{
    if (type == urlType_)
        return;
    urlType_ = type;
    emit urlTypeChanged(urlType_);
}

TColor TASLink::color() const
{
    // With parentColor_ set, the palette's window colour is reported instead of the stored
    // colour_.
    return parentColor_ ? TColor::fromQColor(palette().color(QPalette::Active, QPalette::Window)) : color_;
}

void TASLink::setColor(TColor color)
{
    // A colour equal to color_ still counts while the parent colour is in use, because storing it
    // turns parentColor_ off.
    if (!parentColor_ && color == color_)
        return;
    color_ = color;
    parentColor_ = false;
    update();
}

void TASLink::setParentColor(bool parentColor)
{
    if (parentColor == parentColor_)
        return;
    parentColor_ = parentColor;
    update();
}

bool TASLink::parentFont() const
{
    // The font follows the parent while no font has been set on the widget itself.
    return !testAttribute(Qt::WA_SetFont);
}

void TASLink::setParentFont(bool on)
{
    if (on == parentFont())
        return;
    // Marks the setFont calls below as the link's own, so changeEvent does not run fontChanged and
    // tellParentFont halfway through.
    pinningFont_ = true;
    const TColor oldColor = fontColor_;
    if (on) {
        setFont(QFont());  // follow the parent again, its colour included
        fontColor_ = numiva::clWindowText;
    } else {
        // A copy of the current font with every property marked as set, so the widget keeps it
        // when the parent's font changes.
        QFont pinned = font();
        pinned.setResolveMask(QFont::AllPropertiesResolved);
        setFont(pinned);
    }
    pinningFont_ = false;
    // Pinning keeps the same font properties, so only the switch back to the parent's font needs a
    // repaint and refit.
    if (on)
        fontChanged();
    tellParentFont();
    if (fontColor_ != oldColor)
        emit fontColorChanged(fontColor_);
}

void TASLink::setFontColor(TColor color)
{
    if (color == fontColor_)
        return;
    fontColor_ = color;
    // A colour of its own pins a font that was following the parent, so parentFont() turns false
    // here.
    if (parentFont()) {
        pinningFont_ = true;
        QFont pinned = font();
        pinned.setResolveMask(QFont::AllPropertiesResolved);
        setFont(pinned);
        pinningFont_ = false;
    }
    fontChanged();
    tellParentFont();
    emit fontColorChanged(fontColor_);
}

void TASLink::tellParentFont()
{
    const bool now = parentFont();
    // parentFont_ holds the last reported state, so parentFontChanged goes out once for each real
    // change.
    if (now == parentFont_)
        return;
    parentFont_ = now;
    emit parentFontChanged(now);
}

void TASLink::Click()
{
    const QPointer<TASLink> self(this);
    emit clicked();
    if (!self)
        return;  // the handler destroyed the link
    // The caption is opened after every click; OpenLink declines by itself when the caption is
    // empty or URLs are off.
    OpenLink();
    update();
}

bool TASLink::OpenLink()
{
    const QString text = caption_;
    if (text.isEmpty() || !urlEnabled_)
        return false;
    // The prefix goes in front whatever the caption begins with; accelerator markers stay.
    const QString url = urlTypeAdd_ ? numiva::urlPrefix(urlType_) + text : text;
    // With urlType_ utMailto and the add flag on, the caption "sales" is opened as "mailto:sales".
    return numiva::ShellOpenFile(url);
}

void TASLink::UpdateAutoSize()
{
    if (!autoSize_)
        return;
    // Measured with 1-pixel margins at the left and the right; with word wrap the lines break at
    // the current width less those margins.
    QRect r(1, 0, width() - 2, height());
    unsigned flags = dt::ExpandTabs | dt::CalcRect;
    if (wordWrap_)
        flags |= dt::WordBreak;
    DrawCaptionText(nullptr, r, flags);
    // The measured rectangle keeps its left at 1, so a caption 50 pixels wide gives 1 + 50 + 1 =
    // 52.
    const int newWidth = r.x() + r.width() + 1;  // the right edge, widened by the right margin
    // The height is the caption's measured height, since the rectangle starts at y 0.
    const int newHeight = r.y() + r.height();
    int newLeft = x();
    // At x 100 with width 65 and a new width of 52, a right-justified link moves its left edge to
    // 113.
    if (alignment_ == TAlignment::taRightJustify)
        newLeft = x() + width() - newWidth;  // the right edge stays where it was
    setGeometry(newLeft, y(), newWidth, newHeight);
}

void TASLink::DrawCaptionText(QPainter* painter, QRect& rect, unsigned flags)
{
    QString text = caption_;
    // An empty caption (or a lone marker) is measured as one blank, so that it is one line high.
    if ((flags & dt::CalcRect) && (text.isEmpty() || (showAccelChar_ && text == QLatin1String("&"))))
        text += QLatin1Char(' ');
    if (!showAccelChar_)
        flags |= dt::NoPrefix;

    const QPalette& pal = palette();
    TShadowPosition position = shadowPos_;
    int size = shadowSize_;
    QColor shadowColor = shadowColor_.toRgb(pal);
    QColor textColor = fontColor_.toRgb(pal);
    if (!isEnabled()) {
        // Engraved: grey text with a light shadow, at least one pixel below and to the right.
        if (size == 0) {
            position = TShadowPosition::spRightBottom;
            size = 1;
        }
        textColor = numiva::clGrayText.toRgb(pal);
        shadowColor = numiva::clBtnHighlight.toRgb(pal);
    }
    numiva::DrawShadowText(painter, font(), text, rect, flags, size, shadowColor, textColor, position);
}

void TASLink::Paint(QPainter& painter)
{
    // Only an opaque link paints its background; a transparent one leaves the parent's painting
    // showing.
    if (!transparent()) {
        const QColor back =
            parentColor_ ? palette().color(QPalette::Active, QPalette::Window) : color_.toRgb(palette());
        painter.fillRect(rect(), back);
    }

    QRect r(1, 0, width() - 2, height());
    unsigned flags = dt::ExpandTabs;
    if (wordWrap_)
        flags |= dt::WordBreak;
    switch (alignment_) {
    case TAlignment::taLeftJustify:
        flags |= dt::Left;
        break;
    case TAlignment::taRightJustify:
        flags |= dt::Right;
        break;
    case TAlignment::taCenter:
        flags |= dt::Center;
        break;
    }

    if (layout_ != TTextLayout::tlTop) {
        // A first, measuring pass finds the caption's height before its place is chosen.
        DrawCaptionText(nullptr, r, flags | dt::CalcRect);
        const int bottom = r.y() + r.height();
        // Centred and bottom text uses the full width, without the side margins.
        r = QRect(0, r.y(), width(), r.height());
        // On a link 40 pixels high whose text ends at 16, the text moves down 24 for the bottom
        // layout and 12 when centred.
        const int dy = layout_ == TTextLayout::tlBottom ? height() - bottom : (height() - bottom) / 2;
        r.translate(0, dy);
    }
    DrawCaptionText(&painter, r, flags);

    // A link that takes the keyboard focus (the About box's) shows it with a dotted frame.
    if (hasFocus()) {
        QPen pen(fontColor_.toRgb(palette()), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TASLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

// Repaints and refits after any change of the font or its colour.
void TASLink::fontChanged()
{
    update();
    UpdateAutoSize();
}

void TASLink::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        // Only font changes from outside get here, such as a change of the parent's font or
        // setFont called by other code; the link's own pinning calls are skipped.
        if (!pinningFont_) {
            fontChanged();
            tellParentFont();  // a font set on the link pins it
        }
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        // Repaints so that the engraved disabled look and the palette colours take effect.
        update();
        break;
    default:
        break;
    }
}

void TASLink::enterEvent(QEnterEvent* event)
{
    // The colour in use is saved on each enter, so the leave can put it back.
    savedFontColor_ = fontColor_;
    setFontColor(linkColor_);
    update();
    QWidget::enterEvent(event);
}

void TASLink::leaveEvent(QEvent* event)
{
    setFontColor(savedFontColor_);
    update();
    QWidget::leaveEvent(event);
}

void TASLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Only the press is recorded; the click waits for the release.
        pressed_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TASLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        // A release outside the link cancels the press without a click.
        if (rect().contains(event->position().toPoint()))
            Click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TASLink::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click as this event, so pressed_ stays false and
    // the following release does not click again; only doubleClicked is emitted.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit doubleClicked();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TASLink::keyPressEvent(QKeyEvent* event)
{
    // With the keyboard focus, Enter and Space open the link as a click does.
    const int key = event->key();
    // KeypadModifier is masked off so the keypad's Enter counts, and auto repeat is ignored so
    // holding the key opens the link only once.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
        event->accept();
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TASLink::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Repaints so the dotted focus frame appears or goes.
    update();
}

void TASLink::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool TASLink::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        // acceleratorId_ is 0 while no shortcut is grabbed, so no shortcut event matches then.
        if (acceleratorId_ != 0 && shortcut->shortcutId() == acceleratorId_) {
            // The accelerator only passes the focus on; it never opens the link.
            QWidget* target = focusControl_.data();
            if (target && isEnabled() && showAccelChar_ && target->isVisible() && target->isEnabled())
                target->setFocus(Qt::ShortcutFocusReason);
            // The shortcut event is consumed even when the focus is not passed on.
            return true;
        }
    }
    return QWidget::event(event);
}

void TASLink::updateAccelerator()
{
    // Alt + the accelerator character, grabbed only while it can do something.
    if (acceleratorId_ != 0) {
        // Any old grab is released before a new one is taken, so the link holds at most one Alt
        // shortcut.
        releaseShortcut(acceleratorId_);
        acceleratorId_ = 0;
    }
    if (!showAccelChar_ || !focusControl_)
        return;
    const QChar accel = numiva::accelCharOf(caption_);
    if (accel.isNull() || accel.isSpace() || accel.isSurrogate())
        return;
    // Letters are upper-cased so the code matches Qt's key codes: 'a' becomes 0x41, the code of
    // Qt::Key_A.
    const auto key = Qt::Key(accel.toUpper().unicode());
    acceleratorId_ = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, key)), Qt::WindowShortcut);
}

bool TASLink::eventFilter(QObject* watched, QEvent* event)
{
    // A popup (a menu, a completer) takes the keyboard for a while without moving the focus.
    if (watched == focusControl_.data()
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        focusControlFocusChanged(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

void TASLink::focusControlFocusChanged(bool focused)
{
    // A repeated FocusIn or FocusOut that changes nothing is ignored.
    if (focused != focusControlFocused_) {
        focusControlFocused_ = focused;
        if (showFocus_)
            update();  // no focus mark is drawn; the link only repaints
    }
}

}  // namespace numiva
