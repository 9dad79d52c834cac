#pragma once
// TASLink: a text control that works as a hyperlink. It shows its caption the way a label does,
// optionally with a drop shadow; while the pointer is over it its text takes the link colour; a
// click hands the caption, with a scheme prefix in front, to the desktop. It paints on its
// parent's surface, never takes the keyboard focus, and passes the focus on to FocusControl when
// the accelerator of its caption (Alt + the character after "&") is pressed.
//
// Inherited behaviour maps onto the widget: Enabled/Visible are setEnabled/setVisible, Font is
// setFont (its colour is FontColor), Hint is the tool tip, Cursor the cursor (a pointing hand),
// OnClick/OnDblClick are clicked()/doubleClicked(), mouse events are the widget's own.

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QPainter;
class QPalette;

namespace numiva {

// The scheme put in front of the caption when the link is opened.
enum class TURLType { utFile, utFtp, utGopher, utHttp, utHttps, utMailto, utNews, utTelnet, utWais };

// Where the shadow lies relative to the text.
enum class TShadowPosition { spLeftTop, spLeftBottom, spRightBottom, spRightTop };

// The vertical placement of the text in the control.
enum class TTextLayout { tlTop, tlCenter, tlBottom };


// Horizontal placement of the text.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A colour as controls keep it: a fixed RGB value (stored 0x00BBGGRR) or one of the system's
// named colours (stored as 0xFF000000 plus its number), which is looked up in the widget's palette
// when drawn: Window = Base, WindowText = WindowText, GrayText = disabled WindowText,
// BtnHighlight = Light, HotLight = Link, BtnFace = Button, Highlight/HighlightText likewise.
class TColor {
public:
    constexpr TColor() = default;  // black
    static constexpr TColor fromRgb(int red, int green, int blue)
    {
        return TColor(quint32(blue & 0xFF) << 16 | quint32(green & 0xFF) << 8 | quint32(red & 0xFF));
    }
    static constexpr TColor fromSystem(int index) { return TColor(0xFF000000u | quint32(index & 0xFF)); }
    static TColor fromQColor(const QColor& color) { return fromRgb(color.red(), color.green(), color.blue()); }

    constexpr quint32 value() const { return m_value; }
    constexpr bool isSystem() const { return (m_value & 0xFF000000u) == 0xFF000000u; }

    // The RGB value to draw with.
    QColor toRgb(const QPalette& palette) const;

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    constexpr explicit TColor(quint32 value) : m_value(value) {}
    quint32 m_value = 0;
};

inline constexpr TColor clBlue = TColor::fromRgb(0, 0, 255);
inline constexpr TColor clWindow = TColor::fromSystem(5);
inline constexpr TColor clWindowText = TColor::fromSystem(8);
inline constexpr TColor clHighlight = TColor::fromSystem(13);
inline constexpr TColor clHighlightText = TColor::fromSystem(14);
inline constexpr TColor clBtnFace = TColor::fromSystem(15);
inline constexpr TColor clGrayText = TColor::fromSystem(17);
inline constexpr TColor clBtnHighlight = TColor::fromSystem(20);
inline constexpr TColor clHotLight = TColor::fromSystem(26);

// The scheme text of a link type ("mailto:", "http://" …).
QString urlPrefix(TURLType type);

// Hands a link text to the desktop (the mail program or the browser) without activating it; the
// text goes over whole, whatever its length. True when the desktop accepted it.
bool ShellOpenFile(const QString& url);

// Draws (or, with dt::CalcRect, measures) text with a shadow of shadowSize pixels at position:
// the shadow copy first in shadowColor, then the text in textColor over it. rect comes back as the
// union of the two rectangles. Returns the text's height plus shadowSize when that height is
// positive. painter may be null when measuring.
int DrawShadowText(QPainter* painter, const QFont& font, const QString& text, QRect& rect, unsigned flags,
                   int shadowSize, const QColor& shadowColor, const QColor& textColor, TShadowPosition position);


class TASLink : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(numiva::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QWidget* FocusControl READ FocusControl WRITE SetFocusControl)
    Q_PROPERTY(TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(numiva::TColor ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_PROPERTY(quint8 ShadowSize READ ShadowSize WRITE SetShadowSize)
    Q_PROPERTY(TShadowPosition ShadowPos READ ShadowPos WRITE SetShadowPos)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_PROPERTY(bool ShowFocus READ ShowFocus WRITE SetShowFocus)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(numiva::TColor LinkColor READ LinkColor WRITE SetLinkColor)
    Q_PROPERTY(bool URLEnabled READ URLEnabled WRITE SetURLEnabled)
    Q_PROPERTY(bool URLTypeAdd READ URLTypeAdd WRITE SetURLTypeAdd)
    Q_PROPERTY(TURLType URLType READ URLType WRITE SetURLType)
    Q_PROPERTY(numiva::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(numiva::TColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)

public:
    explicit TASLink(QWidget* parent = nullptr);
    ~TASLink() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);  // repaint, then re-fit

    numiva::TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(numiva::TAlignment alignment);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    QWidget* FocusControl() const { return m_focusControl.data(); }
    void SetFocusControl(QWidget* control);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout layout);
    numiva::TColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(numiva::TColor color);
    quint8 ShadowSize() const { return m_shadowSize; }
    void SetShadowSize(quint8 size);
    TShadowPosition ShadowPos() const { return m_shadowPos; }
    void SetShadowPos(TShadowPosition position);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool show);
    bool ShowFocus() const { return m_showFocus; }
    void SetShowFocus(bool show);
    bool Transparent() const;
    void SetTransparent(bool transparent);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wrap);
    numiva::TColor LinkColor() const { return m_linkColor; }
    void SetLinkColor(numiva::TColor color) { m_linkColor = color; }  // takes effect at the next entry
    bool URLEnabled() const { return m_urlEnabled; }
    void SetURLEnabled(bool enabled) { m_urlEnabled = enabled; }
    bool URLTypeAdd() const { return m_urlTypeAdd; }
    void SetURLTypeAdd(bool add) { m_urlTypeAdd = add; }
    TURLType URLType() const { return m_urlType; }
    void SetURLType(TURLType type) { m_urlType = type; }

    // Background colour of an opaque link; while ParentColor is on it is the parent's background.
    numiva::TColor Color() const;
    void SetColor(numiva::TColor color);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool parentColor);

    // The font's colour. Changing it is a font change: the link re-fits and stops following its
    // parent's font.
    numiva::TColor FontColor() const { return m_fontColor; }
    void SetFontColor(numiva::TColor color);
    bool ParentFont() const;
    void SetParentFont(bool parentFont);

    // Emits clicked(), opens the link (its result is ignored) and repaints. Run by a left click.
    virtual void Click();
    // Hands the prefixed caption to the desktop; false when the caption is empty, opening is
    // switched off or the desktop refused.
    bool OpenLink();
    // Fits the size to the text while AutoSize is on; a right-aligned link keeps its right edge.
    void UpdateAutoSize();

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

    void Paint(QPainter& painter);
    // Draws (painter set) or measures (dt::CalcRect, painter null) the caption in rect.
    void DrawCaptionText(QPainter* painter, QRect& rect, unsigned flags);

private:
    void fontChanged();
    void updateAccelerator();
    void focusChanged(QWidget* now);

    QString m_caption;
    numiva::TAlignment m_alignment = numiva::TAlignment::taLeftJustify;
    bool m_autoSize = true;
    QPointer<QWidget> m_focusControl;
    QMetaObject::Connection m_focusControlWatch;
    TTextLayout m_layout = TTextLayout::tlTop;
    numiva::TColor m_shadowColor = numiva::clBtnHighlight;
    quint8 m_shadowSize = 1;
    TShadowPosition m_shadowPos = TShadowPosition::spLeftTop;
    bool m_showAccelChar = true;
    bool m_showFocus = false;
    bool m_wordWrap = false;
    numiva::TColor m_linkColor = numiva::clBlue;
    bool m_urlEnabled = true;
    bool m_urlTypeAdd = true;
    TURLType m_urlType = TURLType::utMailto;
    numiva::TColor m_color = numiva::clWindow;
    bool m_parentColor = true;
    numiva::TColor m_fontColor = numiva::clWindowText;

    numiva::TColor m_savedFontColor;  // put back when the pointer leaves
    bool m_focusControlFocused = false;
    bool m_pressed = false;
    bool m_pinningFont = false;
    int m_acceleratorId = 0;
};

}  // namespace numiva
