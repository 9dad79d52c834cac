// The version record of a file on disk, on ELF systems: the file mapped (or read) and its section
// headers walked.
#include "system/VersionRecord.h"

#include "system/TFileVersionData.h"

#include <QFile>
#include <QFileInfo>

namespace numiva {

bool readVersionRecordFromFile(const QString& fileName, TFileVersionData& data)
{
    if (!QFileInfo(fileName).isFile())
        return false;  // missing, a directory, a device or a pipe
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size < 16)
        return false;
    if (uchar* mapped = file.map(0, size)) {
        const bool found = readVersionRecord(mapped, size, data);
        file.unmap(mapped);
        return found;
    }
    const QByteArray bytes = file.readAll();
    return readVersionRecord(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), data);
}

}  // namespace numiva
