#pragma once
// Pictures inside the report documents (profile and life charts). A picture is recorded once as
// vector drawing commands with its on-screen size; it is drawn at any scale (screen, printer, PDF)
// and rendered to a raster image only where a file format needs one (RTF).

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QTextFormat>
#include <QTextObjectInterface>

#include <functional>
#include <optional>

class QPainter;
class QTextCursor;
class QTextDocument;
class QTextCharFormat;

namespace numiva {

class ReportPicture {
public:
    ReportPicture() = default;

    // Records what draw paints onto a surface of the given logical size (pixels at 96 dpi).
    static ReportPicture record(QSize size, const std::function<void(QPainter&)>& draw);

    bool isNull() const { return data_.isEmpty(); }
    QSize size() const { return size_; }
    const QByteArray& data() const { return data_; }

    // Draws the picture scaled into target.
    void paint(QPainter& painter, const QRectF& target) const;

    // A raster copy at scale times the logical size, on a white background.
    QImage toImage(qreal scale = 1.0) const;

    friend bool operator==(const ReportPicture& a, const ReportPicture& b)
    {
        return a.size_ == b.size_ && a.data_ == b.data_;
    }

    // Rebuilds a picture from what data() and size() gave.
    static ReportPicture fromParts(QByteArray data, QSize size) { return ReportPicture(std::move(data), size); }

private:
    ReportPicture(QByteArray data, QSize size) : data_(std::move(data)), size_(size) {}

    QByteArray data_;  // QPicture stream
    QSize size_;
};

// Text documents hold a picture as one object character with this object type.
inline constexpr int kReportPictureObjectType = QTextFormat::UserObject + 1;

// Inserts the picture at the cursor as one object character.
void insertReportPicture(QTextCursor& cursor, const ReportPicture& picture);

// The picture that a character format carries, if it is one of ours.
std::optional<ReportPicture> reportPictureOf(const QTextFormat& format);

// Lets a document lay out and draw its pictures (needed once per document layout, also for clones).
void enableReportPictures(QTextDocument* document);

}  // namespace numiva
