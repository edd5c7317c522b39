#pragma once

// The check layer of the tests every back end builds, Windows included, where no test framework
// is at hand. A test file holds named cases; check_main.cpp runs them all and fails when a check
// did. A table's rows carry a name, which failures report with the case's:
//
//   TEST_CASE("readout") {
//       const struct { const char* name; TColor colour; std::string text; } rows[] = {...};
//       forEachRow(rows, [](const auto& row) { CHECK_EQ(readoutText(row.colour), row.text); });
//   }
//
// CHECK_EQ(actual, expected) reports file, line, case, row and the two values: what
// `out << value` prints, unsigned integers in hex, strings quoted, ranges by their first
// difference. check(ok, what) and checksResult() serve programs with a main of their own.

#include <cstddef>
#include <cstdio>
#include <exception>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace checks {

inline int passed = 0;
inline int failed = 0;
// The case and the row being run, named in failures.
inline std::string currentCase;
inline std::string currentRow;

inline std::string where() {
    if (currentCase.empty())
        return "";
    return " [" + currentCase + (currentRow.empty() ? "" : " / " + currentRow) + "]";
}

inline void record(bool ok, const std::string& failure) {
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAIL%s: %s\n", where().c_str(), failure.c_str());
    std::fflush(stdout);
}

template <typename T>
concept Printable = requires(std::ostream& out, const T& value) {
    out << value;
};

template <typename T>
concept Text = std::is_convertible_v<T, std::string_view>;

// A container other than a string.
template <typename T>
concept Range = !Text<T> && requires(const T& range) {
    range.begin();
    range.end();
    range.size();
};

template <typename T>
concept Optional = requires(const T& value) {
    value.has_value();
    *value;
};

template <typename T> std::string describe(const T& value) {
    std::ostringstream out;
    if constexpr (std::is_same_v<T, bool>) {
        out << (value ? "true" : "false");
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        out << "0x" << std::hex << static_cast<unsigned long long>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out << static_cast<long long>(value);
    } else if constexpr (Text<T>) {
        out << '"' << std::string_view(value) << '"';
    } else if constexpr (Printable<T>) {
        out << value;
    } else if constexpr (Optional<T>) {
        out << (value.has_value() ? describe(*value) : "nothing");
    } else if constexpr (Range<T>) {
        constexpr std::size_t kShown = 8;
        std::size_t index = 0;
        out << '{';
        for (auto element = value.begin(); element != value.end() && index < kShown; ++element)
            out << (index++ ? ", " : "") << describe(*element);
        out << (value.size() > kShown ? ", ...} (" + std::to_string(value.size()) + ")" : "}");
    } else {
        out << "(not printable)";
    }
    return out.str();
}

// Two ranges that differ: where, or their sizes.
template <Range Actual, Range Expected>
std::string difference(const Actual& actual, const Expected& expected) {
    if (actual.size() != expected.size())
        return describe(actual) + ", expected " + describe(expected);
    auto a = actual.begin();
    auto e = expected.begin();
    std::size_t index = 0;
    for (; *a == *e; ++a, ++e)
        ++index;
    return "element " + std::to_string(index) + " is " + describe(*a) + ", expected " +
           describe(*e);
}

template <typename Actual, typename Expected>
std::string difference(const Actual& actual, const Expected& expected) {
    return describe(actual) + ", expected " + describe(expected);
}

inline std::string location(const char* file, int line, const char* expression) {
    return std::string(file) + ":" + std::to_string(line) + ": " + expression;
}

template <typename Actual, typename Expected>
void compare(const Actual& actual, const Expected& expected, const char* expression,
             const char* file, int line) {
    const bool equal = actual == expected;
    record(equal,
           equal ? "" : location(file, line, expression) + "\n    " + difference(actual, expected));
}

// Runs `check` on each row of a table, naming the row in its failures.
template <typename Rows, typename Check> void forEachRow(const Rows& rows, const Check& check) {
    for (const auto& row : rows) {
        currentRow = row.name;
        check(row);
    }
    currentRow.clear();
}

struct Case {
    const char* name;
    void (*run)();
};

inline std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

inline bool addCase(const char* name, void (*run)()) {
    cases().push_back({name, run});
    return true;
}

inline void runCase(const Case& testCase) {
    currentCase = testCase.name;
    const int failedBefore = failed;
    try {
        testCase.run();
    } catch (const std::exception& error) {
        record(false, std::string("threw: ") + error.what());
    } catch (...) {
        record(false, "threw something other than a std::exception");
    }
    std::printf("%s %s\n", failed == failedBefore ? "PASS" : "FAIL", testCase.name);
    currentRow.clear();
    currentCase.clear();
}

} // namespace checks

using checks::forEachRow;

inline void check(bool ok, const std::string& what) {
    checks::record(ok, what);
}

// The closing line, and the exit code: 0 when every check passed.
inline int checksResult() {
    std::printf("%d passed, %d failed\n", checks::passed, checks::failed);
    return checks::failed == 0 ? 0 : 1;
}

#define CHECK_EQ(actual, expected)                                                                 \
    ::checks::compare((actual), (expected), #actual " == " #expected, __FILE__, __LINE__)

#define CHECKS_JOIN_(a, b) a##b
#define CHECKS_JOIN(a, b) CHECKS_JOIN_(a, b)
#define CHECKS_CASE(name, function)                                                                \
    static void function();                                                                        \
    [[maybe_unused]] static const bool CHECKS_JOIN(function, Added) =                              \
        ::checks::addCase(name, function);                                                         \
    static void function()
// A named case: TEST_CASE("name") { checks... }
#define TEST_CASE(name) CHECKS_CASE(name, CHECKS_JOIN(testCase, __LINE__))
