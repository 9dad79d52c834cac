#include "help/HelpViewerLookup.h"

#include "dialogs/DesktopOpener.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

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

}  // namespace numiva
