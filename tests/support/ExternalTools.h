#pragma once
// Running the outside readers the tests check our files with (LibreOffice, poppler's tools).

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace numiva::test {

// Runs a program to its end (four minutes at most) and keeps what it printed: true when it ended
// by itself with exit code 0.
inline bool runTool(const QString& program, const QStringList& arguments, QString* output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(240000);
    *output = QString::fromLocal8Bit(process.readAll());
    if (!finished) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// LibreOffice converts a file into the given format ("pdf") in the file's folder, headless and with
// a profile of its own in that folder, so that it runs beside any other instance.
inline bool convertWithLibreOffice(const QString& soffice, const QString& file, const QString& format,
                                   QString* output)
{
    const QString folder = QFileInfo(file).absolutePath();
    return runTool(soffice,
                   {QStringLiteral("-env:UserInstallation=file://") + QDir(folder).filePath(QStringLiteral("profile")),
                    QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                    format, QStringLiteral("--outdir"), folder, file},
                   output);
}

}  // namespace numiva::test
