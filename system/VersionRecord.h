#pragma once
// The fixed version record of an executable. The build stamps it into a section of its own
// (cmake/NumivaVersion.cmake, numiva_stamp_version); this reads it back from the file on disk by
// walking the ELF section headers (32 and 64 bit, either byte order). Windows builds read the
// executable's version resource instead.

#include <QString>

namespace numiva {

struct TFileVersionData;

// The name of the section that holds the record: eleven 32-bit words in the file's byte order.
inline constexpr char versionSectionName[] = ".numiva_version";

// Reads the record from an ELF image held in memory. False, with data untouched, when the image is
// not ELF, is cut short or damaged, or has no such section of at least 44 bytes. Never reads
// outside [image, image + size).
bool readVersionRecord(const unsigned char* image, qint64 size, TFileVersionData& data);

// The same for a file on disk; false, with data untouched, when the file cannot be read.
bool readVersionRecordFromFile(const QString& fileName, TFileVersionData& data);

}  // namespace numiva
