#pragma once
// Label text drawing: draws or measures a caption inside a rectangle the way the desktop's labels
// do. Lines start at the rectangle's top and are aligned left, centred or right; CR LF, CR and LF
// start new lines; word breaking wraps at the rectangle's width; tabs move to the next stop every
// eight average character widths; "&" marks the next character as the accelerator (drawn
// underlined, the "&" itself not drawn) and "&&" stands for one ampersand, unless NoPrefix is given.

#include <QChar>
#include <QColor>
#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace numiva {

// Format flags of drawLabelText.
namespace dt {
inline constexpr unsigned Left = 0x0;
inline constexpr unsigned Center = 0x1;
inline constexpr unsigned Right = 0x2;
inline constexpr unsigned WordBreak = 0x10;
inline constexpr unsigned ExpandTabs = 0x40;
inline constexpr unsigned CalcRect = 0x400;
inline constexpr unsigned NoPrefix = 0x800;
}  // namespace dt

// Draws text with the painter's pen inside rect, clipped to it. With dt::CalcRect nothing is drawn
// (painter may then be null) and rect keeps its top-left corner while its size becomes the text's
// extent: the widest line and the height of all lines; with dt::WordBreak the lines are first
// broken at the given width. Returns the text's height (0 for an empty text). Tabs are always
// expanded; dt::ExpandTabs is accepted for completeness.
int drawLabelText(QPainter* painter, const QFont& font, const QString& text, QRect& rect, unsigned flags);

// Where the shadow lies relative to the text.
enum class TShadowPosition { spLeftTop, spLeftBottom, spRightBottom, spRightTop };

// Draws (or, with dt::CalcRect, measures) text with a shadow of shadowSize pixels at position:
// the shadow copy first in shadowColor, then the text in textColor over it. rect comes back as the
// union of the two rectangles. Returns the text's height plus shadowSize when that height is
// positive. painter may be null when measuring.
int DrawShadowText(QPainter* painter, const QFont& font, const QString& text, QRect& rect, unsigned flags,
                   int shadowSize, const QColor& shadowColor, const QColor& textColor, TShadowPosition position);

// The accelerator character of a caption: the character after a single "&" ("&&" is a literal
// ampersand; with several markers the last one counts). A null QChar when there is none.
QChar accelCharOf(const QString& caption);

}  // namespace numiva
