#pragma once
// TtvAPIThing: a non-visual component that reports facts about the running system through
// read-only properties (read afresh on every access, nothing cached) and reads the fixed version
// record of a file. The formatting rules are free functions below so that they can be fed directly.

#include "system/TFileVersionData.h"

#include <QObject>
#include <QString>

class QDateTime;
class QLocale;

namespace numiva {

class TtvAPIThing : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString UserName READ userName)
    Q_PROPERTY(QString ComputerName READ computerName)
    Q_PROPERTY(QString WindowsDirectory READ windowsDirectory)
    Q_PROPERTY(QString SystemDirectory READ systemDirectory)
    Q_PROPERTY(QString SystemTime READ systemTime)
    Q_PROPERTY(QString LocalTime READ localTime)
    Q_PROPERTY(QString CurrentDirectory READ currentDirectory)
    Q_PROPERTY(QString TempPath READ tempPath)
    Q_PROPERTY(QString LogicalDrives READ logicalDrives)
    Q_PROPERTY(QString OSVersion READ osVersion)
    Q_PROPERTY(quint32 dwMemoryLoad READ memoryLoad)
    Q_PROPERTY(quint32 dwTotalPhys READ totalPhys)
    Q_PROPERTY(quint32 dwAvailPhys READ availPhys)
    Q_PROPERTY(quint32 dwTotalPageFile READ totalPageFile)
    Q_PROPERTY(quint32 dwAvailPageFile READ availPageFile)
    Q_PROPERTY(quint32 dwTotalVirtual READ totalVirtual)
    Q_PROPERTY(quint32 dwAvailVirtual READ availVirtual)
    Q_PROPERTY(quint16 ProcessorArchitecture READ processorArchitecture)
    Q_PROPERTY(quint16 ProcessorLevel READ processorLevel)
    Q_PROPERTY(quint16 ProcessorRevision READ processorRevision)
    Q_PROPERTY(quint32 PageSize READ pageSize)
    Q_PROPERTY(quint32 ActiveProcessorMask READ activeProcessorMask)
    Q_PROPERTY(quint32 NumberOfProcessors READ numberOfProcessors)
    Q_PROPERTY(quint32 ProcessorType READ processorType)
    Q_PROPERTY(quint32 AllocationGranularity READ allocationGranularity)

public:
    explicit TtvAPIThing(QObject* parent = nullptr);

    // Fills Data from the file's version record. A file without one, or one that cannot be read,
    // leaves Data exactly as it was.
    void GetFileVersion(const QString& fileName, TFileVersionData& data) const;

    QString userName() const;          // the login name; empty on failure or over 20 characters
    QString computerName() const;      // the host name; empty on failure or over 15 characters
    QString windowsDirectory() const;  // empty where the system has none
    QString systemDirectory() const;   // empty where the system has none
    QString systemTime() const;        // now in UTC, see numiva::dateTimeText
    QString localTime() const;         // now in local time
    QString currentDirectory() const;  // empty on failure
    QString tempPath() const;          // with its trailing separator
    QString logicalDrives() const;     // drive letters; empty where there are no drive letters
    QString osVersion() const;         // see numiva::osVersionText; empty on failure

    // Memory figures in KiB (dwMemoryLoad in per cent).
    quint32 memoryLoad() const { return memoryValue(1); }
    quint32 totalPhys() const { return memoryValue(2); }
    quint32 availPhys() const { return memoryValue(3); }
    quint32 totalPageFile() const { return memoryValue(4); }
    quint32 availPageFile() const { return memoryValue(5); }
    quint32 totalVirtual() const { return memoryValue(6); }
    quint32 availVirtual() const { return memoryValue(7); }

    quint16 processorArchitecture() const { return processorValue(1); }
    quint16 processorLevel() const { return processorValue(2); }
    quint16 processorRevision() const { return processorValue(3); }

    quint32 pageSize() const { return systemValue(1); }
    quint32 activeProcessorMask() const { return systemValue(2); }
    quint32 numberOfProcessors() const { return systemValue(3); }
    quint32 processorType() const { return systemValue(4); }
    quint32 allocationGranularity() const { return systemValue(5); }

    // The three shared readers behind the numeric properties: memory (1 to 7), processor (1 to 3)
    // and system (1 to 5). Any other index gives 0.
    quint32 memoryValue(int index) const;
    quint16 processorValue(int index) const;
    quint32 systemValue(int index) const;
};


// The drive letters of a drive bit mask: A + position for each set bit 0 to 25, in ascending order;
// bits 26 to 31 are ignored.
QString driveLetters(quint32 mask);

// "<platform> Version <major>.<minor>\r\n (Build <build>: <service pack>)"; the service-pack text
// is taken up to its first NUL and at most 128 characters.
QString osVersionText(const QString& platform, quint32 major, quint32 minor, quint32 build,
                      const QString& servicePack);

// A byte count in KiB: shifted right by 10 bits; a count that does not fit 32 bits gives the
// largest 32-bit value.
quint32 kibibytes(quint64 bytes);

// text when it fits a buffer of bufferBytes bytes with its closing NUL (counted in the bytes of
// the local 8-bit encoding), else the empty text.
QString fitBuffer(const QString& text, int bufferBytes);

// The default date-time text: the date in the locale's short date format, then a blank and the
// time in its long time format; blank and time are left out when hour, minute and second are all
// zero (milliseconds do not count).
QString dateTimeText(const QDateTime& dateTime, const QLocale& locale);

}  // namespace numiva
