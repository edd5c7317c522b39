#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the peer tells the test: lines on standard output, each flushed at once (the test reads
// them while the peer still runs), and failures, which end the command.

// Standard output and error as bytes: "\n" stays "\n".
void useBinaryOutput();

void printLine(const std::string& line);
void printError(const std::string& message);

// Throws the failure the peer reports on standard error; the second adds the code of the
// Windows call that failed just before (GetLastError).
[[noreturn]] void fail(const std::string& message);
[[noreturn]] void failWithSystemError(const std::string& message);

// "label 1 2 3": the label, then each number after a space.
std::string numberedLine(std::string label, const std::vector<unsigned long>& numbers);

std::string utf8(std::wstring_view text);
std::string hexBytes(std::string_view bytes);
