#pragma once
// TtvAPIThing: a non-visual component that reports facts about the running system through
// read-only properties (read afresh on every access, nothing cached) and reads the fixed version
// record of a file. The formatting rules are free functions below so that they can be fed directly.

#include <QObject>
#include <QString>

class QDateTime;
class QLocale;

namespace numiva {

// The fixed part of a file's version record: eleven unsigned 32-bit fields. A version a.b.c.d is
// held as dwFileVersionMS = a << 16 | b and dwFileVersionLS = c << 16 | d.
struct TFileVersionData {
    quint32 dwSignature = 0;
    quint32 dwStrucVersion = 0;
    quint32 dwFileVersionMS = 0;
    quint32 dwFileVersionLS = 0;
    quint32 dwProductVersionMS = 0;
    quint32 dwProductVersionLS = 0;
    quint32 dwFileFlagsMask = 0;
    quint32 dwFileFlags = 0;
    quint32 dwFileOS = 0;
    quint32 dwFileType = 0;
    quint32 dwFileSubtype = 0;

    friend bool operator==(const TFileVersionData&, const TFileVersionData&) = default;
};
static_assert(sizeof(TFileVersionData) == 44, "eleven 32-bit fields without padding");

class TtvAPIThing : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString UserName READ UserName)
    Q_PROPERTY(QString ComputerName READ ComputerName)
    Q_PROPERTY(QString WindowsDirectory READ WindowsDirectory)
    Q_PROPERTY(QString SystemDirectory READ SystemDirectory)
    Q_PROPERTY(QString SystemTime READ SystemTime)
    Q_PROPERTY(QString LocalTime READ LocalTime)
    Q_PROPERTY(QString CurrentDirectory READ CurrentDirectory)
    Q_PROPERTY(QString TempPath READ TempPath)
    Q_PROPERTY(QString LogicalDrives READ LogicalDrives)
    Q_PROPERTY(QString OSVersion READ OSVersion)
    Q_PROPERTY(quint32 dwMemoryLoad READ dwMemoryLoad)
    Q_PROPERTY(quint32 dwTotalPhys READ dwTotalPhys)
    Q_PROPERTY(quint32 dwAvailPhys READ dwAvailPhys)
    Q_PROPERTY(quint32 dwTotalPageFile READ dwTotalPageFile)
    Q_PROPERTY(quint32 dwAvailPageFile READ dwAvailPageFile)
    Q_PROPERTY(quint32 dwTotalVirtual READ dwTotalVirtual)
    Q_PROPERTY(quint32 dwAvailVirtual READ dwAvailVirtual)
    Q_PROPERTY(quint16 ProcessorArchitecture READ ProcessorArchitecture)
    Q_PROPERTY(quint16 ProcessorLevel READ ProcessorLevel)
    Q_PROPERTY(quint16 ProcessorRevision READ ProcessorRevision)
    Q_PROPERTY(quint32 PageSize READ PageSize)
    Q_PROPERTY(quint32 ActiveProcessorMask READ ActiveProcessorMask)
    Q_PROPERTY(quint32 NumberOfProcessors READ NumberOfProcessors)
    Q_PROPERTY(quint32 ProcessorType READ ProcessorType)
    Q_PROPERTY(quint32 AllocationGranularity READ AllocationGranularity)

public:
    explicit TtvAPIThing(QObject* parent = nullptr);

    // Fills Data from the file's version record. A file without one, or one that cannot be read,
    // leaves Data exactly as it was.
    void GetFileVersion(const QString& FileName, TFileVersionData& Data) const;

    QString UserName() const;          // the login name; empty on failure or over 20 characters
    QString ComputerName() const;      // the host name; empty on failure or over 15 characters
    QString WindowsDirectory() const;  // empty where the system has none
    QString SystemDirectory() const;   // empty where the system has none
    QString SystemTime() const;        // now in UTC, see numiva::dateTimeText
    QString LocalTime() const;         // now in local time
    QString CurrentDirectory() const;  // empty on failure
    QString TempPath() const;          // with its trailing separator
    QString LogicalDrives() const;     // drive letters; empty where there are no drive letters
    QString OSVersion() const;         // see numiva::osVersionText; empty on failure

    // Memory figures in KiB (dwMemoryLoad in per cent).
    quint32 dwMemoryLoad() const { return MemoryValue(1); }
    quint32 dwTotalPhys() const { return MemoryValue(2); }
    quint32 dwAvailPhys() const { return MemoryValue(3); }
    quint32 dwTotalPageFile() const { return MemoryValue(4); }
    quint32 dwAvailPageFile() const { return MemoryValue(5); }
    quint32 dwTotalVirtual() const { return MemoryValue(6); }
    quint32 dwAvailVirtual() const { return MemoryValue(7); }

    quint16 ProcessorArchitecture() const { return ProcessorValue(1); }
    quint16 ProcessorLevel() const { return ProcessorValue(2); }
    quint16 ProcessorRevision() const { return ProcessorValue(3); }

    quint32 PageSize() const { return SystemValue(1); }
    quint32 ActiveProcessorMask() const { return SystemValue(2); }
    quint32 NumberOfProcessors() const { return SystemValue(3); }
    quint32 ProcessorType() const { return SystemValue(4); }
    quint32 AllocationGranularity() const { return SystemValue(5); }

    // The three shared readers behind the numeric properties: memory (1 to 7), processor (1 to 3)
    // and system (1 to 5). Any other index gives 0.
    quint32 MemoryValue(int index) const;
    quint16 ProcessorValue(int index) const;
    quint32 SystemValue(int index) const;
};


// The drive letters of a drive bit mask: A + position for each set bit 0 to 25, in ascending order;
// bits 26 to 31 are ignored.
QString driveLetters(quint32 mask);

// "Win32s" for 0, "Windows 95" for 1, "Windows NT" for 2, empty for any other platform id.
QString platformName(quint32 platformId);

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
