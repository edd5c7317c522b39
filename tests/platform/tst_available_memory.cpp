/*
 * Builds a cgroup v2 tree in a temporary directory, one directory per group holding its memory.max
 * and memory.current, and asks controlGroupRoomLeft about /a/b. The expected room is the smallest
 * max minus current over the group and its parent. It is nothing when every limit is "max" and
 * zero when a group is over its limit. A group missing its files is passed over.
 */
#include "platform/qt/available_memory.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>

namespace {

// One group of a cgroup v2 tree: its path below the root and its memory.max and
// memory.current ("" leaves a file out).
struct Group {
    // Relative to the temporary root, with the parent listed before its child.
    std::string path;
    std::string max;
    std::string current;
};

// An empty value writes no file, so a group can lack either file.
void write(const std::filesystem::path& file, const std::string& value) {
    if (!value.empty())
        std::ofstream(file) << value << '\n';
}

} // namespace

// Registered so QTest data columns can hold these types.
Q_DECLARE_METATYPE(std::vector<Group>)
Q_DECLARE_METATYPE(std::optional<std::uint64_t>)

class TestAvailableMemory : public QObject {
    Q_OBJECT
private slots:
    void roomLeft_data();
    void roomLeft();
};

void TestAvailableMemory::roomLeft_data() {
    QTest::addColumn<std::vector<Group>>("tree");
    QTest::addColumn<std::optional<std::uint64_t>>("expected");
    using Room = std::optional<std::uint64_t>;
    QTest::newRow("no limit anywhere")
        << std::vector<Group>{{"a", "max", "500"}, {"a/b", "max", "100"}} << Room{};
    QTest::newRow("own limit") << std::vector<Group>{{"a", "max", "500"}, {"a/b", "1000", "100"}}
                               << Room{900};
    QTest::newRow("only a parent's limit")
        << std::vector<Group>{{"a", "1000", "900"}, {"a/b", "max", "50"}} << Room{100};
    // The parent leaves 5000 − 4000 = 1000 and the group 3000 − 100 = 2900, so the parent's 1000
    // wins.
    QTest::newRow("the tighter of both")
        << std::vector<Group>{{"a", "5000", "4000"}, {"a/b", "3000", "100"}} << Room{1000};
    QTest::newRow("parent over its limit")
        << std::vector<Group>{{"a", "1000", "1200"}, {"a/b", "max", "50"}} << Room{0};
    QTest::newRow("files missing on the way")
        << std::vector<Group>{{"a", "800", "300"}, {"a/b", "", ""}} << Room{500};
}

void TestAvailableMemory::roomLeft() {
    QFETCH(std::vector<Group>, tree);
    QFETCH(std::optional<std::uint64_t>, expected);
    // Removed with its contents when it goes out of scope at the end of each row.
    QTemporaryDir root;
    const std::filesystem::path top = root.path().toStdString();
    for (const Group& group : tree) {
        std::filesystem::create_directories(top / group.path);
        write(top / group.path / "memory.max", group.max);
        write(top / group.path / "memory.current", group.current);
    }
    // The group path starts with a slash and is resolved below top.
    QCOMPARE(controlGroupRoomLeft(top, "/a/b"), expected);
}

QTEST_APPLESS_MAIN(TestAvailableMemory)
#include "tst_available_memory.moc"
