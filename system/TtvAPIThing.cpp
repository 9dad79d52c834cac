#include "system/TtvAPIThing.h"

#include "system/PlatformSystemInfo.h"
#include "system/VersionRecord.h"

#include <QDateTime>
#include <QLocale>

namespace numiva {

QString driveLetters(quint32 mask)
{
    QString letters;
    for (int position = 0; position < 26; ++position) {
        if (mask & (quint32(1) << position))
            letters += QChar(u'A' + position);
    }
    return letters;
}

QString osVersionText(const QString& platform, quint32 major, quint32 minor, quint32 build,
                      const QString& servicePack)
{
    QString pack = servicePack;
    const qsizetype nul = pack.indexOf(QChar(0));
    if (nul >= 0)
        pack.truncate(nul);
    pack.truncate(128);
    return platform + QLatin1String(" Version ") + QString::number(major) + QLatin1Char('.') +
           QString::number(minor) + QLatin1String("\r\n (Build ") + QString::number(build) +
           QLatin1String(": ") + pack + QLatin1Char(')');
}

quint32 kibibytes(quint64 bytes)
{
    const quint64 kib = bytes >> 10;
    return kib > 0xFFFFFFFFu ? 0xFFFFFFFFu : quint32(kib);
}

QString fitBuffer(const QString& text, int bufferBytes)
{
    return text.toLocal8Bit().size() + 1 <= bufferBytes ? text : QString();
}

namespace {

// The locale's long time format without its time-zone field ("HH:mm:ss t" gives "HH:mm:ss"): the
// time is shown as the clock reads it, with no zone name after it.
QString longTimeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar ch : format) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && ch == QLatin1Char('t')) {
            while (result.endsWith(QLatin1Char(' ')))
                result.chop(1);
            continue;
        }
        result += ch;
    }
    return result.trimmed();
}

}  // namespace

QString dateTimeText(const QDateTime& dateTime, const QLocale& locale)
{
    const QString date = locale.toString(dateTime.date(), locale.dateFormat(QLocale::ShortFormat));
    const QTime time = dateTime.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + QLatin1Char(' ') + locale.toString(time, longTimeFormatWithoutZone(locale));
}


TtvAPIThing::TtvAPIThing(QObject* parent) : QObject(parent) {}

void TtvAPIThing::GetFileVersion(const QString& fileName, TFileVersionData& data) const
{
    numiva::readVersionRecordFromFile(fileName, data);  // leaves data alone when there is no record
}

QString TtvAPIThing::userName() const
{
    const std::optional<QString> name = numiva::platform::userName();
    return name ? numiva::fitBuffer(*name, 21) : QString();
}

QString TtvAPIThing::computerName() const
{
    const std::optional<QString> name = numiva::platform::computerName();
    return name ? numiva::fitBuffer(*name, 16) : QString();
}

QString TtvAPIThing::windowsDirectory() const
{
    return numiva::platform::windowsDirectory();
}

QString TtvAPIThing::systemDirectory() const
{
    return numiva::platform::systemDirectory();
}

QString TtvAPIThing::systemTime() const
{
    return numiva::dateTimeText(QDateTime::currentDateTimeUtc(), QLocale::system());
}

QString TtvAPIThing::localTime() const
{
    return numiva::dateTimeText(QDateTime::currentDateTime(), QLocale::system());
}

QString TtvAPIThing::currentDirectory() const
{
    return numiva::platform::currentDirectory();
}

QString TtvAPIThing::tempPath() const
{
    return numiva::platform::tempPath();
}

QString TtvAPIThing::logicalDrives() const
{
    return numiva::driveLetters(numiva::platform::logicalDriveMask());
}

QString TtvAPIThing::osVersion() const
{
    const std::optional<numiva::platform::OsVersionInfo> v = numiva::platform::osVersion();
    if (!v)
        return QString();
    return numiva::osVersionText(v->platform, v->major, v->minor, v->build, v->servicePack);
}

quint32 TtvAPIThing::memoryValue(int index) const
{
    if (index < 1 || index > 7)
        return 0;
    const numiva::platform::MemoryStatus m = numiva::platform::memoryStatus();
    switch (index) {
    case 1:
        return m.memoryLoad;
    case 2:
        return numiva::kibibytes(m.totalPhys);
    case 3:
        return numiva::kibibytes(m.availPhys);
    case 4:
        return numiva::kibibytes(m.totalPageFile);
    case 5:
        return numiva::kibibytes(m.availPageFile);
    case 6:
        return numiva::kibibytes(m.totalVirtual);
    default:
        return numiva::kibibytes(m.availVirtual);
    }
}

quint16 TtvAPIThing::processorValue(int index) const
{
    if (index < 1 || index > 3)
        return 0;
    const numiva::platform::ProcessorInfo p = numiva::platform::processorInfo();
    switch (index) {
    case 1:
        return p.architecture;
    case 2:
        return p.level;
    default:
        return p.revision;
    }
}

quint32 TtvAPIThing::systemValue(int index) const
{
    if (index < 1 || index > 5)
        return 0;
    const numiva::platform::ProcessorInfo p = numiva::platform::processorInfo();
    switch (index) {
    case 1:
        return p.pageSize;
    case 2:
        return p.activeProcessorMask;
    case 3:
        return p.numberOfProcessors;
    case 4:
        return p.processorType;
    default:
        return p.allocationGranularity;
    }
}

}  // namespace numiva
