#include "help/HelpLauncher.h"

#include "dialogs/DesktopOpener.h"
#include "dialogs/MessageBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace numiva {

namespace {

struct DesktopEntry {
    QString type;
    QStringList mimeTypes;
    QString exec;
    QString tryExec;
    bool hidden = false;
};

// The keys of the [Desktop Entry] group that matter here.
DesktopEntry readDesktopEntry(const QString& path)
{
    DesktopEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Type"))
            entry.type = value;
        else if (key == QLatin1String("MimeType"))
            entry.mimeTypes = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("TryExec"))
            entry.tryExec = value;
        else if (key == QLatin1String("Hidden"))
            entry.hidden = value == QLatin1String("true");
    }
    return entry;
}

bool programFound(const QString& program)
{
    if (program.isEmpty())
        return false;
    if (program.contains(QLatin1Char('/')))
        return QFileInfo(program).isExecutable();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// The program of an Exec line: its first word, quotes removed.
QString execProgram(const QString& exec)
{
    if (exec.startsWith(QLatin1Char('"'))) {
        const qsizetype close = exec.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? exec.mid(1) : exec.mid(1, close - 1);
    }
    return exec.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

bool isInstalled(const DesktopEntry& entry)
{
    if (!entry.tryExec.isEmpty() && !programFound(entry.tryExec))
        return false;
    return programFound(execProgram(entry.exec));
}

}  // namespace

bool HelpViewerLookup::hasViewerFor(const QString& file)
{
    bool found = true;
    if (const auto answer = takeAnswer())
        found = *answer;
    else if (!testMode() && !DesktopOpener::testMode())
        found = desktopHasViewerFor(file);
    record(file);
    return found;
}

QStringList desktopApplicationsFor(const QStringList& mimeTypes, const QStringList& applicationFolders)
{
    QStringList found;
    QSet<QString> seen;
    for (const QString& folder : applicationFolders) {
        const QDir root(folder);
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        files.sort();
        for (const QString& path : files) {
            // The desktop file id: the path below the folder with "/" written as "-".
            const QString id = root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const DesktopEntry entry = readDesktopEntry(path);
            if (entry.hidden || (!entry.type.isEmpty() && entry.type != QLatin1String("Application")))
                continue;
            const bool declares = std::any_of(mimeTypes.begin(), mimeTypes.end(),
                                              [&](const QString& type) { return entry.mimeTypes.contains(type); });
            if (declares && isInstalled(entry))
                found.append(id);
        }
    }
    return found;
}

bool desktopHasViewerFor(const QString& file)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    QStringList names = type.aliases();
    names.prepend(type.name());
    return !desktopApplicationsFor(names, QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
                .isEmpty();
#else
    Q_UNUSED(file);
    return true;
#endif
}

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
