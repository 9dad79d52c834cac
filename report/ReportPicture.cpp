#include "report/ReportPicture.h"

#include "metafile/WmfPaintDevice.h"
#include "report/ReportPage.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace numiva {

namespace {

enum Property {
    DataProperty = QTextFormat::UserProperty + 1,
    SizeProperty,
    // A number made from the drawing: documents find an equal format by hashing its properties,
    // and they hash a byte array by its type alone, so without it every picture would collide
    // with every other one.
    DigestProperty,
};

// Draws the pictures of a document's layout; with a text width, a picture wider than it is shown
// at that width with its proportions (pages), without one at its own size (the screen).
class PictureObjectHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    PictureObjectHandler(QObject* parent, double textWidth) : QObject(parent), textWidth_(textWidth) {}

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override
    {
        return ReportPage::fitted(format.property(SizeProperty).toSizeF(), textWidth_);
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override
    {
        if (auto picture = reportPictureOf(format))
            picture->paint(*painter, rect);
    }

    double textWidth() const { return textWidth_; }

private:
    double textWidth_ = 0;
};

}  // namespace

void insertReportPicture(QTextCursor& cursor, const ChartPicture& picture)
{
    QTextCharFormat format;
    format.setObjectType(kReportPictureObjectType);
    format.setProperty(DataProperty, picture.data());
    format.setProperty(SizeProperty, QSizeF(picture.size()));
    format.setProperty(DigestProperty, static_cast<int>(qHash(picture.data()) & 0x7fffffff));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

std::optional<ChartPicture> reportPictureOf(const QTextFormat& format)
{
    if (format.objectType() != kReportPictureObjectType)
        return std::nullopt;
    const QByteArray data = format.property(DataProperty).toByteArray();
    const QSize size = format.property(SizeProperty).toSizeF().toSize();
    if (data.isEmpty())
        return std::nullopt;
    return ChartPicture::fromParts(data, size);
}

QByteArray pictureMetafile(const ChartPicture& picture, WmfGradientFill gradientFill)
{
    return WmfPaintDevice::metafileOf(
        picture.size(), [&](QPainter& painter) { picture.paint(painter, QRectF(QPointF(0, 0), QSizeF(picture.size()))); },
        gradientFill);
}

void enableReportPictures(QTextDocument* document, double textWidth)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    if (auto* old = dynamic_cast<PictureObjectHandler*>(layout->handlerForObject(kReportPictureObjectType))) {
        if (old->textWidth() == textWidth)
            return;
        layout->unregisterHandler(kReportPictureObjectType, old);
        delete old;
    }
    layout->registerHandler(kReportPictureObjectType, new PictureObjectHandler(layout, textWidth));
}

}  // namespace numiva

#include "ReportPicture.moc"
