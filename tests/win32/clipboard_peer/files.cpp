/*
 * Reads and writes whole files through C stdio streams opened with wide-character paths. Each
 * stream is held by a unique_ptr whose deleter is fclose, so it closes on every return or throw. A
 * failure to open, read or write ends in fail, which throws. withExtension only reshapes the path
 * and touches no file.
 */
#include "files.h"

#include "output.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File openFile(const std::wstring& path, const wchar_t* mode) {
    File file(_wfopen(path.c_str(), mode), &std::fclose);
    if (!file)
        fail("cannot open " + utf8(path));
    return file;
}

} // namespace

std::vector<BYTE> readFile(const std::wstring& path) {
    File file = openFile(path, L"rb");
    std::vector<BYTE> bytes;
    BYTE chunk[65536];
    // fread returns 0 both at end of file and on an error, which ends the loop either way; ferror
    // afterwards tells the two apart.
    while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get()))
        bytes.insert(bytes.end(), chunk, chunk + read);
    if (std::ferror(file.get()))
        fail("cannot read " + utf8(path));
    return bytes;
}

void writeFile(const std::wstring& path, std::initializer_list<std::span<const BYTE>> parts) {
    File file = openFile(path, L"wb");
    for (const std::span<const BYTE> part : parts)
        if (std::fwrite(part.data(), 1, part.size(), file.get()) != part.size())
            fail("cannot write " + utf8(path));
    // The flush makes a buffered write that fails show here, because the deleter discards what
    // fclose returns.
    if (std::fflush(file.get()) != 0)
        fail("cannot write " + utf8(path));
}

std::wstring withExtension(const std::wstring& path, const std::wstring& extension) {
    // replace_extension with no argument drops the extension, so the new one is appended to the
    // stem. That is how "-v5.bmp" can join it.
    return std::filesystem::path(path).replace_extension().wstring() + extension;
}
