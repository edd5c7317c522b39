#pragma once

#include <string>

// UTF-8, as the program keeps its texts, to the UTF-16 the system's wide calls take.
std::wstring wideText(const std::string& utf8);

// And back.
std::string utf8Text(const std::wstring& wide);

// UTF-16 in a code page of the system's (CP_ACP, CP_UTF8, ...).
std::string textInCodePage(const std::wstring& wide, unsigned codePage);
