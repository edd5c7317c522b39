/*
 * Converts between UTF-8 and UTF-16, or UTF-16 and a given code page, in two passes. The first
 * system call asks for the length, and the second converts into a buffer of exactly that size.
 * Empty input returns empty at once, since both system calls reject a length of zero.
 */
#include "platform/win32/win32_text.h"

#include <windows.h>

std::wstring wideText(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The explicit size, rather than -1, keeps the terminating null out of the result and converts
    // embedded nulls too.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string utf8Text(const std::wstring& wide) {
    return textInCodePage(wide, CP_UTF8);
}

std::string textInCodePage(const std::wstring& wide, unsigned codePage) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    // The default-character arguments stay null, as CP_UTF8 requires.
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}
