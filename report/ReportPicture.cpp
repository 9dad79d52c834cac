#include "report/ReportPicture.h"

#include "metafile/WmfPaintDevice.h"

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

class PictureObjectHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override
    {
        return format.property(SizeProperty).toSizeF();
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override
    {
        if (auto picture = reportPictureOf(format))
            picture->paint(*painter, rect);
    }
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

void enableReportPictures(QTextDocument* document)
{
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    if (layout->handlerForObject(kReportPictureObjectType))
        return;
    layout->registerHandler(kReportPictureObjectType, new PictureObjectHandler(layout));
}

}  // namespace numiva

#include "ReportPicture.moc"
