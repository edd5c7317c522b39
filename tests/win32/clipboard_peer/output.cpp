/*
 * Reports what the peer does. Lines go to standard output and errors to standard error, each
 * flushed as soon as it is written. Failures are thrown as std::runtime_error. The remaining
 * functions turn numbers, wide strings and bytes into the UTF-8 text those lines carry.
 */
#include "output.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <stdexcept>

void useBinaryOutput() {
    // Without _O_BINARY the C runtime writes each "\n" on these streams as "\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

void printLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void printError(const std::string& message) {
    std::fputs(("clipboard_peer: " + message + "\n").c_str(), stderr);
    std::fflush(stderr);
}

void fail(const std::string& message) {
    throw std::runtime_error(message);
}

void failWithSystemError(const std::string& message) {
    // Appends the thread's last Windows error code in decimal: with message "x" and code 5, the
    // failure reads "x (error 5)".
    fail(message + " (error " + std::to_string(GetLastError()) + ")");
}

std::string numberedLine(std::string label, const std::vector<unsigned long>& numbers) {
    for (const unsigned long number : numbers) {
        label += ' ';
        label += std::to_string(number);
    }
    return label;
}

std::string utf8(std::wstring_view text) {
    // Returns early because WideCharToMultiByte fails on zero-length input rather than reporting 0
    // bytes.
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    // The call with a null buffer only measures the UTF-8 bytes needed; the second call fills a
    // string of exactly that size.
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, converted.data(), bytes, nullptr, nullptr);
    return converted;
}

std::string hexBytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Each byte becomes two lowercase hex digits, high nibble first, so 0xA5 becomes "a5".
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}
