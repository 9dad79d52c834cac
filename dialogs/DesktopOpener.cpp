/*
 * Turns a text into a URL the desktop can open, and hands it over unless an answer set in advance
 * or test mode stands in for the desktop. Every attempt is recorded, whatever the outcome.
 */
#include "dialogs/DesktopOpener.h"

#include "system/ShellOpen.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace numiva {

bool DesktopOpener::open(const QUrl& url)
{
    bool accepted = true;
    // An answer set in advance wins over both test mode and the desktop. With test mode on and no
    // answer, accepted stays true.
    if (const auto answer = takeAnswer())
        accepted = *answer;
    else if (!testMode())
        accepted = shellOpen(url);
    // This runs after the answer is chosen, so history holds refused and test-mode addresses too.
    record(url);
    return accepted;
}

QUrl DesktopOpener::addressOf(const QString& text)
{
    if (text.isEmpty())
        return QUrl();
    // This is checked before QUrl parses the text: "C:\notes.txt" becomes the path "/C:/notes.txt"
    // with its backslashes turned to slashes.
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (drivePath.match(text).hasMatch()) {
        QUrl file;
        file.setScheme(QStringLiteral("file"));
        file.setPath(u'/' + QString(text).replace(u'\\', u'/'));
        return file.isValid() ? file : QUrl();
    }
    QUrl target(text, QUrl::TolerantMode);
    if (target.isValid() && target.isRelative()) {
        if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            target = QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
        else
            target = QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
    }
    if (!target.isValid() || target.isRelative())
        return QUrl();  // nothing that could be handed over safely
    return target;
}

bool DesktopOpener::openAddress(const QString& text)
{
    const QUrl address = addressOf(text);
    return !address.isEmpty() && open(address);
}

}  // namespace numiva
