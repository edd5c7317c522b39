// Reading the clipboard as a Windows program does: the formats offered, the picture as a DIB
// (written to a BMP file), the palette, the text.
#include "commands.h"

#include "clipboard_access.h"
#include "output.h"
#include "packed_dib.h"

#include <cstdio>
#include <cstdlib>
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

std::string writeDib(const std::wstring& path) {
    const LockedGlobal dib(dataOf(CF_DIB));
    const DibLayout layout = dibLayout(dib.data(), dib.size());
    writeBmpFile(path, dib.data(), layout);
    return "dib: " + std::to_string(layout.header.biWidth) + "x" +
           std::to_string(std::labs(layout.header.biHeight)) + " " +
           std::to_string(layout.header.biBitCount);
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

int readPicture(const Arguments& arguments) {
    const OpenedClipboard clipboard(nullptr);
    printLine(offeredFormats());
    if (IsClipboardFormatAvailable(CF_DIB))
        printLine(writeDib(arguments[0]));
    if (IsClipboardFormatAvailable(CF_PALETTE))
        printLine(paletteEntries());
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
