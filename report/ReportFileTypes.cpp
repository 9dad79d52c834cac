#include "report/ReportFileTypes.h"

#include "dialogs/SaveDialog.h"

namespace numiva {

QString reportSaveTitle()
{
    return QStringLiteral("Сохранить как");
}

QStringList reportNameFilters()
{
    return {QStringLiteral("Файлы RTF (*.rtf)"), QStringLiteral("Документы PDF (*.pdf)"),
            QStringLiteral("Все файлы (*.*)")};
}

QStringList reportDefaultSuffixes()
{
    // A bare name is RTF unless PDF was chosen; the format always follows the name's extension.
    return {QStringLiteral("rtf"), QStringLiteral("pdf"), QStringLiteral("rtf")};
}

std::unique_ptr<SaveDialog> createReportSaveDialog(QWidget* parent)
{
    return std::make_unique<SaveDialog>(parent, reportSaveTitle(), reportNameFilters(), reportDefaultSuffixes());
}

}  // namespace numiva
