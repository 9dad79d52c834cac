#pragma once
// Text as the outlines of its glyphs, for pictures and documents whose readers cannot set the text
// themselves. Glyphs of colour fonts (emoji) are pictures without an outline: drawn as outlines they
// would vanish. A character whose glyph has no outline in the font Qt chose for it takes the glyph
// of a stand-in face that has one (Symbola, DejaVu), at the same place and size; where no stand-in
// has it, a hollow box of its width shows that something stands there. Never nothing.

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

class QTextDocument;

namespace numiva {

class OutlineStandIn {
public:
    // The faces that stand in, best first (monochrome faces with emoji and symbols).
    static QStringList faces();

    // Whether every visible character of the text has an outline in the font Qt draws it in.
    static bool hasOutlines(const QFont& font, const QString& text);

    // The outlines of the text set in the font from a baseline origin, as QPainterPath::addText
    // gives them, with stand-ins (from the faces given) for the characters that have none.
    static QPainterPath textPath(const QPointF& origin, const QFont& font, const QString& text,
                                 const QStringList& standInFaces = faces());

    // The same for a document about to be drawn where only outlines show (PDF, print): each run of
    // characters without an outline is set in a stand-in face, or, where none has them, becomes a
    // white square (U+25A1). Returns how many runs changed.
    static int standInDocument(QTextDocument& document, const QStringList& standInFaces = faces());

    // A font of one of the faces, at the size and weight of font, with an outline for the character;
    // nothing when none has one.
    static std::optional<QFont> standInFor(const QFont& font, const QString& character,
                                           const QStringList& standInFaces = faces());
};

}  // namespace numiva
