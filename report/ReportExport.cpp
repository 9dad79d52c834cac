#include "report/ReportExport.h"

#include "report/ReportPage.h"
#include "report/ReportPrinter.h"
#include "report/RtfWriter.h"
#include "system/SafeFileWrite.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>

namespace numiva {

namespace {

constexpr int kPdfResolution = 1200;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

ReportFileFormat reportFormatForFileName(const QString& fileName)
{
    const QString ownName = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = ownName.lastIndexOf(u'.');
    if (dot < 0)
        return ReportFileFormat::Rtf;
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
    return pages > 0 ? pdf : QByteArray();
}

QByteArray reportFileContent(const QTextDocument& document, ReportFileFormat format, const ReportProgress& progress)
{
    switch (format) {
    case ReportFileFormat::PlainText:
        if (QByteArray text = reportPlainText(document); continueWork(progress, 1, 1))
            return text;
        return {};
    case ReportFileFormat::Pdf:
        return reportPdf(document, reportDocumentName(), progress);
    case ReportFileFormat::Rtf:
        break;
    }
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
    return saveReport(document, fileName, ReportProgress(), error) == ReportResult::Done;
}

ReportResult saveReport(const QTextDocument& document, const QString& fileName, const ReportProgress& progress,
                        QString* error)
{
    // Refusals come before the report is made: they need no content and must write nothing.
    if (!fileName.isEmpty()) {
        const QString refusal = notARegularFileText(QFileInfo(fileName).absoluteFilePath());
        if (!refusal.isEmpty()) {
            setError(error, refusal);
            return ReportResult::Failed;
        }
    }
    bool stopped = false;
    const ReportProgress watched = [&](int done, int total) {
        stopped = !continueWork(progress, done, total);
        return !stopped;
    };
    const QByteArray content = reportFileContent(document, reportFormatForFileName(fileName), watched);
    if (stopped)
        return ReportResult::Cancelled;
    if (content.isEmpty()) {
        setError(error, QStringLiteral("Не удалось сохранить файл \"%1\": отчёт не удалось подготовить в этом формате.")
                            .arg(nativePath(QFileInfo(fileName).absoluteFilePath())));
        return ReportResult::Failed;
    }
    return writeFileSafely(fileName, content, error) ? ReportResult::Done : ReportResult::Failed;
}

}  // namespace numiva
