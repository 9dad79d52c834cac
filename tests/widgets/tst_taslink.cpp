/*
 * Checks a link label widget: its defaults and how a click turns the caption into a URL handed to
 * a desktop opener. It also covers how the link fits its size to the text, accelerator markers and
 * the Alt-key focus jump, shadows and the disabled look, vertical layout, alignment and the opaque
 * background. Further tests cover tracking its FocusControl, property change signals, the colour
 * swap on hover, system colour mapping, and how ShellOpenFile turns text into a URL. Each test
 * function runs inside a fresh SeamGuard, and the tests expect the opener history to be empty at
 * the start. Text is drawn without antialiasing in pure palette colours, so each palette role can
 * be found by exact pixel colour and compared as a set of pixel positions.
 */
#include "dialogs/DesktopOpener.h"
#include "harness/SeamGuard.h"
#include "widgets/TASLink.h"
#include "widgets/TextDraw.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <memory>
#include <optional>
#include <set>
#include <utility>

using namespace numiva;

// These metatype declarations let the enum types and TColor serve as QTest data columns and be
// held in a QVariant.
Q_DECLARE_METATYPE(numiva::TURLType)
Q_DECLARE_METATYPE(numiva::TShadowPosition)
Q_DECLARE_METATYPE(numiva::TTextLayout)
Q_DECLARE_METATYPE(numiva::TAlignment)
Q_DECLARE_METATYPE(numiva::TColor)

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Each palette role gets its own distinct colour, so a pixel's exact colour tells which role
// painted it.
const QColor black(0, 0, 0);
const QColor highlight(255, 0, 0);   // QPalette::Light, the system's button highlight
const QColor grey(0, 128, 0);        // disabled WindowText, the system's grey text
const QColor hotLight(0, 0, 255);    // QPalette::Link
const QColor window(255, 255, 0);    // QPalette::Window, the parent's background
const QColor magenta(255, 0, 255);

// Without antialiasing every text pixel has exactly the pen's colour.
QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    // Without antialiasing, glyph edges have no blended colours, so pixelsOf finds every text
    // pixel by exact match.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The roles are set for all colour groups first. Disabled WindowText is then set on its own, so a
// disabled link draws in a colour separate from black.
QPalette testPalette()
{
    QPalette p;
    p.setColor(QPalette::All, QPalette::WindowText, black);
    p.setColor(QPalette::All, QPalette::Light, highlight);
    p.setColor(QPalette::All, QPalette::Link, hotLight);
    p.setColor(QPalette::All, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    return p;
}

// Size expectations are written in terms of this height, for example lineHeight() + 1 for one line
// with a one-pixel shadow.
int lineHeight()
{
    return QFontMetrics(testFont()).height();
}

int textWidth(const QString& shown)
{
    // The fractional advance is rounded up to whole pixels, for example 37.2 becomes 38. This
    // matches widths that fit the text.
    return qCeil(QFontMetricsF(testFont()).horizontalAdvance(shown));
}

// The caption is set last so that the size fit it triggers uses the test font and palette already
// in place.
void prepare(TASLink& link, const QString& caption)
{
    link.setPalette(testPalette());
    link.setFont(testFont());
    link.setCaption(caption);
}

// The link drawn over a white surface (what the parent painted beneath it).
QImage render(TASLink& link)
{
    // The white fill stands for whatever the parent painted beneath. A transparent link leaves it
    // showing, as opaqueLinkFillsItsBackground checks.
    QImage image(link.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    link.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    if (qEnvironmentVariableIsSet("NUMIVA_SCREENSHOT_DIR")) {
        // The file is named after the test function and data tag, with spaces turned into
        // underscores so names stay simple.
        const QString name = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('_') +
                             QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        image.save(QDir(qEnvironmentVariable("NUMIVA_SCREENSHOT_DIR")).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

// Positions are kept as (x, y) pairs in an ordered set, so two sets compare equal only when
// exactly the same pixels match.
Pixels pixelsOf(const QImage& image, const QColor& color)
{
    Pixels found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                found.insert({x, y});
    return found;
}

Pixels shifted(const Pixels& pixels, QPoint by)
{
    Pixels moved;
    for (const auto& [x, y] : pixels)
        moved.insert({x + by.x(), y + by.y()});
    return moved;
}

// Set difference: the positions of from that are not in taken.
Pixels without(const Pixels& from, const Pixels& taken)
{
    Pixels rest;
    for (const auto& p : from)
        if (!taken.count(p))
            rest.insert(p);
    return rest;
}

// The bounding box grows one pixel at a time from a null rectangle. An empty set leaves the
// rectangle null.
QRect boundsOf(const Pixels& pixels)
{
    QRect bounds;
    for (const auto& [x, y] : pixels)
        bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Counts paint events, so tests can tell whether a focus or hover change repainted the link.
class CountingLink : public TASLink {
public:
    using TASLink::TASLink;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        TASLink::paintEvent(event);
    }
};

void enter(QWidget* widget)
{
    // Sends an enter event at local point (2, 2) directly, without moving the real pointer.
    // sendEvent delivers it before returning.
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

}  // namespace

class TestASLink : public QObject {
    Q_OBJECT

    std::optional<numiva::test::SeamGuard> seams_;
    // Lists the URLs handed to the desktop in order, including refused attempts, as
    // openLinkReportsTheDesktopsAnswer expects.
    static const QList<QUrl>& opened() { return DesktopOpener::history(); }

private slots:
    // A new guard for each test function. The tests then rely on the opener history and queued
    // answers starting empty.
    void init() { seams_.emplace(); }
    void cleanup() { seams_.reset(); }

    void newLinkDefaults()
    {
        TASLink link;
        // Before any caption is set, the link keeps the fixed size 65×17.
        QCOMPARE(link.size(), QSize(65, 17));
        QCOMPARE(link.alignment(), TAlignment::taLeftJustify);
        QVERIFY(link.autoSize());
        QVERIFY(!link.focusControl());
        QCOMPARE(link.textLayout(), TTextLayout::tlTop);
        QCOMPARE(link.shadowColor(), numiva::clBtnHighlight);
        QCOMPARE(link.shadowSize(), quint8(1));
        QCOMPARE(link.shadowPos(), TShadowPosition::spLeftTop);
        QVERIFY(link.showAccelChar());
        QVERIFY(!link.showFocus());
        QVERIFY(link.transparent());
        QVERIFY(!link.wordWrap());
        QCOMPARE(link.linkColor(), numiva::clBlue);
        // Colour values are stored as 0x00BBGGRR, so pure blue is 0x00FF0000.
        QCOMPARE(link.linkColor().value(), 0x00FF0000u);  // blue 255, stored 0x00BBGGRR
        QVERIFY(link.urlEnabled());
        QVERIFY(link.urlTypeAdd());
        QCOMPARE(link.urlType(), TURLType::utMailto);
        QCOMPARE(link.fontColor(), numiva::clWindowText);
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link.focusPolicy(), Qt::NoFocus);
        QVERIFY(!link.autoFillBackground());

        // The size follows the text from the first caption change on.
        link.setFont(testFont());
        link.setCaption(QStringLiteral("Numiva"));
        // The fitted width is the text width, plus one margin pixel on each side, plus the default
        // one-pixel shadow. The height is one line plus the shadow. For example, text 40 wide in
        // 13-pixel lines gives 43×14.
        QCOMPARE(link.size(), QSize(textWidth(QStringLiteral("Numiva")) + 2 + 1, lineHeight() + 1));
    }

    void clickOpensLink_data()
    {
        // Schemes from file to https get "://" in front of the caption, and mailto, news, telnet
        // and wais get ":". The prefix is added even when the caption already has one. An empty
        // caption and switched-off opening hand nothing over.
        QTest::addColumn<TURLType>("type");
        QTest::addColumn<bool>("typeAdd");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("handedOver");  // empty: nothing is opened

        const QString host = QStringLiteral("numiva.example");
        QTest::newRow("file") << TURLType::utFile << true << true << host << "file://numiva.example";
        QTest::newRow("ftp") << TURLType::utFtp << true << true << host << "ftp://numiva.example";
        QTest::newRow("gopher") << TURLType::utGopher << true << true << host << "gopher://numiva.example";
        QTest::newRow("http") << TURLType::utHttp << true << true << host << "http://numiva.example";
        QTest::newRow("https") << TURLType::utHttps << true << true << host << "https://numiva.example";
        QTest::newRow("mailto") << TURLType::utMailto << true << true << "info@numiva.example"
                                << "mailto:info@numiva.example";
        QTest::newRow("news") << TURLType::utNews << true << true << "comp.lang.c" << "news:comp.lang.c";
        QTest::newRow("telnet") << TURLType::utTelnet << true << true << host << "telnet:numiva.example";
        QTest::newRow("wais") << TURLType::utWais << true << true << host << "wais:numiva.example";
        QTest::newRow("prefix added twice") << TURLType::utHttp << true << true << "http://numiva.example"
                                            << "http://http://numiva.example";
        QTest::newRow("no prefix: caption unchanged") << TURLType::utHttp << false << true
                                                      << "mailto:info@numiva.example" << "mailto:info@numiva.example";
        QTest::newRow("accelerator marker stays") << TURLType::utMailto << true << true << "sales&info@numiva.example"
                                                  << "mailto:sales&info@numiva.example";
        const QString longCaption = QString(200, QLatin1Char('a')) + QStringLiteral("@numiva.example");
        QTest::newRow("long text handed over whole") << TURLType::utMailto << true << true << longCaption
                                                     << QString(QStringLiteral("mailto:") + longCaption);
        QTest::newRow("empty caption") << TURLType::utMailto << true << true << "" << "";
        QTest::newRow("opening switched off") << TURLType::utMailto << true << false << "info@numiva.example" << "";
    }

    void clickOpensLink()
    {
        QFETCH(TURLType, type);
        QFETCH(bool, typeAdd);
        QFETCH(bool, enabled);
        QFETCH(QString, caption);
        QFETCH(QString, handedOver);

        TASLink link;
        link.setCaption(caption);
        link.setUrlType(type);
        link.setUrlTypeAdd(typeAdd);
        link.setUrlEnabled(enabled);
        QSignalSpy clicks(&link, &TASLink::clicked);
        link.Click();

        // clicked is emitted whether or not anything is opened.
        QCOMPARE(clicks.count(), 1);  // the click handler runs in every case
        if (handedOver.isEmpty()) {
            QVERIFY(opened().isEmpty());
        } else {
            QCOMPARE(opened().size(), 1);
            // The expected URL is parsed the same tolerant way. The raw string is also checked to
            // begin with the scheme and colon, for example "mailto:".
            QCOMPARE(opened().first(), QUrl(handedOver, QUrl::TolerantMode));
            QVERIFY(opened().first().toString().startsWith(handedOver.left(handedOver.indexOf(QLatin1Char(':')) + 1)));
        }
    }

    void openLinkReportsTheDesktopsAnswer()
    {
        TASLink link;
        link.setCaption(QStringLiteral("info@numiva.example"));
        // The first call is accepted. Two refusals are then set up, so OpenLink returns false and
        // Click still emits clicked. The test expects all three attempts, accepted or refused, to
        // appear in the history.
        QVERIFY(link.OpenLink());
        DesktopOpener::setNextAnswer(false);
        DesktopOpener::setNextAnswer(false);
        QVERIFY(!link.OpenLink());
        QSignalSpy clicks(&link, &TASLink::clicked);
        link.Click();  // a refusal is ignored
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(opened().size(), 3);
    }

    void mouseClicks()
    {
        QWidget window;
        window.resize(200, 100);
        auto* link = new TASLink(&window);
        link->move(10, 10);
        link->setFont(testFont());
        link->setCaption(QStringLiteral("info@numiva.example"));
        QSignalSpy clicks(link, &TASLink::clicked);
        window.show();
        // The window must be exposed before synthetic mouse events reach the link.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(opened().size(), 1);

        // Released outside the link: no click.
        QTest::mousePress(link, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // Pressing inside and releasing outside the link does not count as a click.
        QTest::mouseRelease(link, Qt::LeftButton, Qt::NoModifier, QPoint(link->width() + 20, 3));
        QCOMPARE(clicks.count(), 1);

        // A right-button click neither emits clicked nor opens anything.
        QTest::mouseClick(link, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(clicks.count(), 1);

        // A disabled link receives no clicks and so opens nothing.
        link->setEnabled(false);
        // A disabled widget gets no mouse events, so neither count changes.
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(opened().size(), 1);
    }

    void emptyCaptionFitsOneBlank_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("shadow");
        // Each case must fit the width of one blank plus two margin pixels plus the shadow. A lone
        // "&" is a trailing marker that gets dropped, so it is measured like an empty caption.
        QTest::newRow("no shadow") << "" << 0;
        QTest::newRow("shadow 1") << "" << 1;
        QTest::newRow("shadow 3") << "" << 3;
        QTest::newRow("lone accelerator marker") << "&" << 1;
    }

    void emptyCaptionFitsOneBlank()
    {
        QFETCH(QString, caption);
        QFETCH(int, shadow);
        TASLink link;
        // Starting from "x" makes the later change to the empty caption a real change, so it
        // triggers a new fit.
        prepare(link, QStringLiteral("x"));
        link.setShadowSize(quint8(shadow));
        link.setCaption(caption);
        // For example, with a 3-pixel blank and shadow 3, the link is 3 + 2 + 3 = 8 pixels wide.
        QCOMPARE(link.width(), textWidth(QStringLiteral(" ")) + 2 + shadow);
        QCOMPARE(link.height(), lineHeight() + shadow);
    }

    void measuring_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("showAccelChar");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<int>("wrapWidth");  // text width to wrap at, 0 for none
        QTest::addColumn<int>("width");      // of the text
        QTest::addColumn<int>("lines");

        // An accelerator marker takes no width, "&&" draws one ampersand, and a trailing marker is
        // dropped. With ShowAccelChar off, ampersands are measured literally.
        QTest::newRow("accelerator marker not measured") << "&Abc" << true << false << 0 << textWidth("Abc") << 1;
        QTest::newRow("double ampersand is one") << "A&&b" << true << false << 0 << textWidth("A&b") << 1;
        QTest::newRow("trailing marker dropped") << "Ab&" << true << false << 0 << textWidth("Ab") << 1;
        QTest::newRow("literal with ShowAccelChar off") << "&Abc" << false << false << 0 << textWidth("&Abc") << 1;
        // CR LF, a lone CR and a lone LF each end a line, giving four lines. The widest line,
        // "defg", sets the width.
        QTest::newRow("line breaks CR LF, CR and LF") << "ab\r\nc\rdefg\nh" << true << false << 0 << textWidth("defg")
                                                      << 4;
        const QFontMetrics fm(testFont());
        // The tab jumps to a stop 8 average character widths from the start, then "b" follows. For
        // example, an average width of 6 puts "b" at 48.
        QTest::newRow("tab to the next stop") << "a\tb" << true << false << 0
                                              << qCeil(8 * fm.averageCharWidth() +
                                                       QFontMetricsF(testFont()).horizontalAdvance(QLatin1Char('b')))
                                              << 1;
        const int three = textWidth("three");
        // Wrapping at the width of "three" puts each word on its own line: three lines, each at
        // most that wide.
        QTest::newRow("word wrap at the width") << "one two three" << true << true << three << three << 3;
        QTest::newRow("no wrap without WordWrap") << "one two three" << true << false << three
                                                  << textWidth("one two three") << 1;
    }

    void measuring()
    {
        QFETCH(QString, caption);
        QFETCH(bool, showAccelChar);
        QFETCH(bool, wordWrap);
        QFETCH(int, wrapWidth);
        QFETCH(int, width);
        QFETCH(int, lines);

        TASLink link;
        // Auto-size is off while the link is set up and switched on at the end, so the fit runs
        // once with all settings in place.
        link.setAutoSize(false);
        link.setShadowSize(0);
        link.setShowAccelChar(showAccelChar);
        link.setWordWrap(wordWrap);
        if (wrapWidth > 0)
            link.resize(wrapWidth + 2, 17);  // wraps at the width less the two margins
        prepare(link, caption);
        link.setAutoSize(true);
        QCOMPARE(link.width(), width + 2);
        // With shadow 0, the height is exactly the number of lines times the line height.
        QCOMPARE(link.height(), lines * lineHeight());
    }

    void acceleratorIsUnderlined()
    {
        TASLink marked;
        TASLink plain;
        prepare(marked, QStringLiteral("&Abc"));
        prepare(plain, QStringLiteral("Abc"));
        // The marker only adds an underline, so both links fit to the same size.
        QCOMPARE(marked.size(), plain.size());
        const QImage a = render(marked);
        const QImage b = render(plain);
        // Text is drawn from the top of the link, so pixels from the ascent downward lie at or
        // below the baseline.
        const int baseline = QFontMetrics(testFont()).ascent();
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    ++differing;
                    QVERIFY2(y >= baseline, "only the underline below the baseline differs");
                    // The underline lies under the first letter only: the left margin, the
                    // letter's width and one more pixel.
                    QVERIFY(x <= 1 + textWidth("A") + 1);  // under the first letter only
                }
            }
        }
        QVERIFY(differing > 0);
    }

    void shadowPositions_data()
    {
        QTest::addColumn<TShadowPosition>("position");
        QTest::addColumn<int>("size");
        QTest::addColumn<QPoint>("textOffset");
        QTest::addColumn<QPoint>("shadowOffset");
        // A shadow on the left or top pushes the text right or down by the shadow size. The shadow
        // copy starts at the other corner. For example, left bottom with size 3 puts the text at
        // (3, 0) and the shadow at (0, 3).
        QTest::newRow("left top, 2") << TShadowPosition::spLeftTop << 2 << QPoint(2, 2) << QPoint(0, 0);
        QTest::newRow("left top, 3") << TShadowPosition::spLeftTop << 3 << QPoint(3, 3) << QPoint(0, 0);
        QTest::newRow("left bottom") << TShadowPosition::spLeftBottom << 3 << QPoint(3, 0) << QPoint(0, 3);
        QTest::newRow("right bottom") << TShadowPosition::spRightBottom << 3 << QPoint(0, 0) << QPoint(3, 3);
        QTest::newRow("right top") << TShadowPosition::spRightTop << 3 << QPoint(0, 3) << QPoint(3, 0);
    }

    void shadowPositions()
    {
        QFETCH(TShadowPosition, position);
        QFETCH(int, size);
        QFETCH(QPoint, textOffset);
        QFETCH(QPoint, shadowOffset);

        TASLink plain;
        plain.setShadowSize(0);
        prepare(plain, QStringLiteral("Numiva Ag"));
        TASLink shadowed;
        shadowed.setShadowSize(quint8(size));
        shadowed.setShadowPos(position);
        shadowed.setShadowColor(TColor::fromQColor(magenta));
        prepare(shadowed, QStringLiteral("Numiva Ag"));

        // Re-fit makes room for the shadow.
        QCOMPARE(shadowed.width(), plain.width() + size);
        QCOMPARE(shadowed.height(), plain.height() + size);

        const Pixels text = pixelsOf(render(plain), black);
        QVERIFY(text.size() > 20);
        const QImage image = render(shadowed);
        QCOMPARE(pixelsOf(image, black), shifted(text, textOffset));
        // The shadow copy lies where the offset puts it, under the text.
        QCOMPARE(pixelsOf(image, magenta), without(shifted(text, shadowOffset), shifted(text, textOffset)));
    }

    void noShadowWhenSizeZero()
    {
        TASLink link;
        link.setShadowSize(0);
        prepare(link, QStringLiteral("Numiva"));
        const QImage image = render(link);
        QVERIFY(!pixelsOf(image, black).empty());
        // Shadow size 0 draws no copy in the default shadow colour, which maps to Light.
        QVERIFY(pixelsOf(image, highlight).empty());
    }

    void disabledLooksEngraved()
    {
        TASLink enabled;
        enabled.setShadowSize(0);
        prepare(enabled, QStringLiteral("Numiva"));
        TASLink disabled;
        disabled.setShadowSize(0);
        disabled.setEnabled(false);
        prepare(disabled, QStringLiteral("Numiva"));

        // Re-fit includes the one-pixel shadow.
        QCOMPARE(disabled.size(), enabled.size() + QSize(1, 1));

        const Pixels text = pixelsOf(render(enabled), black);
        const QImage image = render(disabled);
        QVERIFY(pixelsOf(image, black).empty());
        QCOMPARE(pixelsOf(image, grey), text);
        // The text is drawn in grey where black was. The Light copy sits one pixel down and right,
        // except where the grey covers it.
        QCOMPARE(pixelsOf(image, highlight), without(shifted(text, QPoint(1, 1)), text));
    }

    void disabledKeepsItsShadowSize()
    {
        TASLink link;
        link.setShadowSize(2);
        link.setShadowPos(TShadowPosition::spLeftTop);
        link.setEnabled(false);
        prepare(link, QStringLiteral("Numiva"));
        TASLink plain;
        plain.setShadowSize(0);
        prepare(plain, QStringLiteral("Numiva"));
        const Pixels text = pixelsOf(render(plain), black);
        const QImage image = render(link);
        // With size 2 at the left top, the disabled look keeps that size and position. Grey text
        // is moved by (2, 2), and the Light copy stays at the original place.
        QCOMPARE(pixelsOf(image, grey), shifted(text, QPoint(2, 2)));
        QCOMPARE(pixelsOf(image, highlight), without(text, shifted(text, QPoint(2, 2))));
    }

    void verticalLayout_data()
    {
        QTest::addColumn<TTextLayout>("layout");
        QTest::addColumn<int>("dy");
        const int h = lineHeight();
        // For example, a 13-pixel line in a 20-pixel link moves (20 - 13) / 2 = 3 pixels down when
        // centred, and 7 at the bottom.
        QTest::newRow("centre") << TTextLayout::tlCenter << (20 - h) / 2;
        QTest::newRow("bottom") << TTextLayout::tlBottom << 20 - h;
    }

    void verticalLayout()
    {
        QFETCH(TTextLayout, layout);
        QFETCH(int, dy);
        // This only checks the data's arithmetic when the line height is 13.
        if (lineHeight() == 13 && layout == TTextLayout::tlCenter)
            QCOMPARE(dy, 3);  // a 13-pixel line in a 20-pixel link moves 3 pixels down

        TASLink link;
        link.setAutoSize(false);
        link.setShadowSize(0);
        link.resize(100, 20);
        prepare(link, QStringLiteral("Numiva"));
        const QRect top = boundsOf(pixelsOf(render(link), black));
        link.setTextLayout(layout);
        const QRect placed = boundsOf(pixelsOf(render(link), black));
        QCOMPARE(placed.top() - top.top(), dy);
        // These layouts use the full width, without the one-pixel left margin.
        QCOMPARE(placed.left() - top.left(), -1);
        QCOMPARE(placed.size(), top.size());
    }

    void horizontalAlignment_data()
    {
        QTest::addColumn<TAlignment>("alignment");
        QTest::addColumn<int>("left");  // where the text starts in a 100-pixel link
        // The text area is 98 pixels, the 100-pixel link minus two margins. For example, with w =
        // 40 the centred text starts at 1 + 29 = 30.
        const int w = textWidth("Numiva");
        QTest::newRow("left") << TAlignment::taLeftJustify << 1;
        QTest::newRow("centre") << TAlignment::taCenter << 1 + (98 - w) / 2;
        QTest::newRow("right") << TAlignment::taRightJustify << 1 + 98 - w;
    }

    void horizontalAlignment()
    {
        QFETCH(TAlignment, alignment);
        QFETCH(int, left);
        TASLink reference;
        reference.setShadowSize(0);
        prepare(reference, QStringLiteral("Numiva"));
        // The ink's left edge minus the one-pixel margin gives how far the first glyph's ink sits
        // from the pen position. That offset is added to each expected start.
        const int inkLeft = boundsOf(pixelsOf(render(reference), black)).left() - 1;  // ink left of the pen

        TASLink link;
        link.setAutoSize(false);
        link.setShadowSize(0);
        link.resize(100, 17);
        link.setAlignment(alignment);
        prepare(link, QStringLiteral("Numiva"));
        QCOMPARE(boundsOf(pixelsOf(render(link), black)).left(), left + inkLeft);
    }

    void autoSizeKeepsTheAnchoredEdge_data()
    {
        QTest::addColumn<TAlignment>("alignment");
        QTest::newRow("right edge of a right-aligned link") << TAlignment::taRightJustify;
        QTest::newRow("left edge of a left-aligned link") << TAlignment::taLeftJustify;
        QTest::newRow("left edge of a centred link") << TAlignment::taCenter;
    }

    void autoSizeKeepsTheAnchoredEdge()
    {
        QFETCH(TAlignment, alignment);
        QWidget parent;
        auto* link = new TASLink(&parent);
        // Starting at x = 200 leaves room for the link to grow or shrink toward either side.
        link->move(200, 10);
        link->setFont(testFont());
        link->setAlignment(alignment);
        const int right = link->x() + link->width();
        const int left = link->x();
        std::set<int> widths;
        // The captions include an empty one and a repeated one. Whatever the width becomes, a
        // right-aligned link keeps its right edge and the others keep their left edge and top.
        for (const char* caption : {"a", "a much longer caption", "", "mid", "x", "a much longer caption"}) {
            link->setCaption(QString::fromLatin1(caption));
            widths.insert(link->width());
            if (alignment == TAlignment::taRightJustify)
                QCOMPARE(link->x() + link->width(), right);
            else
                QCOMPARE(link->x(), left);
            QCOMPARE(link->y(), 10);
        }
        // At least four distinct widths ensure the edge checks ran across real size changes.
        QVERIFY(widths.size() >= 4);
    }

    void opaqueLinkFillsItsBackground()
    {
        TASLink link;
        prepare(link, QStringLiteral("Numiva"));
        // A transparent link leaves the white fill in its corner. Once it is opaque, it fills with
        // the palette's Window colour.
        QCOMPARE(render(link).pixelColor(0, 0), QColor(Qt::white));  // the parent's painting shows
        link.setTransparent(false);
        QVERIFY(!link.transparent());
        QCOMPARE(render(link).pixelColor(0, 0), window);  // the parent's colour
        // Setting its own colour turns parentColor off, and that colour fills the whole link,
        // corner to corner.
        link.setColor(TColor::fromRgb(0, 255, 255));
        QVERIFY(!link.parentColor());
        QCOMPARE(render(link).pixelColor(0, 0), QColor(0, 255, 255));
        QCOMPARE(render(link).pixelColor(link.width() - 1, link.height() - 1), QColor(0, 255, 255));
    }

    void accelerator_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("showAccelChar");
        QTest::addColumn<bool>("linkEnabled");
        QTest::addColumn<bool>("targetVisible");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("moves");

        // Alt plus the marked letter moves the focus to the FocusControl, ignoring letter case.
        // Only the last marker counts, and "&&" is literal. Nothing happens when ShowAccelChar is
        // off, the link is disabled, or the target is hidden.
        QTest::newRow("moves the focus") << "&Name" << true << true << true << int(Qt::Key_N) << true;
        QTest::newRow("letter case ignored") << "&name" << true << true << true << int(Qt::Key_N) << true;
        QTest::newRow("last marker counts") << "&Abc &Def" << true << true << true << int(Qt::Key_D) << true;
        QTest::newRow("earlier marker ignored") << "&Abc &Def" << true << true << true << int(Qt::Key_A) << false;
        QTest::newRow("double ampersand is literal") << "A&&Name" << true << true << true << int(Qt::Key_N) << false;
        QTest::newRow("other letter") << "&Name" << true << true << true << int(Qt::Key_M) << false;
        QTest::newRow("ShowAccelChar off") << "&Name" << false << true << true << int(Qt::Key_N) << false;
        QTest::newRow("disabled link") << "&Name" << true << false << true << int(Qt::Key_N) << false;
        QTest::newRow("target cannot take the focus") << "&Name" << true << true << false << int(Qt::Key_N) << false;
    }

    void accelerator()
    {
        QFETCH(QString, caption);
        QFETCH(bool, showAccelChar);
        QFETCH(bool, linkEnabled);
        QFETCH(bool, targetVisible);
        QFETCH(int, key);
        QFETCH(bool, moves);

        QWidget window;
        window.resize(300, 100);
        auto* other = new QPushButton(QStringLiteral("Other"), &window);
        auto* edit = new QLineEdit(&window);
        edit->move(0, 40);
        auto* link = new TASLink(&window);
        link->move(100, 0);
        link->setCaption(caption);
        link->setShowAccelChar(showAccelChar);
        link->setFocusControl(edit);
        window.show();
        window.activateWindow();
        // Key events and focus changes need an active window. The button's focus then sets the
        // starting point.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        // These are applied after focus has settled, so only the link's own state decides the
        // outcome.
        link->setEnabled(linkEnabled);
        edit->setVisible(targetVisible);

        QTest::keyClick(&window, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(edit->hasFocus(), moves);
        QCOMPARE(other->hasFocus(), !moves);
        // The accelerator only moves focus and never opens the link.
        QVERIFY(opened().isEmpty());  // the accelerator never opens the link
    }

    void acceleratorCharacter_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("accel");
        // accelCharOf returns the character after the last single marker, as written. It returns a
        // null QChar when there is none, for example for "&&" alone or a trailing "&". In "&&&x",
        // the first pair is a literal ampersand and the third ampersand marks x.
        QTest::newRow("first letter") << "&Name" << "N";
        QTest::newRow("inside") << "Na&me" << "m";
        QTest::newRow("literal ampersand") << "A&&B" << "";
        QTest::newRow("last of several") << "&A&B" << "B";
        QTest::newRow("literal then marker") << "&&&x" << "x";
        QTest::newRow("trailing marker") << "x&" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("Cyrillic") << QString::fromUtf8("&Имя") << QString::fromUtf8("И");
    }

    void acceleratorCharacter()
    {
        QFETCH(QString, caption);
        QFETCH(QString, accel);
        const QChar c = numiva::accelCharOf(caption);
        // A null character is compared as an empty string.
        QCOMPARE(c.isNull() ? QString() : QString(c), accel);
    }

    void destroyedFocusControlIsCleared()
    {
        QWidget window;
        window.resize(300, 100);
        auto* other = new QPushButton(QStringLiteral("Other"), &window);
        auto* edit = new QLineEdit(&window);
        edit->move(0, 40);
        auto* link = new TASLink(&window);
        link->move(100, 0);
        link->setCaption(QStringLiteral("&Name"));
        link->setFocusControl(edit);
        QCOMPARE(link->focusControl(), static_cast<QWidget*>(edit));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());

        // Deleting the target must clear FocusControl, and Alt+N then leaves the focus on the
        // button.
        delete edit;
        QVERIFY(!link->focusControl());
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);  // does nothing now
        QVERIFY(other->hasFocus());
        QVERIFY(opened().isEmpty());
    }

    void focusOfTheControlRepaintsWithShowFocus()
    {
        QWidget window;
        window.resize(300, 100);
        auto* edit = new QLineEdit(&window);
        edit->move(0, 40);
        auto* other = new QPushButton(QStringLiteral("Other"), &window);
        auto* link = new CountingLink(&window);
        link->move(100, 0);
        link->setCaption(QStringLiteral("&Name"));
        link->setFocusControl(edit);
        link->setShowFocus(true);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        // Pending paints are flushed so the paint count taken next is stable.
        QCoreApplication::processEvents();

        const int before = link->paints;
        edit->setFocus();
        // QTRY_VERIFY polls while processing events, so the repaint triggered by the focus change
        // can arrive.
        QTRY_VERIFY(link->paints > before);
    }

    // The link follows the focus of its FocusControl and of nothing else: focus moving between
    // other controls neither repaints it nor changes what it knows; a control it no longer follows
    // is left alone.
    void followsOnlyItsFocusControl()
    {
        QWidget window;
        window.resize(300, 120);
        auto* edit = new QLineEdit(&window);
        edit->move(0, 40);
        auto* second = new QLineEdit(&window);
        second->move(0, 80);
        auto* other = new QPushButton(QStringLiteral("Other"), &window);
        auto* link = new CountingLink(&window);
        link->move(100, 0);
        link->setCaption(QStringLiteral("&Name"));
        link->setShowFocus(true);
        link->setFocusControl(edit);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCoreApplication::processEvents();

        int before = link->paints;
        second->setFocus();
        QTRY_VERIFY(second->hasFocus());
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(link->paints, before);
        // Focus moving between other controls neither repaints the link nor changes its
        // focusControlFocused state.
        QVERIFY(!link->focusControlFocused());

        edit->setFocus();
        QTRY_VERIFY(link->focusControlFocused());
        QTRY_VERIFY(link->paints > before);
        other->setFocus();
        QTRY_VERIFY(!link->focusControlFocused());

        // Following another control: the first one's focus is no longer watched.
        link->setFocusControl(second);
        QCoreApplication::processEvents();
        before = link->paints;
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(link->paints, before);
        QVERIFY(!link->focusControlFocused());
        second->setFocus();
        QTRY_VERIFY(link->focusControlFocused());

        // A popup over the window takes the keys for a while; the control keeps the focus.
        QMenu menu;
        menu.addAction(QStringLiteral("Копировать"));
        // The popup takes keyboard input while it is open, but the control keeps focus, so the
        // link's state stays focused.
        menu.popup(window.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(menu.isVisible());
        QCoreApplication::processEvents();
        QVERIFY(link->focusControlFocused());
        menu.close();
        QTRY_VERIFY(second->hasFocus());
        QVERIFY(link->focusControlFocused());

        // Set while it has the focus, the control counts as focused at once.
        link->setFocusControl(nullptr);
        QVERIFY(!link->focusControlFocused());
        link->setFocusControl(second);
        QVERIFY(link->focusControlFocused());
    }

    // The properties the program and the About box's design use, and only those, each with a
    // signal that tells its changes: once for a new value, never for the value it has.
    void propertiesTellTheirChanges_data()
    {
        // An invalid value stands for FocusControl. The test's line edit is used for it at run
        // time.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");  // invalid: a control made by the test
        QTest::newRow("Caption") << QByteArray("Caption") << QVariant(QStringLiteral("team@numiva.example"));
        QTest::newRow("Alignment") << QByteArray("Alignment") << QVariant::fromValue(TAlignment::taCenter);
        QTest::newRow("AutoSize") << QByteArray("AutoSize") << QVariant(false);
        QTest::newRow("FocusControl") << QByteArray("FocusControl") << QVariant();
        QTest::newRow("Layout") << QByteArray("Layout") << QVariant::fromValue(TTextLayout::tlCenter);
        QTest::newRow("ShadowColor") << QByteArray("ShadowColor") << QVariant::fromValue(numiva::clHotLight);
        QTest::newRow("ShadowSize") << QByteArray("ShadowSize") << QVariant::fromValue(quint8(3));
        QTest::newRow("ShadowPos") << QByteArray("ShadowPos") << QVariant::fromValue(TShadowPosition::spRightBottom);
        QTest::newRow("ShowAccelChar") << QByteArray("ShowAccelChar") << QVariant(false);
        QTest::newRow("ShowFocus") << QByteArray("ShowFocus") << QVariant(true);
        QTest::newRow("Transparent") << QByteArray("Transparent") << QVariant(false);
        QTest::newRow("WordWrap") << QByteArray("WordWrap") << QVariant(true);
        QTest::newRow("LinkColor") << QByteArray("LinkColor") << QVariant::fromValue(numiva::clHotLight);
        QTest::newRow("URLEnabled") << QByteArray("URLEnabled") << QVariant(false);
        QTest::newRow("URLTypeAdd") << QByteArray("URLTypeAdd") << QVariant(false);
        QTest::newRow("URLType") << QByteArray("URLType") << QVariant::fromValue(TURLType::utHttp);
        QTest::newRow("FontColor") << QByteArray("FontColor") << QVariant::fromValue(numiva::clHotLight);
        QTest::newRow("ParentFont") << QByteArray("ParentFont") << QVariant(false);
    }
    void propertiesTellTheirChanges()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        QWidget parent;
        QLineEdit control(&parent);
        if (!value.isValid())
            value = QVariant::fromValue(static_cast<QWidget*>(&control));
        TASLink link(&parent);
        const QMetaObject* meta = link.metaObject();
        const int index = meta->indexOfProperty(name.constData());
        // The index must belong to a property declared by the link itself, not one inherited from
        // QWidget.
        QVERIFY(index >= TASLink::staticMetaObject.propertyOffset());
        const QMetaProperty property = meta->property(index);
        QVERIFY(property.hasNotifySignal());
        QSignalSpy spy(&link, property.notifySignal());
        QVERIFY(spy.isValid());
        // The starting value must differ, so the first setProperty is a real change.
        QVERIFY(link.property(name.constData()) != value);
        QVERIFY(link.setProperty(name.constData(), value));
        QCOMPARE(link.property(name.constData()), value);
        QCOMPARE(spy.count(), 1);
        // The signal carries the new value as its first argument.
        QCOMPARE(spy.at(0).value(0), value);
        // Setting the same value again succeeds but emits nothing.
        QVERIFY(link.setProperty(name.constData(), value));
        QCOMPARE(spy.count(), 1);
    }
    void noOtherProperties()
    {
        QStringList names;
        // Only properties from propertyOffset onward are listed, that is, those the link declares
        // itself.
        for (int i = TASLink::staticMetaObject.propertyOffset(); i < TASLink::staticMetaObject.propertyCount(); ++i)
            names << QString::fromLatin1(TASLink::staticMetaObject.property(i).name());
        names.sort();
        QStringList expected{"Alignment", "AutoSize", "Caption", "FocusControl", "FontColor", "Layout",
                             "LinkColor", "ParentFont", "ShadowColor", "ShadowPos", "ShadowSize",
                             "ShowAccelChar", "ShowFocus", "Transparent", "URLEnabled", "URLType",
                             "URLTypeAdd", "WordWrap"};
        expected.sort();
        QCOMPARE(names, expected);
    }

    void hoverWithEqualColoursRepaintsWithoutRefit()
    {
        QWidget window;
        window.resize(300, 100);
        auto* link = new CountingLink(&window);
        link->move(50, 30);  // away from where the pointer rests
        link->setPalette(testPalette());
        link->setFont(testFont());
        link->setFontColor(numiva::clHotLight);
        link->setLinkColor(numiva::clHotLight);
        link->setCaption(QStringLiteral("Numiva"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Resizing away from the fitted size makes any new fit visible as a size change.
        link->resize(200, 40);  // not the fitted size: a re-fit would show
        QCoreApplication::processEvents();

        const int before = link->paints;
        enter(link);
        // With equal font and link colours, entering still repaints, but the link keeps its manual
        // size and its font colour.
        QTRY_VERIFY(link->paints > before);
        QCOMPARE(link->size(), QSize(200, 40));
        QCOMPARE(link->fontColor(), numiva::clHotLight);
        leave(link);
        QCOMPARE(link->size(), QSize(200, 40));
        // After leaving, the size is unchanged and the text is drawn in the Link role's colour.
        QVERIFY(pixelsOf(render(*link), hotLight).size() > 20);
    }

    void hoverSwapsColourAndBack()
    {
        QWidget window;
        window.resize(300, 100);
        window.setFont(testFont());
        auto* link = new TASLink(&window);
        link->move(50, 30);  // away from where the pointer rests, which would enter it on showing
        link->setPalette(testPalette());
        link->setLinkColor(TColor::fromQColor(magenta));
        link->setCaption(QStringLiteral("Numiva"));
        const QSize fitted = link->size();
        QVERIFY(link->parentFont());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        link->resize(200, 40);

        enter(link);
        QCOMPARE(link->fontColor(), TColor::fromQColor(magenta));
        // Entering sets the font colour to the link colour. That counts as a font change:
        // ParentFont turns off and the link fits to its text again.
        QCOMPARE(link->size(), fitted);  // a colour change is a font change: the link re-fits
        QVERIFY(!link->parentFont());
        QImage image = render(*link);
        QVERIFY(pixelsOf(image, black).empty());
        const Pixels pointed = pixelsOf(image, magenta);
        QVERIFY(pointed.size() > 20);

        leave(link);
        // Leaving restores the font colour that was in effect before hover.
        QCOMPARE(link->fontColor(), numiva::clWindowText);
        image = render(*link);
        QVERIFY(pixelsOf(image, magenta).empty());
        // Same text, the font's own colour again (the shadow of size 1 lies beneath it).
        QCOMPARE(pixelsOf(image, black), pointed);

        // The link colour takes effect at the next entry only.
        link->setLinkColor(TColor::fromRgb(0, 128, 128));
        QVERIFY(pixelsOf(render(*link), QColor(0, 128, 128)).empty());
        enter(link);
        QCOMPARE(pixelsOf(render(*link), QColor(0, 128, 128)), pointed);
    }

    void systemColours_data()
    {
        QTest::addColumn<TColor>("colour");
        QTest::addColumn<QColor>("rgb");
        QTest::newRow("button highlight") << numiva::clBtnHighlight << highlight;
        QTest::newRow("grey text") << numiva::clGrayText << grey;
        QTest::newRow("hot light") << numiva::clHotLight << hotLight;
        QTest::newRow("window text") << numiva::clWindowText << black;
        QTest::newRow("blue") << numiva::clBlue << QColor(0, 0, 255);
        QTest::newRow("RGB kept") << TColor::fromRgb(1, 2, 3) << QColor(1, 2, 3);
    }

    void systemColours()
    {
        QFETCH(TColor, colour);
        QFETCH(QColor, rgb);
        // System colours are resolved through the palette: BtnHighlight to Light, GrayText to
        // disabled WindowText, HotLight to Link, and WindowText to WindowText. Plain RGB values
        // pass through unchanged.
        QCOMPARE(colour.toRgb(testPalette()), rgb);
    }

    // What a link hands to the desktop is always a URL with a scheme or the file URL of an
    // absolute path: never a text that the desktop's opener could take for one of its options.
    void handedOver_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");  // what reaches the desktop, written out
        // Relative text, including option-like text such as "-h", becomes a file URL under the
        // current directory, so it never starts with a dash.
        const QString here = QDir::currentPath();
        QTest::newRow("mail address") << "mailto:info@numiva.example" << "mailto:info@numiva.example";
        QTest::newRow("web address") << "http://www.velvarin.example" << "http://www.velvarin.example";
        QTest::newRow("option-like caption") << "-h" << QString("file://" + here + "/-h");
        QTest::newRow("long option") << "--help" << QString("file://" + here + "/--help");
        QTest::newRow("relative file") << "notes/readme.txt" << QString("file://" + here + "/notes/readme.txt");
        QTest::newRow("web host without scheme") << "www.velvarin.example" << "http://www.velvarin.example";
        QTest::newRow("drive-letter path") << "C:\\notes.txt" << "file:///C:/notes.txt";
        QTest::newRow("absolute file") << "/tmp/a.txt" << "file:///tmp/a.txt";
    }
    void handedOver()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QVERIFY(ShellOpenFile(text));
        QCOMPARE(opened().size(), 1);
        const QUrl sent = opened().first();
        // The fully decoded form must match, and the URL must be absolute. Neither the plain nor
        // the encoded form may start with "-".
        QCOMPARE(sent.toString(QUrl::FullyDecoded), url);
        QVERIFY(!sent.isRelative());
        QVERIFY(!sent.toString().startsWith(QLatin1Char('-')));
        QVERIFY(!sent.toEncoded().startsWith('-'));
    }

    // A text that is no valid URL is refused: nothing reaches the desktop.
    void brokenAddressRefused_data()
    {
        QTest::addColumn<QString>("text");
        // An unclosed IPv6 bracket and a host spelled like an option must both be refused.
        QTest::newRow("unclosed address") << "http://[::1";
        QTest::newRow("option as host") << "file://-h";
    }
    void brokenAddressRefused()
    {
        QFETCH(QString, text);
        QVERIFY(!ShellOpenFile(text));
        // A refused text leaves the history empty, so no attempt is recorded.
        QVERIFY(opened().isEmpty());
    }
};

QTEST_MAIN(TestASLink)
#include "tst_taslink.moc"
