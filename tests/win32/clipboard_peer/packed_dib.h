#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

// A packed DIB, as CF_DIB and CF_DIBV5 carry a picture and as a BMP file holds it after its
// 14-byte BITMAPFILEHEADER: the header (BITMAPINFOHEADER or a larger version), the three or four
// colour masks that follow a BITMAPINFOHEADER with BI_BITFIELDS or BI_ALPHABITFIELDS, the colour
// table, then the pixels.
struct DibLayout {
    BITMAPINFOHEADER header{}; // the fields every header version starts with
    DWORD maskBytes = 0;
    DWORD colourCount = 0;
    DWORD bitsOffset = 0; // from the start of the header
    DWORD bitsSize = 0;

    DWORD size() const { return bitsOffset + bitsSize; }
};

// The layout of the DIB that starts at `dib`, `available` bytes long. Throws when the bytes
// hold no DIB, or fewer bytes than its header, masks, colour table and pixels take.
DibLayout dibLayout(const BYTE* dib, std::size_t available);

std::vector<RGBQUAD> colourTable(const BYTE* dib, const DibLayout& layout);

// The alpha mask the DIB declares: bV5AlphaMask of a header from BITMAPV3INFOHEADER (56 bytes)
// on, or the fourth mask after a BITMAPINFOHEADER with BI_ALPHABITFIELDS; 0 when there is none.
DWORD alphaMaskOf(const BYTE* dib, const DibLayout& layout);

// The packed DIB of a BMP file: the file without its BITMAPFILEHEADER, exactly as it is where the
// pixels follow the colour table (the pixels are moved up should bfOffBits leave a gap). Throws
// when the file cannot be read or holds no DIB.
std::vector<BYTE> readBmpFile(const std::wstring& path);

// Writes the DIB as a BMP file, its bfOffBits pointing past the header, masks and colour table.
// The pixels are written as they are; headers that ImageMagick would misread are declared as it
// reads them (see forBmpReaders). Throws when the file cannot be written.
void writeBmpFile(const std::wstring& path, const BYTE* dib, const DibLayout& layout);
