#include "system/VersionRecord.h"

#include "system/TFileVersionData.h"

#include <cstring>
#include <optional>

namespace numiva {

namespace {

// Bounds-checked reads of unsigned numbers in the image's byte order.
class ElfImage {
public:
    ElfImage(const unsigned char* data, quint64 size, bool bigEndian) : data_(data), size_(size), big_(bigEndian) {}

    quint64 size() const { return size_; }
    const unsigned char* data() const { return data_; }

    bool holds(quint64 offset, quint64 length) const { return offset <= size_ && length <= size_ - offset; }

    std::optional<quint64> read(quint64 offset, int width) const
    {
        if (!holds(offset, quint64(width)))
            return std::nullopt;
        quint64 value = 0;
        for (int i = 0; i < width; ++i) {
            const unsigned char byte = data_[offset + quint64(big_ ? i : width - 1 - i)];
            value = value << 8 | byte;
        }
        return value;
    }

private:
    const unsigned char* data_;
    quint64 size_;
    bool big_;
};

// Where the fields lie in the file header and in a section header.
struct ElfLayout {
    quint64 shoffAt;
    int addressWidth;  // of e_shoff, sh_offset and sh_size
    quint64 shentsizeAt;
    quint64 shnumAt;
    quint64 shstrndxAt;
    quint64 entrySize;
    quint64 shOffsetAt;
    quint64 shSizeAt;
    quint64 shLinkAt;
};

constexpr ElfLayout elf32{0x20, 4, 0x2E, 0x30, 0x32, 40, 16, 20, 24};
constexpr ElfLayout elf64{0x28, 8, 0x3A, 0x3C, 0x3E, 64, 24, 32, 40};

constexpr quint64 shtNoBits = 8;
constexpr quint64 shnXIndex = 0xFFFF;

struct Section {
    quint64 name = 0;
    quint64 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint64 link = 0;
};

std::optional<Section> sectionAt(const ElfImage& image, const ElfLayout& layout, quint64 at)
{
    const auto name = image.read(at, 4);
    const auto type = image.read(at + 4, 4);
    const auto offset = image.read(at + layout.shOffsetAt, layout.addressWidth);
    const auto size = image.read(at + layout.shSizeAt, layout.addressWidth);
    const auto link = image.read(at + layout.shLinkAt, 4);
    if (!name || !type || !offset || !size || !link)
        return std::nullopt;
    return Section{*name, *type, *offset, *size, *link};
}

}  // namespace

bool readVersionRecord(const unsigned char* data, qint64 size, TFileVersionData& result)
{
    if (!data || size < 16)
        return false;
    if (data[0] != 0x7F || data[1] != 'E' || data[2] != 'L' || data[3] != 'F')
        return false;
    const unsigned char elfClass = data[4];
    const unsigned char byteOrder = data[5];
    if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2))
        return false;
    const ElfLayout& layout = elfClass == 1 ? elf32 : elf64;
    const ElfImage image(data, quint64(size), byteOrder == 2);

    const auto shoff = image.read(layout.shoffAt, layout.addressWidth);
    const auto shentsize = image.read(layout.shentsizeAt, 2);
    auto shnum = image.read(layout.shnumAt, 2);
    auto shstrndx = image.read(layout.shstrndxAt, 2);
    if (!shoff || !shentsize || !shnum || !shstrndx || *shoff == 0 || *shentsize < layout.entrySize)
        return false;

    // Section 0 carries the real count and string-table index when they do not fit the header.
    const auto first = sectionAt(image, layout, *shoff);
    if (!first)
        return false;
    if (*shnum == 0)
        shnum = first->size;
    if (*shstrndx == shnXIndex)
        shstrndx = first->link;

    // The whole table must be there.
    if (*shnum == 0 || !image.holds(*shoff, 0) || *shnum > (image.size() - *shoff) / *shentsize ||
        *shstrndx >= *shnum)
        return false;

    const auto names = sectionAt(image, layout, *shoff + *shstrndx * *shentsize);
    if (!names || names->type == shtNoBits || !image.holds(names->offset, names->size))
        return false;

    constexpr quint64 wanted = sizeof versionSectionName;  // with its closing NUL
    for (quint64 i = 0; i < *shnum; ++i) {
        const auto section = sectionAt(image, layout, *shoff + i * *shentsize);
        if (!section)
            return false;
        if (section->name >= names->size || names->size - section->name < wanted ||
            std::memcmp(image.data() + names->offset + section->name, versionSectionName, wanted) != 0)
            continue;
        if (section->type == shtNoBits || section->size < sizeof(TFileVersionData) ||
            !image.holds(section->offset, sizeof(TFileVersionData)))
            return false;
        quint32 words[11];
        for (int w = 0; w < 11; ++w)
            words[w] = quint32(*image.read(section->offset + quint64(w) * 4, 4));
        TFileVersionData record;
        std::memcpy(&record, words, sizeof record);
        result = record;
        return true;
    }
    return false;
}

}  // namespace numiva
