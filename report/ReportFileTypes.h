#pragma once
// The report's save dialog: its title, the file types it offers and the suffix a bare name gets
// under each of them.

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace numiva {

class SaveDialog;

// The filters in the order the dialog offers them.
enum ReportFileFilter { RtfFilter = 0, PdfFilter = 1, AllFilesFilter = 2 };

QString reportSaveTitle();                // "Сохранить как"
QStringList reportNameFilters();          // RTF, PDF, all files
QStringList reportDefaultSuffixes();      // per filter: "rtf", "pdf", "rtf"

// The report's save dialog for a window.
std::unique_ptr<SaveDialog> createReportSaveDialog(QWidget* parent);

}  // namespace numiva
