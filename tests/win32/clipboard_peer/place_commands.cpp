// Placing content the way Windows programs do: a packed DIB under CF_DIB or CF_DIBV5, a PNG file
// under "PNG" (alone or beside a CF_DIBV5), a device-dependent bitmap with its palette, text;
// then the program ends (hold-open stays).
#include "commands.h"

#include "clipboard_access.h"
#include "files.h"
#include "output.h"
#include "owner_window.h"
#include "packed_dib.h"

#include <string>

namespace {

std::string placedLine(const std::vector<ClipboardItem>& items) {
    std::vector<unsigned long> formats;
    for (const ClipboardItem& item : items)
        formats.push_back(item.format);
    return numberedLine("placed:", formats);
}

// Places the items with a hidden window as the clipboard's owner, which ends with the program;
// the placed data stays with the system.
int placeAndEnd(const std::vector<ClipboardItem>& items) {
    OwnerWindow owner;
    replaceClipboard(owner.handle(), items);
    printLine(placedLine(items));
    return 0;
}

HBITMAP deviceBitmap(const std::vector<BYTE>& dib, const DibLayout& layout) {
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT,
                                    dib.data() + layout.bitsOffset, info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (!bitmap)
        failWithSystemError("cannot make a bitmap of the picture");
    return bitmap;
}

HPALETTE paletteOf(const std::vector<RGBQUAD>& colours) {
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        palette->palPalEntry[i] = {colours[i].rgbRed, colours[i].rgbGreen, colours[i].rgbBlue, 0};
    HPALETTE handle = CreatePalette(palette);
    if (!handle)
        failWithSystemError("cannot make the palette");
    return handle;
}

ClipboardItem copyItem(UINT format, const std::vector<BYTE>& bytes) {
    return {format, globalCopy(bytes.data(), bytes.size())};
}

// The BMP file's packed DIB under CF_DIBV5; throws unless its header is a BITMAPV5HEADER.
ClipboardItem dibV5Item(const std::wstring& path) {
    const std::vector<BYTE> dib = readBmpFile(path);
    const DWORD headerSize = dibLayout(dib.data(), dib.size()).header.biSize;
    if (headerSize < sizeof(BITMAPV5HEADER))
        fail(utf8(path) + " has a " + std::to_string(headerSize) +
             "-byte header, not a BITMAPV5HEADER");
    return copyItem(CF_DIBV5, dib);
}

// The file's bytes as they are, whatever they hold: the tests place broken PNG files too.
ClipboardItem pngItem(const std::wstring& path) {
    return copyItem(pngFormat(), readFile(path));
}

} // namespace

int placeDib(const Arguments& arguments) {
    return placeAndEnd({copyItem(CF_DIB, readBmpFile(arguments[0]))});
}

int placeDibV5(const Arguments& arguments) {
    return placeAndEnd({dibV5Item(arguments[0])});
}

int placePng(const Arguments& arguments) {
    return placeAndEnd({pngItem(arguments[0])});
}

// Both in one clipboard write, as browsers and image editors place a picture. The DIB goes first:
// a program that took the formats in the order offered would take it.
int placePngBeside(const Arguments& arguments) {
    return placeAndEnd({dibV5Item(arguments[1]), pngItem(arguments[0])});
}

// A picture with a colour table (one of at most 8 bits a pixel) comes with its palette.
int placeBitmap(const Arguments& arguments) {
    const std::vector<BYTE> dib = readBmpFile(arguments[0]);
    const DibLayout layout = dibLayout(dib.data(), dib.size());
    std::vector<ClipboardItem> items{{CF_BITMAP, deviceBitmap(dib, layout)}};
    if (layout.header.biBitCount <= 8 && layout.colourCount > 0)
        items.push_back({CF_PALETTE, paletteOf(colourTable(dib.data(), layout))});
    return placeAndEnd(items);
}

int placeText(const Arguments& arguments) {
    const std::wstring& text = arguments[0];
    return placeAndEnd(
        {{CF_UNICODETEXT, globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t))}});
}

// The picture is placed, then the clipboard opened again and kept open: other programs cannot
// open it until this one is killed.
int holdOpen(const Arguments& arguments) {
    const std::vector<BYTE> dib = readBmpFile(arguments[0]);
    OwnerWindow owner;
    replaceClipboard(owner.handle(), {copyItem(CF_DIB, dib)});
    OpenedClipboard held(owner.handle());
    printLine("ready");
    return OwnerWindow::runMessageLoop();
}
