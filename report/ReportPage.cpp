/*
 * Defines the report's A4 page, converts it to RTF twips and screen pixels, and scales pictures
 * down to the text width. rtfPaper and textWidthTwips both start from layout() in millimetres and
 * round each length with the same helper, so their numbers agree.
 */
#include "report/ReportPage.h"

#include <QMarginsF>
#include <QPageSize>

#include <cmath>

namespace numiva {

namespace {

constexpr double kTwipsPerPoint = 20.0;

int twips(double points)
{
    // Rounds to the nearest twip: 210 mm is 595.28 points, which gives 11905.5 and so 11906.
    return static_cast<int>(std::lround(points * kTwipsPerPoint));
}

}  // namespace

QPageLayout ReportPage::layout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 15),
                       QPageLayout::Millimeter);
}

QByteArray ReportPage::rtfPaper()
{
    const QPageLayout page = layout();
    // From millimetres: the layout's points are whole, which would put A4 a few twips off.
    const QSizeF exact = page.pageSize().size(QPageSize::Millimeter) * (72.0 / 25.4);
    const QMarginsF margins = page.margins(QPageLayout::Millimeter) * (72.0 / 25.4);
    return "\\paperw" + QByteArray::number(twips(exact.width())) + "\\paperh" + QByteArray::number(twips(exact.height()))
           + "\\margl" + QByteArray::number(twips(margins.left())) + "\\margr" + QByteArray::number(twips(margins.right()))
           + "\\margt" + QByteArray::number(twips(margins.top())) + "\\margb" + QByteArray::number(twips(margins.bottom()));
}

int ReportPage::textWidthTwips()
{
    const QPageLayout page = layout();
    const double paper = page.pageSize().size(QPageSize::Millimeter).width() * (72.0 / 25.4);
    const QMarginsF margins = page.margins(QPageLayout::Millimeter) * (72.0 / 25.4);
    // Each length is rounded before the subtraction, as in rtfPaper: 11906 − 1134 − 1134 = 9638.
    return twips(paper) - twips(margins.left()) - twips(margins.right());
}

double ReportPage::textWidthPixels()
{
    return textWidthTwips() / 15.0;  // 1440 twips and 96 pixels to the inch
}

QSizeF ReportPage::fitted(QSizeF size, double textWidth)
{
    // The size is returned unchanged when no width is given, when the picture already fits, or
    // when its width is not positive; 800×400 at a width of 640 becomes 640×320.
    if (textWidth <= 0 || size.width() <= textWidth || size.width() <= 0)
        return size;
    return QSizeF(textWidth, size.height() * textWidth / size.width());
}

}  // namespace numiva
