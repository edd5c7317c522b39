#pragma once

#include <windows.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

// Whole files in and out, as bytes. Each throws when the file cannot be opened, read or written.
std::vector<BYTE> readFile(const std::wstring& path);

// Writes the parts one after another as the file's whole content.
void writeFile(const std::wstring& path, std::initializer_list<std::span<const BYTE>> parts);

// The path with its extension (if any) replaced: "copied.bmp", ".png" -> "copied.png";
// "copied.bmp", "-v5.bmp" -> "copied-v5.bmp".
std::wstring withExtension(const std::wstring& path, const std::wstring& extension);
