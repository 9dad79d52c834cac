// The ELF version-record reader on arbitrary bytes: never reads outside the buffer (the input is
// an exact-size heap copy, so AddressSanitizer sees every stray read), leaves the caller's record
// alone when it finds none, and a record it finds is eleven words that stand in the buffer.

#include "system/TtvAPIThing.h"
#include "system/VersionRecord.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using numiva::TFileVersionData;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "version record finding: %s\n", what);
    std::abort();
}

TFileVersionData sentinel()
{
    TFileVersionData data;
    data.dwSignature = 0xA5A5A5A5u;
    data.dwStrucVersion = 0x01020304u;
    data.dwFileVersionMS = 0xDEADBEEFu;
    data.dwFileSubtype = 0x5A5A5A5Au;
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFileVersionData record = sentinel();
    const bool found = numiva::readVersionRecord(data, static_cast<qint64>(size), record);
    if (!found) {
        if (!(record == sentinel()))
            fail("no record found, yet the caller's record changed");
        return 0;
    }

    // The record's words, written in the image's byte order, must be bytes of the image.
    if (size < 6)
        fail("a record found in a buffer too short for an ELF identification");
    const bool bigEndian = data[5] == 2;
    quint32 words[11];
    std::memcpy(words, &record, sizeof words);
    std::vector<std::uint8_t> bytes;
    for (const quint32 word : words) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    }
    bool inside = false;
    for (std::size_t at = 0; !inside && at + bytes.size() <= size; ++at)
        inside = std::memcmp(data + at, bytes.data(), bytes.size()) == 0;
    if (!inside)
        fail("the record found is not eleven words of the image");
    return 0;
}
