#include "tests/support/HomeContents.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace numiva::test {

QStringList everythingUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

namespace {

// The fontconfig cache folder relative to the home, and the folders above it inside the home.
QString fontCacheFolder(const QDir& home)
{
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) {
        const QString relative = home.relativeFilePath(QDir::cleanPath(xdg));
        if (!relative.startsWith(QLatin1String("..")) && relative != QLatin1String("."))
            return relative + QLatin1String("/fontconfig");
    }
    return QStringLiteral(".cache/fontconfig");
}

}  // namespace

QStringList leftInHome(const QString& home)
{
    static const QRegularExpression cacheFile(QStringLiteral("^[0-9a-f]{32}-[a-z0-9]+\\.cache-[0-9]+$"));
    const QDir dir(home);
    const QString cache = fontCacheFolder(dir);
    QSet<QString> cacheFolders;
    for (QString folder = cache; !folder.isEmpty() && folder != QLatin1String(".");
         folder = QFileInfo(folder).path())
        cacheFolders.insert(folder);
    QStringList left;
    for (const QString& path : everythingUnder(home)) {
        const QString relative = dir.relativeFilePath(path);
        const QFileInfo info(path);
        const bool fontCache =
            !info.isSymLink()
            && ((info.isDir() && cacheFolders.contains(relative))
                || (info.isFile() && QFileInfo(relative).path() == cache
                    && (info.fileName() == QLatin1String("CACHEDIR.TAG") || cacheFile.match(info.fileName()).hasMatch())));
        if (!fontCache)
            left << relative;
    }
    left.sort();
    return left;
}

}  // namespace numiva::test
