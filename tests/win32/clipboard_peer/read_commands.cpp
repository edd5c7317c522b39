// Reading the clipboard as a Windows program does: the formats offered, the picture as a DIB, as
// a CF_DIBV5 and as a PNG file (each written to a file), the palette, the text.
#include "commands.h"

#include "clipboard_access.h"
#include "files.h"
#include "output.h"
#include "packed_dib.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

std::string offeredFormats() {
    std::vector<unsigned long> formats;
    for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
        formats.push_back(format);
    return numberedLine("formats:", formats);
}

HANDLE dataOf(UINT format) {
    HANDLE data = GetClipboardData(format);
    if (!data)
        failWithSystemError("no data for format " + std::to_string(format));
    return data;
}

// "WxH bpp", the height without its sign.
std::string sizeText(const DibLayout& layout) {
    return std::to_string(layout.header.biWidth) + "x" +
           std::to_string(std::labs(layout.header.biHeight)) + " " +
           std::to_string(layout.header.biBitCount);
}

std::string writeDib(const std::wstring& path) {
    const LockedGlobal dib(dataOf(CF_DIB));
    const DibLayout layout = dibLayout(dib.data(), dib.size());
    writeBmpFile(path, dib.data(), layout);
    return "dib: " + sizeText(layout);
}

// Written as a BMP file with its own header, alpha mask included. Data that holds no whole DIB
// is reported, not a failure of the read: Wine makes CF_DIBV5 of a CF_DIB of 8 bits or less
// without its colour table, and the tests read such clipboards for their other formats.
std::string writeDibV5(const std::wstring& path) {
    const LockedGlobal dib(dataOf(CF_DIBV5));
    DibLayout layout;
    try {
        layout = dibLayout(dib.data(), dib.size());
    } catch (const std::exception& failure) {
        return std::string("dibv5: malformed: ") + failure.what();
    }
    writeBmpFile(path, dib.data(), layout);
    char mask[16];
    std::snprintf(mask, sizeof mask, "0x%08lx", alphaMaskOf(dib.data(), layout));
    return "dibv5: " + sizeText(layout) + " alpha-mask=" + mask;
}

// The bytes as they came: the whole memory block.
std::string writePng(UINT format, const std::wstring& path) {
    const LockedGlobal png(dataOf(format));
    writeFile(path, {{png.data(), png.size()}});
    return "png: " + std::to_string(png.size());
}

std::string colourText(const PALETTEENTRY& entry) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", entry.peRed, entry.peGreen, entry.peBlue);
    return text;
}

std::string paletteEntries() {
    auto* palette = static_cast<HPALETTE>(dataOf(CF_PALETTE));
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
    GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    std::string line = numberedLine("palette:", {static_cast<unsigned long>(entries.size())});
    for (const PALETTEENTRY& entry : entries) {
        line += ' ';
        line += colourText(entry);
    }
    return line;
}

// The characters before the terminating null, within the block.
template <typename Char> std::basic_string_view<Char> terminatedText(const LockedGlobal& block) {
    const auto* text = reinterpret_cast<const Char*>(block.data());
    const std::size_t capacity = block.size() / sizeof(Char);
    std::size_t length = 0;
    while (length < capacity && text[length] != 0)
        ++length;
    return {text, length};
}

} // namespace

// The lines, each where the clipboard offers the format: "formats:" with every format's number,
// "png-format:" with the number of "PNG" (registered formats' numbers differ between sessions),
// "dib: WxH bpp" (to OUT.bmp), "palette:", "png: <bytes>" (to OUT.png) and
// "dibv5: WxH bpp alpha-mask=0x........" (to OUT-v5.bmp).
int readPicture(const Arguments& arguments) {
    const OpenedClipboard clipboard(nullptr);
    const UINT png = pngFormat();
    printLine(offeredFormats());
    printLine(numberedLine("png-format:", {png}));
    if (IsClipboardFormatAvailable(CF_DIB))
        printLine(writeDib(arguments[0]));
    if (IsClipboardFormatAvailable(CF_PALETTE))
        printLine(paletteEntries());
    if (IsClipboardFormatAvailable(png))
        printLine(writePng(png, withExtension(arguments[0], L".png")));
    if (IsClipboardFormatAvailable(CF_DIBV5))
        printLine(writeDibV5(withExtension(arguments[0], L"-v5.bmp")));
    return 0;
}

int readText(const Arguments&) {
    const OpenedClipboard clipboard(nullptr);
    if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        const LockedGlobal text(dataOf(CF_UNICODETEXT));
        printLine("unicode: " + utf8(terminatedText<wchar_t>(text)));
    }
    if (IsClipboardFormatAvailable(CF_TEXT)) {
        const LockedGlobal text(dataOf(CF_TEXT));
        printLine("ansi: " + hexBytes(terminatedText<char>(text)));
    }
    return 0;
}
