#include "report/ReportPrinter.h"

#include "report/ReportPicture.h"
#include "report/ReportSource.h"
#include "system/OutlineStandIn.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPicture>
#include <QPrinter>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <functional>
#include <memory>

namespace numiva {

namespace {

constexpr double kLayoutDpi = 96.0;

// A copy of a document laid out on pages of a given size, with fonts measured at 96 dpi whatever
// the screen's resolution is.
class PagedCopy {
public:
    PagedCopy(const QTextDocument& document, QSizeF pageSize) : device_(1, 1, QImage::Format_ARGB32)
    {
        device_.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        device_.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        copy_.reset(document.clone());
        QAbstractTextDocumentLayout* layout = copy_->documentLayout();
        layout->setPaintDevice(&device_);
        enableReportPictures(copy_.get(), pageSize.width());  // a picture wider than the page is fitted to it
        // Paper shows outlines only: a colour emoji would leave a hole.
        OutlineStandIn::standInDocument(*copy_);
        copy_->setDocumentMargin(0);
        copy_->setPageSize(pageSize);
    }

    QTextDocument& document() { return *copy_; }

private:
    QImage device_;  // declared first: the copy's layout refers to it until the copy is gone
    std::unique_ptr<QTextDocument> copy_;
};

}  // namespace

QString reportDocumentName()
{
    return QStringLiteral("Печать данных из Numiva");
}

QSizeF reportPageSize(const QPageLayout& layout)
{
    const QRectF points = layout.paintRect(QPageLayout::Point);
    return points.size() * (kLayoutDpi / 72.0);
}

int reportPageCount(const QTextDocument& document, const QPageLayout& layout)
{
    PagedCopy copy(document, reportPageSize(layout));
    return copy.document().pageCount();
}

namespace {

// Paints page `index` of a laid-out copy at the painter's origin, scaled to the device.
void paintPage(QPainter& painter, QTextDocument& laidOut, QSizeF page, int index, double scaleX, double scaleY)
{
    const QRectF view(0, index * page.height(), page.width(), page.height());
    painter.save();
    painter.scale(scaleX, scaleY);
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);  // automatic text colour on paper
    laidOut.documentLayout()->draw(&painter, context);
    painter.restore();
}

// Pages painted onto a device one after the other, each scaled from the layout's resolution to the
// device's: begin() opens the device, paint() starts a new page for every page after the first.
class PagePainting {
public:
    PagePainting(QPagedPaintDevice& device, QSizeF page) : device_(device), page_(page) {}

    bool begin()
    {
        if (!painter_.begin(&device_))
            return false;
        scaleX_ = device_.logicalDpiX() / kLayoutDpi;
        scaleY_ = device_.logicalDpiY() / kLayoutDpi;
        return true;
    }

    // False when the device would not start a new page (the painting is then ended).
    bool paint(QTextDocument& laidOut, int index)
    {
        if (painted_ > 0 && !device_.newPage()) {
            painter_.end();
            return false;
        }
        paintPage(painter_, laidOut, page_, index, scaleX_, scaleY_);
        ++painted_;
        return true;
    }

    // The pages painted, or 0 when the device could not be finished.
    int finish() { return painter_.end() ? painted_ : 0; }

    // Stops a print job (no page of it printed) or ends the file.
    void abort()
    {
        if (auto* printer = dynamic_cast<QPrinter*>(&device_))
            printer->abort();
        painter_.end();
    }

private:
    QPagedPaintDevice& device_;
    QSizeF page_;
    QPainter painter_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    int painted_ = 0;
};

}  // namespace

int paintReport(const QTextDocument& document, QPagedPaintDevice& device, const ReportProgress& progress)
{
    const QSizeF page = reportPageSize(device.pageLayout());
    if (page.isEmpty())
        return 0;
    PagedCopy copy(document, page);
    QTextDocument& laidOut = copy.document();
    const int pages = laidOut.pageCount();

    // Stopped before the device is opened: no job, no file.
    if (!continueWork(progress, 0, pages))
        return -1;
    PagePainting painting(device, page);
    if (!painting.begin())
        return 0;
    for (int index = 0; index < pages; ++index) {
        if (!painting.paint(laidOut, index))
            return 0;
        if (!continueWork(progress, index + 1, pages)) {
            painting.abort();
            return -1;
        }
    }
    return painting.finish();
}

int paintReport(const ReportSource& source, QPagedPaintDevice& device, const ReportProgress& progress)
{
    const QSizeF page = reportPageSize(device.pageLayout());
    if (page.isEmpty())
        return 0;
    const int pieces = source.pieceCount();
    if (!continueWork(progress, 0, pieces))
        return -1;
    PagePainting painting(device, page);
    if (!painting.begin())
        return 0;
    for (int piece = 0; piece < pieces; ++piece) {
        // One piece laid out at a time; the next begins on a new page.
        PagedCopy copy(*source.piece(piece), page);
        QTextDocument& laidOut = copy.document();
        const int pages = laidOut.pageCount();
        for (int index = 0; index < pages; ++index) {
            if (!painting.paint(laidOut, index))
                return 0;
        }
        if (!continueWork(progress, piece + 1, pieces)) {
            painting.abort();
            return -1;
        }
    }
    return painting.finish();
}

bool printReport(const QTextDocument& document, QPrinter& printer, const QString& documentName, QString* error)
{
    return printReport(document, printer, ReportProgress(), documentName, error) == ReportResult::Done;
}

namespace {

using PagePainter = std::function<int(QPagedPaintDevice&, const ReportProgress&)>;

ReportResult printWith(const PagePainter& paint, QPrinter& printer, const ReportProgress& progress,
                       const QString& documentName, QString* error)
{
    printer.setDocName(documentName);
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());

    bool begun = false;  // pages went to the printer
    const ReportProgress watched = [&](int done, int total) {
        begun = begun || done > 0;
        return continueWork(progress, done, total);
    };
    const int painted = paint(printer, progress ? watched : ReportProgress());
    if (painted < 0) {
        // A print into a file cannot be aborted: the unfinished file goes.
        if (begun && printer.outputFormat() == QPrinter::PdfFormat && printer.printerState() != QPrinter::Aborted &&
            !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return ReportResult::Cancelled;
    }
    if (painted > 0 && printer.printerState() != QPrinter::Error)
        return ReportResult::Done;
    if (error) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        *error = QStringLiteral("Cannot print the document \"%1\" on \"%2\"").arg(documentName, target);
    }
    return ReportResult::Failed;
}

}  // namespace

ReportResult printReport(const QTextDocument& document, QPrinter& printer, const ReportProgress& progress,
                         const QString& documentName, QString* error)
{
    return printWith([&](QPagedPaintDevice& device, const ReportProgress& watched) {
        return paintReport(document, device, watched);
    }, printer, progress, documentName, error);
}

ReportResult printReport(const ReportSource& source, QPrinter& printer, const ReportProgress& progress,
                         const QString& documentName, QString* error)
{
    return printWith([&](QPagedPaintDevice& device, const ReportProgress& watched) {
        return paintReport(source, device, watched);
    }, printer, progress, documentName, error);
}

}  // namespace numiva
