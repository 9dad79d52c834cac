#pragma once
// Pictures inside the report documents: a chart picture travels in a text document as one object
// character whose format carries the recorded drawing, so that copies of the document keep it and
// every layout can draw it.

#include "charts/ChartPicture.h"
#include "metafile/WmfPaintEngine.h"

#include <QByteArray>
#include <QTextFormat>

#include <optional>

class QTextCursor;
class QTextDocument;

namespace numiva {

// Text documents hold a picture as one object character with this object type.
inline constexpr int kReportPictureObjectType = QTextFormat::UserObject + 1;

// Inserts the picture at the cursor as one object character.
void insertReportPicture(QTextCursor& cursor, const ChartPicture& picture);

// The picture that a character format carries, if it is one of ours.
std::optional<ChartPicture> reportPictureOf(const QTextFormat& format);

// A picture as the Windows metafile of its size that the RTF holds.
QByteArray pictureMetafile(const ChartPicture& picture, WmfGradientFill gradientFill = WmfGradientFill::Bitmap);

// Lets a document lay out and draw its pictures (needed once per document layout, also for clones).
// With a text width (layout units), a picture wider than it is laid out at that width, keeping its
// proportions, as on the report's pages (ReportPage); without one at its own size.
void enableReportPictures(QTextDocument* document, double textWidth = 0);

}  // namespace numiva
