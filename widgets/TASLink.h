#pragma once
// TASLink: a text control that works as a hyperlink. It shows its caption the way a label does,
// optionally with a drop shadow; while the pointer is over it its text takes the link colour; a
// click hands the caption, with a scheme prefix in front, to the desktop. It paints on its
// parent's surface and passes the focus on to FocusControl when the accelerator of its caption
// (Alt + the character after "&") is pressed. It takes no keyboard focus unless its focus policy is
// set (the About box lets Tab reach its links); focused, it shows a dotted frame, and Enter or
// Space opens it as a click does. Screen readers see a link (TASLinkAccessible).
//
// Inherited behaviour maps onto the widget: Enabled/Visible are setEnabled/setVisible, Font is
// setFont (its colour is FontColor), Hint is the tool tip, Cursor the cursor (a pointing hand),
// OnClick/OnDblClick are clicked()/doubleClicked(), mouse events are the widget's own.

#include "widgets/TColor.h"
#include "widgets/TextDraw.h"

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

// The vertical placement of the text in the control.
enum class TTextLayout { tlTop, tlCenter, tlBottom };


// Horizontal placement of the text.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The scheme text of a link type ("mailto:", "http://" …).
QString urlPrefix(TURLType type);

// Hands a link text to the desktop (the mail program or the browser) without activating it; the
// text goes over whole, whatever its length. True when the desktop accepted it.
bool ShellOpenFile(const QString& url);


class TASLink : public QWidget {
    Q_OBJECT
    // The properties the program and the About box's design use, each telling its changes. Color
    // and ParentColor (the background of an opaque link) stay plain functions: no design uses them.
    Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(numiva::TAlignment Alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize NOTIFY autoSizeChanged)
    Q_PROPERTY(QWidget* FocusControl READ focusControl WRITE setFocusControl NOTIFY focusControlChanged)
    Q_PROPERTY(numiva::TTextLayout Layout READ textLayout WRITE setTextLayout NOTIFY layoutChanged)
    Q_PROPERTY(numiva::TColor ShadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowColorChanged)
    Q_PROPERTY(quint8 ShadowSize READ shadowSize WRITE setShadowSize NOTIFY shadowSizeChanged)
    Q_PROPERTY(numiva::TShadowPosition ShadowPos READ shadowPos WRITE setShadowPos NOTIFY shadowPosChanged)
    Q_PROPERTY(bool ShowAccelChar READ showAccelChar WRITE setShowAccelChar NOTIFY showAccelCharChanged)
    Q_PROPERTY(bool ShowFocus READ showFocus WRITE setShowFocus NOTIFY showFocusChanged)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent NOTIFY transparentChanged)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap NOTIFY wordWrapChanged)
    Q_PROPERTY(numiva::TColor LinkColor READ linkColor WRITE setLinkColor NOTIFY linkColorChanged)
    Q_PROPERTY(bool URLEnabled READ urlEnabled WRITE setUrlEnabled NOTIFY urlEnabledChanged)
    Q_PROPERTY(bool URLTypeAdd READ urlTypeAdd WRITE setUrlTypeAdd NOTIFY urlTypeAddChanged)
    Q_PROPERTY(numiva::TURLType URLType READ urlType WRITE setUrlType NOTIFY urlTypeChanged)
    Q_PROPERTY(numiva::TColor FontColor READ fontColor WRITE setFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(bool ParentFont READ parentFont WRITE setParentFont NOTIFY parentFontChanged)

public:
    explicit TASLink(QWidget* parent = nullptr);
    ~TASLink() override;

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);  // repaint, then re-fit

    numiva::TAlignment alignment() const { return alignment_; }
    void setAlignment(numiva::TAlignment alignment);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    QWidget* focusControl() const { return focusControl_.data(); }
    // Watches the control's own focus events (no other control's) and is told when it goes.
    void setFocusControl(QWidget* control);
    // Whether the latest focus change of FocusControl gave it the focus.
    bool focusControlFocused() const { return focusControlFocused_; }
    TTextLayout textLayout() const { return layout_; }
    void setTextLayout(TTextLayout layout);
    numiva::TColor shadowColor() const { return shadowColor_; }
    void setShadowColor(numiva::TColor color);
    quint8 shadowSize() const { return shadowSize_; }
    void setShadowSize(quint8 size);
    TShadowPosition shadowPos() const { return shadowPos_; }
    void setShadowPos(TShadowPosition position);
    bool showAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool show);
    bool showFocus() const { return showFocus_; }
    void setShowFocus(bool show);
    bool transparent() const;
    void setTransparent(bool transparent);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    numiva::TColor linkColor() const { return linkColor_; }
    void setLinkColor(numiva::TColor color);  // stored; takes effect at the next pointer entry
    bool urlEnabled() const { return urlEnabled_; }
    void setUrlEnabled(bool enabled);  // stored only
    bool urlTypeAdd() const { return urlTypeAdd_; }
    void setUrlTypeAdd(bool add);  // stored only
    TURLType urlType() const { return urlType_; }
    void setUrlType(TURLType type);  // stored only

    // Background colour of an opaque link; while ParentColor is on it is the parent's background.
    numiva::TColor color() const;
    void setColor(numiva::TColor color);
    bool parentColor() const { return parentColor_; }
    void setParentColor(bool parentColor);

    // The font's colour. Changing it is a font change: the link re-fits and stops following its
    // parent's font.
    numiva::TColor fontColor() const { return fontColor_; }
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

    // One per property, sent when its value changed (never for a write of the same value).
    void captionChanged(const QString& caption);
    void alignmentChanged(numiva::TAlignment alignment);
    void autoSizeChanged(bool autoSize);
    void focusControlChanged(QWidget* control);
    void layoutChanged(numiva::TTextLayout layout);
    void shadowColorChanged(numiva::TColor color);
    void shadowSizeChanged(quint8 size);
    void shadowPosChanged(numiva::TShadowPosition position);
    void showAccelCharChanged(bool show);
    void showFocusChanged(bool show);
    void transparentChanged(bool transparent);
    void wordWrapChanged(bool wrap);
    void linkColorChanged(numiva::TColor color);
    void urlEnabledChanged(bool enabled);
    void urlTypeAddChanged(bool add);
    void urlTypeChanged(numiva::TURLType type);
    void fontColorChanged(numiva::TColor color);
    void parentFontChanged(bool parentFont);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    // Follows the focus of FocusControl (and of nothing else).
    bool eventFilter(QObject* watched, QEvent* event) override;

    void Paint(QPainter& painter);
    // Draws (painter set) or measures (dt::CalcRect, painter null) the caption in rect.
    void DrawCaptionText(QPainter* painter, QRect& rect, unsigned flags);

private:
    void fontChanged();
    void updateAccelerator();
    void tellParentFont();  // parentFontChanged() when ParentFont changed since last told
    // Whether FocusControl now has the focus; repaints when that changed and ShowFocus is on.
    void focusControlFocusChanged(bool focused);

    QString caption_;
    numiva::TAlignment alignment_ = numiva::TAlignment::taLeftJustify;
    bool autoSize_ = true;
    QPointer<QWidget> focusControl_;
    QMetaObject::Connection focusControlWatch_;  // clears FocusControl when that control goes
    TTextLayout layout_ = TTextLayout::tlTop;
    numiva::TColor shadowColor_ = numiva::clBtnHighlight;
    quint8 shadowSize_ = 1;
    TShadowPosition shadowPos_ = TShadowPosition::spLeftTop;
    bool showAccelChar_ = true;
    bool showFocus_ = false;
    bool wordWrap_ = false;
    numiva::TColor linkColor_ = numiva::clBlue;
    bool urlEnabled_ = true;
    bool urlTypeAdd_ = true;
    TURLType urlType_ = TURLType::utMailto;
    numiva::TColor color_ = numiva::clWindow;
    bool parentColor_ = true;
    numiva::TColor fontColor_ = numiva::clWindowText;

    numiva::TColor savedFontColor_;  // put back when the pointer leaves
    bool focusControlFocused_ = false;
    bool pressed_ = false;
    bool pinningFont_ = false;
    bool parentFont_ = true;  // the last ParentFont told
    int acceleratorId_ = 0;
};

}  // namespace numiva
