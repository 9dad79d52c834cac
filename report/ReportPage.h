#pragma once
// The page the saved report is laid out for: A4 portrait with 20 mm margins left and right and
// 15 mm at the top and bottom. The PDF is made on it, the RTF names it (paper and margins), and a
// picture wider than its text width is shown at that width, keeping its proportions, in the RTF,
// the PDF and on printed pages alike (a picture's own size counts at 96 pixels per inch).

#include <QByteArray>
#include <QPageLayout>
#include <QSizeF>

namespace numiva {

class ReportPage {
public:
    // A4 portrait with the report's margins, in millimetres.
    static QPageLayout layout();

    // The paper and the margins as RTF document properties, in twips:
    // \paperw11906\paperh16838\margl1134\margr1134\margt850\margb850.
    static QByteArray rtfPaper();

    // The width of the text between the margins, in twips (9638) and in pixels at 96 dpi.
    static int textWidthTwips();
    static double textWidthPixels();

    // The size a picture of size takes on a page whose text is textWidth wide: its own when it
    // fits, else scaled down to that width with its proportions (same units in and out).
    static QSizeF fitted(QSizeF size, double textWidth);
};

}  // namespace numiva
