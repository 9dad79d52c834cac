#pragma once
// Colours as the controls keep them, and the named colours the program uses.

#include <QColor>
#include <QtGlobal>

class QPalette;

namespace numiva {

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

    constexpr quint32 value() const { return value_; }
    constexpr bool isSystem() const { return (value_ & 0xFF000000u) == 0xFF000000u; }

    // The RGB value to draw with.
    QColor toRgb(const QPalette& palette) const;

    friend constexpr bool operator==(TColor, TColor) = default;

private:
    constexpr explicit TColor(quint32 value) : value_(value) {}
    quint32 value_ = 0;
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

}  // namespace numiva
