#include "report/ReportPicture.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPicture>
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

ReportPicture ReportPicture::record(QSize size, const std::function<void(QPainter&)>& draw)
{
    QPicture picture;
    picture.setBoundingRect(QRect(QPoint(0, 0), size));
    {
        QPainter painter(&picture);
        draw(painter);
    }
    return ReportPicture(QByteArray(picture.data(), picture.size()), size);
}

void ReportPicture::paint(QPainter& painter, const QRectF& target) const
{
    if (isNull() || size_.isEmpty())
        return;
    QPicture picture;
    picture.setData(data_.constData(), static_cast<uint>(data_.size()));
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / size_.width(), target.height() / size_.height());
    painter.setClipRect(QRect(QPoint(0, 0), size_), Qt::IntersectClip);
    // Playing a picture back scales it by the device's resolution over the recording one; the
    // target rectangle already says how large it is.
    if (const QPaintDevice* device = painter.device()) {
        painter.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                      double(picture.logicalDpiY()) / device->logicalDpiY());
    }
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

QImage ReportPicture::toImage(qreal scale) const
{
    const QSize pixels = (QSizeF(size_) * scale).toSize().expandedTo(QSize(1, 1));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

void insertReportPicture(QTextCursor& cursor, const ReportPicture& picture)
{
    QTextCharFormat format;
    format.setObjectType(kReportPictureObjectType);
    format.setProperty(DataProperty, picture.data());
    format.setProperty(SizeProperty, QSizeF(picture.size()));
    format.setProperty(DigestProperty, static_cast<int>(qHash(picture.data()) & 0x7fffffff));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
}

std::optional<ReportPicture> reportPictureOf(const QTextFormat& format)
{
    if (format.objectType() != kReportPictureObjectType)
        return std::nullopt;
    const QByteArray data = format.property(DataProperty).toByteArray();
    const QSize size = format.property(SizeProperty).toSizeF().toSize();
    if (data.isEmpty())
        return std::nullopt;
    return ReportPicture::fromParts(data, size);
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
