/*
 * Checks that errorBoxText appends a full stop to every message: one without a full stop, one
 * already ending in one, and an empty one, which becomes ".".
 */
#include "core/error_text.h"
#include "tests/shared/check.h"

#include <string>

TEST_CASE("text") {
    const struct {
        const char* name;
        std::string message;
        std::string expected;
    } rows[] = {
        {"no full stop gets one", "ｼｽﾃﾑ ﾘｿｰｽが足りません", "ｼｽﾃﾑ ﾘｿｰｽが足りません."},
        {"a full stop gets another", "Disk full.", "Disk full.."},
        {"empty message", "", "."},
    };
    forEachRow(rows, [](const auto& row) { CHECK_EQ(errorBoxText(row.message), row.expected); });
}
