#include "help/HelpLauncher.h"

#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"
#include "help/HelpViewerLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace numiva {

QString HelpLauncher::helpFileFor(const QString& executablePath)
{
    const QFileInfo exe(executablePath);
    return exe.path() + QLatin1Char('/') + exe.completeBaseName() + QStringLiteral(".chm");
}

HelpLauncher::Outcome HelpLauncher::open(QWidget* parent, const QString& executablePath)
{
    const QString helpFile = helpFileFor(executablePath);
    if (!QFileInfo(helpFile).isFile()) {
        MessageBox::showError(parent, fileMissingText(helpFile));
        return Outcome::FileMissing;
    }
    if (!HelpViewerLookup::hasViewerFor(helpFile)) {
        MessageBox::showError(parent, noViewerText());
        return Outcome::NoViewer;
    }
    if (!DesktopOpener::open(QUrl::fromLocalFile(helpFile))) {
        MessageBox::showError(parent, openFailedText(helpFile));
        return Outcome::OpenFailed;
    }
    return Outcome::Opened;
}

QString HelpLauncher::fileMissingText(const QString& helpFile)
{
    return QStringLiteral("Файл справки не найден: %1").arg(QDir::toNativeSeparators(helpFile));
}

QString HelpLauncher::noViewerText()
{
    return QStringLiteral("Не найдена программа для просмотра справки (файлы .chm). "
                          "Установите пакет xchm или kchmviewer.");
}

QString HelpLauncher::openFailedText(const QString& helpFile)
{
    return QStringLiteral("Не удалось открыть файл справки %1. Проверьте, что установлен пакет xdg-utils.")
        .arg(QDir::toNativeSeparators(helpFile));
}

}  // namespace numiva
