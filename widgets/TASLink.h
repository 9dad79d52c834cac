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
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(numiva::TAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QWidget* FocusControl READ focusControl WRITE setFocusControl)
    Q_PROPERTY(TTextLayout Layout READ textLayout WRITE setTextLayout)
    Q_PROPERTY(numiva::TColor ShadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(quint8 ShadowSize READ shadowSize WRITE setShadowSize)
    Q_PROPERTY(TShadowPosition ShadowPos READ shadowPos WRITE setShadowPos)
    Q_PROPERTY(bool ShowAccelChar READ showAccelChar WRITE setShowAccelChar)
    Q_PROPERTY(bool ShowFocus READ showFocus WRITE setShowFocus)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(numiva::TColor LinkColor READ linkColor WRITE setLinkColor)
    Q_PROPERTY(bool URLEnabled READ urlEnabled WRITE setUrlEnabled)
    Q_PROPERTY(bool URLTypeAdd READ urlTypeAdd WRITE setUrlTypeAdd)
    Q_PROPERTY(TURLType URLType READ urlType WRITE setUrlType)
    Q_PROPERTY(numiva::TColor Color READ color WRITE setColor)
    Q_PROPERTY(bool ParentColor READ parentColor WRITE setParentColor)
    Q_PROPERTY(numiva::TColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(bool ParentFont READ parentFont WRITE setParentFont)

public:
    explicit TASLink(QWidget* parent = nullptr);
    ~TASLink() override;

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);  // repaint, then re-fit

    numiva::TAlignment alignment() const { return m_alignment; }
    void setAlignment(numiva::TAlignment alignment);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    QWidget* focusControl() const { return m_focusControl.data(); }
    void setFocusControl(QWidget* control);
    TTextLayout textLayout() const { return m_layout; }
    void setTextLayout(TTextLayout layout);
    numiva::TColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(numiva::TColor color);
    quint8 shadowSize() const { return m_shadowSize; }
    void setShadowSize(quint8 size);
    TShadowPosition shadowPos() const { return m_shadowPos; }
    void setShadowPos(TShadowPosition position);
    bool showAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool show);
    bool showFocus() const { return m_showFocus; }
    void setShowFocus(bool show);
    bool transparent() const;
    void setTransparent(bool transparent);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    numiva::TColor linkColor() const { return m_linkColor; }
    void setLinkColor(numiva::TColor color) { m_linkColor = color; }  // takes effect at the next entry
    bool urlEnabled() const { return m_urlEnabled; }
    void setUrlEnabled(bool enabled) { m_urlEnabled = enabled; }
    bool urlTypeAdd() const { return m_urlTypeAdd; }
    void setUrlTypeAdd(bool add) { m_urlTypeAdd = add; }
    TURLType urlType() const { return m_urlType; }
    void setUrlType(TURLType type) { m_urlType = type; }

    // Background colour of an opaque link; while ParentColor is on it is the parent's background.
    numiva::TColor color() const;
    void setColor(numiva::TColor color);
    bool parentColor() const { return m_parentColor; }
    void setParentColor(bool parentColor);

    // The font's colour. Changing it is a font change: the link re-fits and stops following its
    // parent's font.
    numiva::TColor fontColor() const { return m_fontColor; }
    void setFontColor(numiva::TColor color);
    bool parentFont() const;
    void setParentFont(bool parentFont);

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
