/*
 * Checks the progress shown while a replacement scans an image. It covers the percentage of rows
 * done, the window title made from it, and whether enough clock time has passed to report again.
 * It also covers ProgressPacer, which joins these over a clock callback and a report callback.
 */
#include "core/status_line.h"
#include "tests/shared/check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

TEST_CASE("percent") {
    const struct {
        const char* name;
        int row, height, expected;
    } rows[] = {
        {"first row", 0, 200, 0},
        {"row 75 of 200 truncates", 75, 200, 37},
        {"last row never 100", 199, 200, 99},
        {"one row", 0, 1, 0},
        {"tall image, no overflow", 30000000, 40000000, 75},
    };
    // The percentage is row × 100 / height, truncated. 30000000 × 100 exceeds a 32-bit int, so the
    // tall row checks the result still comes out as 75.
    forEachRow(rows, [](const auto& row) {
        CHECK_EQ(progressPercent(row.row, row.height), row.expected);
    });
}

TEST_CASE("title") {
    const struct {
        const char* name;
        int percent;
        std::string expected;
    } rows[] = {
        {"percentage", 37, "brenip - 37%"},
        {"started", 0, kReplaceStartedTitle},
    };
    forEachRow(rows, [](const auto& row) { CHECK_EQ(progressTitle(row.percent), row.expected); });
}

TEST_CASE("pacing") {
    const struct {
        const char* name;
        std::uint32_t last, now;
        bool due;
    } rows[] = {
        {"just started", 5000u, 5000u, false},
        {"exactly the interval", 5000u, 6000u, false},
        {"past the interval", 5000u, 6001u, true},
        {"near the wrap, not yet", 0xFFFFFF00u, 0xFFFFFF10u, false},
        {"across the wrap, not yet", 0xFFFFFF00u, 0x00000100u, false},
        {"across the wrap, past", 0xFFFFFF00u, 0x000002E9u, true},
    };
    // A report is due only when now − last exceeds 1000 in unsigned arithmetic, so wrap-around
    // works: 0xFFFFFF00 to 0x2E9 is 1001 ticks, but to 0x100 only 512.
    forEachRow(rows, [](const auto& row) { CHECK_EQ(progressDue(row.now, row.last), row.due); });
}

// The pacer is made from lambdas, as callers write it: it must not keep references to the
// temporary functions they become.
TEST_CASE("pacer reports once per interval") {
    const struct {
        const char* name;
        std::vector<std::uint32_t> clock; // the first reading starts the scan
        std::vector<int> reported;        // percentages, one check per row of 100
    } rows[] = {
        {"quick scan", {0, 10, 20, 30}, {}},
        {"one interval", {0, 500, 1001, 1002, 1500}, {1}},
        {"new mark is the clock read again", {0, 1001, 2100, 2200, 3101, 3102}, {0, 2}},
    };
    forEachRow(rows, [](const auto& row) {
        std::size_t reading = 0;
        std::vector<int> seen;
        // Each check reads the clock once; when a report is due, it reports and then reads the
        // clock again for the new mark. In the third row, 1001 reports 0, the mark becomes 2100 so
        // 2200 is not due, and 3101 reports 2.
        ProgressPacer pacer([&] { return row.clock.at(reading++); },
                            [&](int percent) { seen.push_back(percent); });
        // Runs one check per line of a 100-row image until every reading is used.
        for (int line = 0; reading < row.clock.size(); ++line)
            pacer.check(line, 100);
        CHECK_EQ(seen, row.reported);
    });
}
