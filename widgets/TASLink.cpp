#include "widgets/TASLink.h"

#include "dialogs/DesktopOpener.h"
#include "widgets/TextDraw.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFont>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QShortcutEvent>
#include <QFileInfo>
#include <QUrl>

namespace numiva {

QColor TColor::toRgb(const QPalette& palette) const
{
    if (!isSystem())
        return QColor(int(m_value & 0xFF), int(m_value >> 8 & 0xFF), int(m_value >> 16 & 0xFF));
    switch (m_value & 0xFF) {
    case 5:
        return palette.color(QPalette::Active, QPalette::Base);
    case 8:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case 13:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 14:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 15:
        return palette.color(QPalette::Active, QPalette::Button);
    case 17:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 20:
        return palette.color(QPalette::Active, QPalette::Light);
    case 26:
        return palette.color(QPalette::Active, QPalette::Link);
    default:
        return QColor(Qt::black);
    }
}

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
    // The text is kept as it is: no guessing of a scheme, no trimming. What reaches the desktop is
    // always a URL with a scheme: a text without one ("-h", "notes.txt") names a file and goes as
    // the file URL of its absolute path, so the desktop's opener can never read it as an option.
    QUrl target(url, QUrl::TolerantMode);
    if (target.isValid() && target.isRelative())
        target = QUrl::fromLocalFile(QFileInfo(url).absoluteFilePath());
    if (!target.isValid() || target.isRelative())
        return false;  // nothing that could be handed over safely
    return DesktopOpener::open(target);
}

int DrawShadowText(QPainter* painter, const QFont& font, const QString& text, QRect& rect, unsigned flags,
                   int shadowSize, const QColor& shadowColor, const QColor& textColor, TShadowPosition position)
{
    const int d = shadowSize;
    QRect t = rect;  // the text
    QRect s = rect;  // its shadow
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
    return height > 0 ? height + d : height;
}


TASLink::TASLink(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(65, 17);
    setFocusPolicy(Qt::NoFocus);
    m_savedFontColor = m_fontColor;
    setTransparent(true);
    setCursor(Qt::PointingHandCursor);

    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

TASLink::~TASLink()
{
    disconnect(m_focusControlWatch);
}

void TASLink::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    updateAccelerator();
    update();
    UpdateAutoSize();
}

void TASLink::setAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TASLink::setAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    UpdateAutoSize();
}

void TASLink::setFocusControl(QWidget* control)
{
    disconnect(m_focusControlWatch);
    m_focusControl = control;
    if (control)
        m_focusControlWatch = connect(control, &QObject::destroyed, this, [this] { setFocusControl(nullptr); });
    updateAccelerator();
    if (m_showFocus)
        update();
}

void TASLink::setTextLayout(TTextLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
}

void TASLink::setShadowColor(TColor color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    update();
}

void TASLink::setShadowSize(quint8 size)
{
    if (size == m_shadowSize)
        return;
    m_shadowSize = size;
    UpdateAutoSize();
    update();
}

void TASLink::setShadowPos(TShadowPosition position)
{
    if (position == m_shadowPos)
        return;
    m_shadowPos = position;
    update();
}

void TASLink::setShowAccelChar(bool show)
{
    if (show == m_showAccelChar)
        return;
    m_showAccelChar = show;
    updateAccelerator();
    update();
}

void TASLink::setShowFocus(bool show)
{
    if (show == m_showFocus)
        return;
    m_showFocus = show;
    update();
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
}

void TASLink::setWordWrap(bool wrap)
{
    if (wrap == m_wordWrap)
        return;
    m_wordWrap = wrap;
    UpdateAutoSize();
    update();
}

TColor TASLink::color() const
{
    return m_parentColor ? TColor::fromQColor(palette().color(QPalette::Active, QPalette::Window)) : m_color;
}

void TASLink::setColor(TColor color)
{
    if (!m_parentColor && color == m_color)
        return;
    m_color = color;
    m_parentColor = false;
    update();
}

void TASLink::setParentColor(bool parentColor)
{
    if (parentColor == m_parentColor)
        return;
    m_parentColor = parentColor;
    update();
}

bool TASLink::parentFont() const
{
    return !testAttribute(Qt::WA_SetFont);
}

void TASLink::setParentFont(bool on)
{
    if (on == parentFont())
        return;
    m_pinningFont = true;
    if (on) {
        setFont(QFont());  // follow the parent again, its colour included
        m_fontColor = numiva::clWindowText;
    } else {
        QFont pinned = font();
        pinned.setResolveMask(QFont::AllPropertiesResolved);
        setFont(pinned);
    }
    m_pinningFont = false;
    if (on)
        fontChanged();
}

void TASLink::setFontColor(TColor color)
{
    if (color == m_fontColor)
        return;
    m_fontColor = color;
    if (parentFont()) {
        m_pinningFont = true;
        QFont pinned = font();
        pinned.setResolveMask(QFont::AllPropertiesResolved);
        setFont(pinned);
        m_pinningFont = false;
    }
    fontChanged();
}

void TASLink::Click()
{
    const QPointer<TASLink> self(this);
    emit clicked();
    if (!self)
        return;  // the handler destroyed the link
    OpenLink();
    update();
}

bool TASLink::OpenLink()
{
    const QString text = m_caption;
    if (text.isEmpty() || !m_urlEnabled)
        return false;
    // The prefix goes in front whatever the caption begins with; accelerator markers stay.
    const QString url = m_urlTypeAdd ? numiva::urlPrefix(m_urlType) + text : text;
    return numiva::ShellOpenFile(url);
}

void TASLink::UpdateAutoSize()
{
    if (!m_autoSize)
        return;
    // Measured with 1-pixel margins at the left and the right; with word wrap the lines break at
    // the current width less those margins.
    QRect r(1, 0, width() - 2, height());
    unsigned flags = dt::ExpandTabs | dt::CalcRect;
    if (m_wordWrap)
        flags |= dt::WordBreak;
    DrawCaptionText(nullptr, r, flags);
    const int newWidth = r.x() + r.width() + 1;  // the right edge, widened by the right margin
    const int newHeight = r.y() + r.height();
    int newLeft = x();
    if (m_alignment == TAlignment::taRightJustify)
        newLeft = x() + width() - newWidth;  // the right edge stays where it was
    setGeometry(newLeft, y(), newWidth, newHeight);
}

void TASLink::DrawCaptionText(QPainter* painter, QRect& rect, unsigned flags)
{
    QString text = m_caption;
    // An empty caption (or a lone marker) is measured as one blank, so that it is one line high.
    if ((flags & dt::CalcRect) && (text.isEmpty() || (m_showAccelChar && text == QLatin1String("&"))))
        text += QLatin1Char(' ');
    if (!m_showAccelChar)
        flags |= dt::NoPrefix;

    const QPalette& pal = palette();
    TShadowPosition position = m_shadowPos;
    int size = m_shadowSize;
    QColor shadowColor = m_shadowColor.toRgb(pal);
    QColor textColor = m_fontColor.toRgb(pal);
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
    if (!transparent()) {
        const QColor back =
            m_parentColor ? palette().color(QPalette::Active, QPalette::Window) : m_color.toRgb(palette());
        painter.fillRect(rect(), back);
    }

    QRect r(1, 0, width() - 2, height());
    unsigned flags = dt::ExpandTabs;
    if (m_wordWrap)
        flags |= dt::WordBreak;
    switch (m_alignment) {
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

    if (m_layout != TTextLayout::tlTop) {
        DrawCaptionText(nullptr, r, flags | dt::CalcRect);
        const int bottom = r.y() + r.height();
        // Centred and bottom text uses the full width, without the side margins.
        r = QRect(0, r.y(), width(), r.height());
        const int dy = m_layout == TTextLayout::tlBottom ? height() - bottom : (height() - bottom) / 2;
        r.translate(0, dy);
    }
    DrawCaptionText(&painter, r, flags);
}

void TASLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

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
        if (!m_pinningFont)
            fontChanged();
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
}

void TASLink::enterEvent(QEnterEvent* event)
{
    m_savedFontColor = m_fontColor;
    setFontColor(m_linkColor);
    update();
    QWidget::enterEvent(event);
}

void TASLink::leaveEvent(QEvent* event)
{
    setFontColor(m_savedFontColor);
    update();
    QWidget::leaveEvent(event);
}

void TASLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TASLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            Click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TASLink::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit doubleClicked();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

bool TASLink::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (m_acceleratorId != 0 && shortcut->shortcutId() == m_acceleratorId) {
            // The accelerator only passes the focus on; it never opens the link.
            QWidget* target = m_focusControl.data();
            if (target && isEnabled() && m_showAccelChar && target->isVisible() && target->isEnabled())
                target->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return QWidget::event(event);
}

void TASLink::updateAccelerator()
{
    // Alt + the accelerator character, grabbed only while it can do something.
    if (m_acceleratorId != 0) {
        releaseShortcut(m_acceleratorId);
        m_acceleratorId = 0;
    }
    if (!m_showAccelChar || !m_focusControl)
        return;
    const QChar accel = numiva::accelCharOf(m_caption);
    if (accel.isNull() || accel.isSpace() || accel.isSurrogate())
        return;
    const auto key = Qt::Key(accel.toUpper().unicode());
    m_acceleratorId = grabShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, key)), Qt::WindowShortcut);
}

void TASLink::focusChanged(QWidget* now)
{
    const bool focused = m_focusControl && m_focusControl.data() == now;
    if (focused != m_focusControlFocused) {
        m_focusControlFocused = focused;
        if (m_showFocus)
            update();  // no focus mark is drawn; the link only repaints
    }
}

}  // namespace numiva
