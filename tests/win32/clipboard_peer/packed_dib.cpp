#include "packed_dib.h"

#include "files.h"
#include "output.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr DWORD kAlphaBitfields = 6; // BI_ALPHABITFIELDS: four masks after a BITMAPINFOHEADER
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kAlphaMaskOffset = offsetof(BITMAPV5HEADER, bV5AlphaMask);
constexpr DWORD kV2HeaderSize = 52; // a BITMAPINFOHEADER's fields and the three colour masks

DWORD dwordAt(const BYTE* bytes, std::size_t offset) {
    DWORD value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

void setDwordAt(std::vector<BYTE>& bytes, std::size_t offset, DWORD value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

DWORD maskBytesAfter(const BITMAPINFOHEADER& header) {
    if (header.biSize != sizeof(BITMAPINFOHEADER))
        return 0; // larger headers hold their masks
    if (header.biCompression == BI_BITFIELDS)
        return 3 * sizeof(DWORD);
    if (header.biCompression == kAlphaBitfields)
        return 4 * sizeof(DWORD);
    return 0;
}

DWORD colourCountOf(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    if (header.biBitCount >= 1 && header.biBitCount <= 8)
        return 1u << header.biBitCount;
    return 0;
}

// Rows are padded to whole 32-bit words; compressed pixels take what the header says.
std::uint64_t bitsSizeOf(const BITMAPINFOHEADER& header) {
    const DWORD compression = header.biCompression;
    if (compression != BI_RGB && compression != BI_BITFIELDS && compression != kAlphaBitfields)
        return header.biSizeImage;
    const std::uint64_t stride =
        (static_cast<std::uint64_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
    return stride * static_cast<std::uint64_t>(std::llabs(header.biHeight));
}

// A copy of the DIB, the same pixels declared as BMP readers expect them (ImageMagick reads the
// pixels after a 52-byte header as a larger header's fields, and alpha only from bit fields):
// - a 52-byte header with BI_BITFIELDS (BITMAPV2INFOHEADER, as Wine makes CF_DIB of a CF_DIBV5)
//   as the BITMAPINFOHEADER and masks it is laid out as;
// - 32-bit BI_RGB pixels under a header that declares an alpha mask as BI_BITFIELDS, with the
//   colour masks BI_RGB stands for.
std::vector<BYTE> forBmpReaders(const BYTE* dib, const DibLayout& layout) {
    std::vector<BYTE> copy(dib, dib + layout.size());
    const BITMAPINFOHEADER& header = layout.header;
    if (header.biSize == kV2HeaderSize && header.biCompression == BI_BITFIELDS)
        setDwordAt(copy, offsetof(BITMAPINFOHEADER, biSize), sizeof header);
    if (header.biBitCount == 32 && header.biCompression == BI_RGB && alphaMaskOf(dib, layout)) {
        setDwordAt(copy, offsetof(BITMAPINFOHEADER, biCompression), BI_BITFIELDS);
        setDwordAt(copy, offsetof(BITMAPV5HEADER, bV5RedMask), 0x00ff0000);
        setDwordAt(copy, offsetof(BITMAPV5HEADER, bV5GreenMask), 0x0000ff00);
        setDwordAt(copy, offsetof(BITMAPV5HEADER, bV5BlueMask), 0x000000ff);
    }
    return copy;
}

} // namespace

DibLayout dibLayout(const BYTE* dib, std::size_t available) {
    DibLayout layout;
    if (available < sizeof layout.header)
        fail("too short for a bitmap header: " + std::to_string(available) + " bytes");
    std::memcpy(&layout.header, dib, sizeof layout.header);
    const BITMAPINFOHEADER& header = layout.header;
    if (header.biSize < sizeof header || header.biWidth < 0)
        fail("not a bitmap header: biSize " + std::to_string(header.biSize) + ", biWidth " +
             std::to_string(header.biWidth));
    layout.maskBytes = maskBytesAfter(header);
    layout.colourCount = colourCountOf(header);
    const std::uint64_t bitsOffset = std::uint64_t(header.biSize) + layout.maskBytes +
                                     std::uint64_t(layout.colourCount) * sizeof(RGBQUAD);
    const std::uint64_t bitsSize = bitsSizeOf(header);
    if (bitsOffset + bitsSize > available)
        fail("the bitmap takes " + std::to_string(bitsOffset + bitsSize) + " bytes, there are " +
             std::to_string(available));
    layout.bitsOffset = static_cast<DWORD>(bitsOffset);
    layout.bitsSize = static_cast<DWORD>(bitsSize);
    return layout;
}

std::vector<RGBQUAD> colourTable(const BYTE* dib, const DibLayout& layout) {
    std::vector<RGBQUAD> colours(layout.colourCount);
    std::memcpy(colours.data(), dib + layout.header.biSize + layout.maskBytes,
                colours.size() * sizeof(RGBQUAD));
    return colours;
}

DWORD alphaMaskOf(const BYTE* dib, const DibLayout& layout) {
    const BITMAPINFOHEADER& header = layout.header;
    if (header.biSize >= kAlphaMaskOffset + sizeof(DWORD) ||
        (header.biSize == sizeof header && header.biCompression == kAlphaBitfields))
        return dwordAt(dib, kAlphaMaskOffset); // the fourth mask follows at the same offset
    return 0;
}

std::vector<BYTE> readBmpFile(const std::wstring& path) {
    const std::vector<BYTE> file = readFile(path);
    if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M')
        fail(utf8(path) + " is not a BMP file");
    BITMAPFILEHEADER fileHeader;
    std::memcpy(&fileHeader, file.data(), kFileHeaderSize);
    std::vector<BYTE> dib(file.begin() + kFileHeaderSize, file.end());
    // Only the header and colour table are known to be there yet: the pixels may lie further on.
    BITMAPINFOHEADER header{};
    if (dib.size() >= sizeof header)
        std::memcpy(&header, dib.data(), sizeof header);
    const std::size_t tableEnd = header.biSize + maskBytesAfter(header) +
                                 std::size_t(colourCountOf(header)) * sizeof(RGBQUAD);
    if (tableEnd <= dib.size() && fileHeader.bfOffBits > kFileHeaderSize + tableEnd &&
        fileHeader.bfOffBits <= file.size()) {
        dib.resize(tableEnd);
        dib.insert(dib.end(), file.begin() + fileHeader.bfOffBits, file.end());
    }
    dibLayout(dib.data(), dib.size()); // throws unless it is a whole DIB
    return dib;
}

void writeBmpFile(const std::wstring& path, const BYTE* dib, const DibLayout& layout) {
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 'B' | ('M' << 8);
    fileHeader.bfSize = static_cast<DWORD>(kFileHeaderSize + layout.size());
    fileHeader.bfOffBits = static_cast<DWORD>(kFileHeaderSize + layout.bitsOffset);
    const std::vector<BYTE> readable = forBmpReaders(dib, layout);
    writeFile(path, {{reinterpret_cast<const BYTE*>(&fileHeader), kFileHeaderSize}, readable});
}
