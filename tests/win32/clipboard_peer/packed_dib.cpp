#include "packed_dib.h"

#include "output.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr DWORD kAlphaBitfields = 6; // BI_ALPHABITFIELDS: four masks after a BITMAPINFOHEADER
constexpr std::size_t kFileHeaderSize = 14;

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

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File openFile(const std::wstring& path, const wchar_t* mode) {
    File file(_wfopen(path.c_str(), mode), &std::fclose);
    if (!file)
        fail("cannot open " + utf8(path));
    return file;
}

std::vector<BYTE> readFile(const std::wstring& path) {
    File file = openFile(path, L"rb");
    std::vector<BYTE> bytes;
    BYTE chunk[65536];
    while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get()))
        bytes.insert(bytes.end(), chunk, chunk + read);
    if (std::ferror(file.get()))
        fail("cannot read " + utf8(path));
    return bytes;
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
    File file = openFile(path, L"wb");
    if (std::fwrite(&fileHeader, 1, kFileHeaderSize, file.get()) != kFileHeaderSize ||
        std::fwrite(dib, 1, layout.size(), file.get()) != layout.size() ||
        std::fflush(file.get()) != 0)
        fail("cannot write " + utf8(path));
}
