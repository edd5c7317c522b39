/*
 * Checks that applicationTitle takes the file name after the last slash or backslash and cuts it
 * at its first dot. It keeps the first character and lowers the rest, so "MyTool.EXE" gives
 * "Mytool", and ".hidden" gives an empty title.
 */
#include "core/application_title.h"
#include "tests/shared/check.h"

#include <string>

TEST_CASE("title") {
    const struct {
        const char* name;
        std::string path;
        std::string expected;
    } rows[] = {
        {"plain name", "/usr/bin/lumvex", "lumvex"},
        {"windows extension", "C:\\Tools\\lumvex.exe", "lumvex"},
        {"upper case after the first", "C:\\MyTool.EXE", "Mytool"},
        {"cut at the first dot", "/opt/lumvex.old.exe", "lumvex"},
        {"first character kept", "/x/ABC", "Abc"},
        {"no directory", "lumvex", "lumvex"},
        {"mixed separators", "C:\\a/b\\Tool.bin", "Tool"},
        {"leading dot leaves nothing", "/home/u/.hidden", ""},
    };
    forEachRow(rows, [](const auto& row) { CHECK_EQ(applicationTitle(row.path), row.expected); });
}
