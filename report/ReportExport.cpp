/*
 * Turns a report into file bytes and saves them, choosing plain text, PDF or RTF from the file's
 * extension. A whole QTextDocument is converted in memory by reportFileContent and then handed to
 * writeFileSafely. A ReportSource is instead written piece by piece into a temporary file through
 * PieceFile and writePieces, then mapped and handed to writeFileSafely without a copy. Both
 * saveReport paths check the target with notARegularFileText before any work. Each wraps or counts
 * progress so that a stop can be told apart from a failure, and returns Cancelled before anything
 * is written.
 */
#include "report/ReportExport.h"

#include "report/ReportPage.h"
#include "report/ReportPrinter.h"
#include "report/ReportSource.h"
#include "report/RtfWriter.h"
#include "system/SafeFileWrite.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

namespace numiva {

namespace {

// Dots per inch set on every QPdfWriter here, so the in-memory and the piece-by-piece PDF paths
// use the same resolution.
constexpr int kPdfResolution = 1200;

void setError(QString* error, const QString& text)
{
    // Lets callers pass a null error pointer when they do not want the message.
    if (error)
        *error = text;
}

}  // namespace

ReportFileFormat reportFormatForFileName(const QString& fileName)
{
    // Only '/' counts as a folder separator: for "C:/a.b/report" the own name is "report", which
    // has no dot, so the result is RTF.
    const QString ownName = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = ownName.lastIndexOf(u'.');
    if (dot < 0)
        return ReportFileFormat::Rtf;
    // The extension is everything after the last dot and is compared without regard to case:
    // "x.PDF" gives Pdf, "x.tar.txt" gives PlainText, and "x.doc" falls through to RTF.
    const QStringView extension = QStringView(ownName).mid(dot + 1);
    if (extension.compare(u"txt", Qt::CaseInsensitive) == 0)
        return ReportFileFormat::PlainText;
    if (extension.compare(u"pdf", Qt::CaseInsensitive) == 0)
        return ReportFileFormat::Pdf;
    return ReportFileFormat::Rtf;
}

QByteArray reportPlainText(const QTextDocument& document)
{
    QString text;
    // Each block is one paragraph. Object characters such as pictures become a blank, and soft
    // line breaks become real newlines, so one paragraph may yield several lines.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        line.replace(QChar::ObjectReplacementCharacter, u' ');
        line.replace(QChar::LineSeparator, u'\n');
        text += line;
        text += u'\n';
    }
    return text.toUtf8();
}

QPageLayout reportPdfPageLayout()
{
    return ReportPage::layout();
}

QByteArray reportPdf(const QTextDocument& document, const QString& title, const ReportProgress& progress)
{
    QByteArray pdf;
    // The PDF is written straight into pdf through this buffer.
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Numiva"));
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(reportPdfPageLayout());
        pages = paintReport(document, writer, progress);
    }
    buffer.close();
    // paintReport gives -1 when progress stopped and 0 when painting failed; both become an empty
    // result here.
    return pages > 0 ? pdf : QByteArray();
}

QByteArray reportFileContent(const QTextDocument& document, ReportFileFormat format, const ReportProgress& progress)
{
    switch (format) {
    case ReportFileFormat::PlainText:
        // The text is made in one go, so progress gets a single step of 1 of 1 afterwards; a stop
        // then discards the finished text and returns empty.
        if (QByteArray text = reportPlainText(document); continueWork(progress, 1, 1))
            return text;
        return {};
    case ReportFileFormat::Pdf:
        // The PDF's title is the report's document name.
        return reportPdf(document, reportDocumentName(), progress);
    case ReportFileFormat::Rtf:
        break;
    }
    // RTF is also what an unknown format value gets.
    return documentToRtf(document, progress);
}

namespace {

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

bool saveReport(const QTextDocument& document, const QString& fileName, QString* error)
{
    // Any result but Done, including Cancelled, becomes false.
    return saveReport(document, fileName, ReportProgress(), error) == ReportResult::Done;
}

ReportResult saveReport(const QTextDocument& document, const QString& fileName, const ReportProgress& progress,
                        QString* error)
{
    // Refusals come before the report is made: they need no content and must write nothing.
    if (!fileName.isEmpty()) {
        // A non-empty text means the path is refused; an empty file name skips this check and is
        // left to writeFileSafely.
        const QString refusal = notARegularFileText(QFileInfo(fileName).absoluteFilePath());
        if (!refusal.isEmpty()) {
            setError(error, refusal);
            return ReportResult::Failed;
        }
    }
    bool stopped = false;
    // reportFileContent returns empty both when stopped and when it fails, so this wrapper records
    // the stop, and stopped is what separates Cancelled from Failed.
    const ReportProgress watched = [&](int done, int total) {
        stopped = !continueWork(progress, done, total);
        return !stopped;
    };
    const QByteArray content = reportFileContent(document, reportFormatForFileName(fileName), watched);
    if (stopped)
        return ReportResult::Cancelled;
    // The message names the absolute path with native separators.
    if (content.isEmpty()) {
        setError(error, QStringLiteral("Не удалось сохранить файл \"%1\": отчёт не удалось подготовить в этом формате.")
                            .arg(nativePath(QFileInfo(fileName).absoluteFilePath())));
        return ReportResult::Failed;
    }
    return writeFileSafely(fileName, content, error) ? ReportResult::Done : ReportResult::Failed;
}

namespace {

// Writes a report given in pieces into a temporary file, in the format chosen; false when progress
// stopped it or the file could not be written (then *failure says why).
class PieceFile {
public:
    bool open()
    {
        // The template puts the file in the system temporary folder; QTemporaryFile replaces
        // XXXXXX with a unique part and removes the file when the object is destroyed.
        file_.setFileTemplate(QDir(QDir::tempPath()).filePath(QStringLiteral("numiva-report-XXXXXX")));
        return file_.open();
    }
    // Empty bytes count as written; otherwise every byte must be taken, and a short write is a
    // failure.
    bool write(const QByteArray& bytes) { return bytes.isEmpty() || file_.write(bytes) == bytes.size(); }
    QFile& file() { return file_; }
    QString errorString() const { return file_.errorString(); }

private:
    QTemporaryFile file_;
};

// Progress counts pieces + 1 steps: one for each finished piece, with the last left to saveReport
// after the content is flushed. stopped is set only when progress refuses a step, so a false
// return without it means a write failed.
bool writePieces(const ReportSource& source, ReportFileFormat format, PieceFile& out, const ReportProgress& progress,
                 bool* stopped)
{
    const int pieces = source.pieceCount();
    const auto step = [&](int done) {
        if (!continueWork(progress, done, pieces + 1)) {
            *stopped = true;
            return false;
        }
        return true;
    };
    switch (format) {
    case ReportFileFormat::PlainText:
        // With three pieces, the steps reported are 1, 2 and 3 of 4.
        for (int i = 0; i < pieces; ++i) {
            if (!out.write(reportPlainText(*source.piece(i))))
                return false;
            if (!step(i + 1))
                return false;
        }
        return true;
    case ReportFileFormat::Rtf: {
        // The header names the fonts and colours the pieces used: the body goes into a file of its
        // own first and follows the header once it is complete.
        PieceFile body;
        // A second temporary file holds the body until the header is known.
        if (!body.open())
            return false;
        RtfPieceWriter writer(source.defaultFont());
        for (int i = 0; i < pieces; ++i) {
            if (!body.write(writer.piece(*source.piece(i))))
                return false;
            if (!step(i + 1))
                return false;
        }
        if (!out.write(writer.header()) || !body.file().seek(0))
            return false;
        while (!body.file().atEnd()) {
            // The body is copied back in chunks of 1 << 20 = 1,048,576 bytes; an empty read before
            // the end counts as a failure.
            const QByteArray chunk = body.file().read(1 << 20);
            if (chunk.isEmpty() || !out.write(chunk))
                return false;
        }
        return out.write(RtfPieceWriter::footer());
    }
    case ReportFileFormat::Pdf: {
        // The PDF is painted directly onto the output's temporary file.
        int painted = 0;
        {
            QPdfWriter writer(&out.file());
            writer.setTitle(reportDocumentName());
            writer.setCreator(QStringLiteral("Numiva"));
            writer.setResolution(kPdfResolution);
            writer.setPageLayout(reportPdfPageLayout());
            // paintReport opens with step 0, which saveReport has already reported, so it passes
            // without asking progress; each later piece count goes through step with the total
            // pieces + 1.
            painted = paintReport(source, writer, [&](int done, int) { return done == 0 || step(done); });
        }
        // The writer's scope has ended, so the PDF is complete in the file; painted is -1 after a
        // stop and 0 on failure.
        return painted > 0;
    }
    }
    // Reached only when format holds none of the three values.
    return false;
}

}  // namespace

ReportResult saveReport(const ReportSource& source, const QString& fileName, const ReportProgress& progress,
                        QString* error)
{
    // The absolute native path, made once for the error messages below.
    const QString path = nativePath(QFileInfo(fileName).absoluteFilePath());
    if (!fileName.isEmpty()) {
        const QString refusal = notARegularFileText(QFileInfo(fileName).absoluteFilePath());
        if (!refusal.isEmpty()) {
            setError(error, refusal);
            return ReportResult::Failed;
        }
    }
    // Step 0 is asked before the temporary file is made, so a stop here creates nothing.
    if (!continueWork(progress, 0, source.pieceCount() + 1))
        return ReportResult::Cancelled;
    PieceFile content;
    bool stopped = false;
    const bool opened = content.open();
    // writePieces runs only when the temporary file opened; a failed open leaves written false and
    // stopped false, which gives Failed with the file's error text.
    const bool written = opened && writePieces(source, reportFormatForFileName(fileName), content, progress, &stopped);
    if (stopped)
        return ReportResult::Cancelled;
    // Flushing puts everything written into the file, so the size read next is the whole content.
    if (!written || !content.file().flush()) {
        setError(error, QStringLiteral("Не удалось сохранить файл \"%1\": отчёт не удалось подготовить во временной "
                                       "папке \"%2\" (%3). Файл не изменён.")
                            .arg(path, nativePath(QDir::tempPath()), content.errorString()));
        return ReportResult::Failed;
    }
    // The final step comes after the content is complete and before writeFileSafely, so a stop
    // here still leaves the target untouched.
    if (!continueWork(progress, source.pieceCount() + 1, source.pieceCount() + 1))
        return ReportResult::Cancelled;
    // The file's content is read from the temporary file as the system pages it in, not copied.
    const qint64 size = content.file().size();
    // A mapping is needed only for a non-empty file; an empty one is written as an empty
    // QByteArray.
    uchar* mapped = size > 0 ? content.file().map(0, size) : nullptr;
    if (size > 0 && !mapped) {
        setError(error, QStringLiteral("Не удалось сохранить файл \"%1\": временный файл отчёта не удалось прочитать "
                                       "(%2). Файл не изменён.")
                            .arg(path, content.errorString()));
        return ReportResult::Failed;
    }
    // fromRawData wraps the mapped bytes without copying, so bytes is valid only until the unmap
    // below, which therefore comes after writeFileSafely.
    const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size) : QByteArray();
    const bool saved = writeFileSafely(fileName, bytes, error);
    if (mapped)
        content.file().unmap(mapped);
    return saved ? ReportResult::Done : ReportResult::Failed;
}

}  // namespace numiva
