#include "report/ReportExport.h"

#include "report/ReportPrinter.h"
#include "report/RtfWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>

#include <cerrno>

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

QByteArray reportPdf(const QTextDocument& document, const QString& title)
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
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        pages = paintReport(document, writer);
    }
    buffer.close();
    return pages > 0 ? pdf : QByteArray();
}

QByteArray reportFileContent(const QTextDocument& document, ReportFileFormat format)
{
    switch (format) {
    case ReportFileFormat::PlainText:
        return reportPlainText(document);
    case ReportFileFormat::Pdf:
        return reportPdf(document, reportDocumentName());
    case ReportFileFormat::Rtf:
        break;
    }
    return documentToRtf(document);
}

bool saveReport(const QTextDocument& document, const QString& fileName, QString* error)
{
    const auto cannotCreate = [&](const QString& reason) {
        const QString path = fileName.isEmpty() ? fileName : QFileInfo(fileName).absoluteFilePath();
        setError(error, QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
        return false;
    };
    if (fileName.isEmpty())
        return cannotCreate(qt_error_string(ENOENT));
    QSaveFile file(fileName);
    // Unbuffered: every write reaches the file at once, so a failing write is seen before commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return cannotCreate(file.errorString());
    const QByteArray content = reportFileContent(document, reportFormatForFileName(fileName));
    if (content.isEmpty() || file.write(content) != content.size() || file.error() != QFileDevice::NoError ||
        !file.commit()) {
        file.cancelWriting();  // the temporary file goes, the old file stays
        setError(error, QStringLiteral("Failed to Save Stream"));
        return false;
    }
    return true;
}

}  // namespace numiva
