// Bad files at the store's path: never a crash, never a partial store, always kept aside.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "PrefsTestUtil.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFormat.h"

namespace hv {
namespace {

// Places damaged, foreign, cut and unreadable files at the store's path and checks that load()
// refuses them, moves them aside and leaves an empty store that can be used again. Hand-written
// bodies pass through sealed(), which appends an end line, so a row can be refused for its own
// flaw and not for a missing ending. The tables of cases feed parameterised tests that run one row
// at a time, each in its own scratch folder. The constants build on one another and are
// initialised in the order they are defined, so kHeader has to stay above kGood.
const std::string kHeader = "prefs 1\n";

/// Closes a hand-written body with a correct end line, so that only the flaw under test remains.
std::string sealed(const std::string& body, size_t count) {
    // Sixteen hex digits hold the largest 64-bit value, and the last byte is for the terminating
    // zero. The checksum covers the header and the records but not the end line itself.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(prefs::checksum(body)));
    return body + "end " + std::to_string(count) + " " + hex + "\n";
}

TEST(PlayerPrefsCorrupt, HandWrittenFileInTheDocumentedFormatLoads) {
    test::ScratchDir dir;
    // A float is stored as the hex of its bits: 42700000 has exponent 132, which gives 2^5, and
    // fraction 1.875, and 1.875 * 32 is 60. The string mixes escaped quotes, an escaped newline
    // and a hex escape with raw bytes above 0x7f.
    test::writeBytes(dir.path("prefs.txt"),
                     sealed(kHeader + "i \"best\" -120\n"
                                      "f \"fov\" 42700000\n"
                                      "s \"name\" \"Li \\\"Lei\\\"\\n\xe8\xad\xa6\\x01\"\n",
                            3));
    PlayerPrefs prefs(dir.path("prefs.txt"));
    test::LogCapture log;
    log.attach(prefs);
    ASSERT_TRUE(prefs.load());
    EXPECT_EQ(prefs.getInt("best"), -120);
    // Exact equality is right here, since the bits are stored and no decimal rounding takes place.
    EXPECT_EQ(prefs.getFloat("fov"), 60.f);
    EXPECT_EQ(prefs.getString("name"), "Li \"Lei\"\n\xe8\xad\xa6\x01");
    EXPECT_TRUE(log.lines.empty());
}

TEST(PlayerPrefsCorrupt, AStoreReadsOnlyAsTheFormatItWasWrittenIn) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    PlayerPrefs written(path, "quarry-prefs");
    written.setInt("best", 7);
    ASSERT_TRUE(written.save());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // "begins with".
    EXPECT_EQ(test::readBytes(path).rfind("quarry-prefs 1\n", 0), 0u);

    PlayerPrefs same(path, "quarry-prefs");
    ASSERT_TRUE(same.load());
    EXPECT_EQ(same.getInt("best"), 7);

    // Built without a format name, this store expects another header, so it turns down a file that
    // is otherwise well formed.
    PlayerPrefs other(path);
    test::LogCapture log;
    log.attach(other);
    EXPECT_FALSE(other.load());
    EXPECT_FALSE(other.hasKey("best"));
    EXPECT_EQ(test::corruptCopies(path).size(), 1u) << "set aside, not overwritten";
}

struct CorruptCase {
    const char* name;
    std::string bytes;
    friend void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }
};

// Changes one character and keeps the length. A '1' becomes '2' and anything else becomes '1', so
// the result always differs from the input.
std::string flipped(std::string s, size_t pos) {
    s[pos] = s[pos] == '1' ? '2' : '1';
    return s;
}

const std::string kGood = sealed(kHeader + "i \"a\" 1\ns \"b\" \"text\"\n", 2);

// Row names become part of the test names, so they may hold only letters, digits and underscores.
// The garbage row passes an explicit length because its zero bytes would otherwise end the string
// early. The integer rows sit one step outside the 32-bit range: 2147483648 is the maximum plus
// one, and -2147483649 the minimum minus one. Sealed rows state the true number of records, except
// the two end_count rows, where the count is the flaw.
std::vector<CorruptCase> corruptCases() {
    return {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff binary", 16)},
        {"empty_file", ""},
        {"header_only", kHeader},
        {"newer_version", sealed("prefs 2\ni \"a\" 1\n", 1)},
        {"another_applications_store", sealed("quarry-prefs 1\ni \"a\" 1\n", 1)},
        {"foreign_header", sealed("settings 1\ni \"a\" 1\n", 1)},
        {"crlf_lines", sealed("prefs 1\r\ni \"a\" 1\r\n", 1)},
        {"int_with_letters", sealed(kHeader + "i \"a\" 12x\n", 1)},
        {"int_too_big", sealed(kHeader + "i \"a\" 2147483648\n", 1)},
        {"int_too_small", sealed(kHeader + "i \"a\" -2147483649\n", 1)},
        {"int_missing", sealed(kHeader + "i \"a\" \n", 1)},
        {"int_written_as_float", sealed(kHeader + "i \"a\" 1.5\n", 1)},
        {"int_quoted", sealed(kHeader + "i \"a\" \"5\"\n", 1)},
        {"float_seven_digits", sealed(kHeader + "f \"a\" 3f80000\n", 1)},
        {"float_not_hex", sealed(kHeader + "f \"a\" 3f80000g\n", 1)},
        {"float_decimal", sealed(kHeader + "f \"a\" 1.5\n", 1)},
        {"string_unquoted", sealed(kHeader + "s \"a\" hello\n", 1)},
        {"string_trailing_text", sealed(kHeader + "s \"a\" \"x\" y\n", 1)},
        {"string_raw_tab", sealed(kHeader + "s \"a\" \"x\ty\"\n", 1)},
        {"string_unknown_escape", sealed(kHeader + "s \"a\" \"\\q\"\n", 1)},
        {"string_bad_hex_escape", sealed(kHeader + "s \"a\" \"\\xg1\"\n", 1)},
        {"string_cut_hex_escape", sealed(kHeader + "s \"a\" \"\\x4\"\n", 1)},
        {"key_unterminated", sealed(kHeader + "i \"a 1\n", 1)},
        {"key_unquoted", sealed(kHeader + "i a 1\n", 1)},
        {"unknown_type", sealed(kHeader + "b \"a\" 1\n", 1)},
        {"double_space", sealed(kHeader + "i  \"a\" 1\n", 1)},
        {"blank_line", sealed(kHeader + "i \"a\" 1\n\n", 1)},
        {"duplicated_key", sealed(kHeader + "i \"a\" 1\ni \"a\" 2\n", 2)},
        {"duplicated_key_other_type", sealed(kHeader + "i \"a\" 1\ns \"a\" \"x\"\n", 2)},
        {"no_end_line", kHeader + "i \"a\" 1\n"},
        {"end_without_newline", kGood.substr(0, kGood.size() - 1)},
        {"end_count_too_high", sealed(kHeader + "i \"a\" 1\n", 2)},
        {"end_count_too_low", sealed(kHeader + "i \"a\" 1\ni \"b\" 2\n", 1)},
        {"end_checksum_short", kHeader + "i \"a\" 1\nend 1 0123\n"},
        {"checksum_mismatch", flipped(kGood, kGood.find(" 1\n") + 1)},
        {"data_after_end", kGood + "i \"c\" 3\n"},
        {"blank_after_end", kGood + "\n"},
    };
}

class CorruptFile : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptFile, IsMovedAsideAndTheStoreStartsEmpty) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    test::writeBytes(path, GetParam().bytes);

    PlayerPrefs prefs(path);
    prefs.setInt("a", 77);  // what memory held before must not survive a failed load either
    test::LogCapture log;
    log.attach(prefs);
    EXPECT_FALSE(prefs.load());
    EXPECT_EQ(prefs.size(), 0u);
    // The fallback -3 differs from the 77 held in memory and from the values the rows give "a", so
    // a leak from either source would be seen.
    EXPECT_EQ(prefs.getInt("a", -3), -3);
    EXPECT_EQ(prefs.getString("b", "def"), "def");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos);

    // The path must be free afterwards: the bad file is moved, not copied.
    EXPECT_FALSE(test::exists(path));
    EXPECT_EQ(test::newestCorruptCopy(path), GetParam().bytes);

    // The store is usable again straight away.
    prefs.setInt("a", 5);
    ASSERT_TRUE(prefs.save());
    PlayerPrefs again(path);
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.getInt("a"), 5);
    // Still the single line from the failed load, so the save that followed reported nothing.
    EXPECT_EQ(log.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PlayerPrefsCorrupt, CorruptFile, testing::ValuesIn(corruptCases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlayerPrefsCorrupt, FileCutAtAnyByteIsNeverAcceptedAsAPartialStore) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    // The quotes and the newline in the name have to be escaped, so some cuts fall inside an
    // escape sequence.
    const std::vector<test::Entry> entries = {
        {"coins", 1500}, {"volume", 0.75f}, {"name", std::string("警察 \"7\"\n")}, {"x", -2}};
    {
        PlayerPrefs full(path);
        test::setAll(full, entries);
        ASSERT_TRUE(full.save());
    }
    const std::string bytes = test::readBytes(path);
    ASSERT_GT(bytes.size(), 40u);
    // Runs from the empty file up to one byte short of the full one; the complete file is left
    // out.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        test::writeBytes(path, bytes.substr(0, cut));
        PlayerPrefs prefs(path);
        test::LogCapture log;
        log.attach(prefs);
        std::string why;
        if (prefs.load()) {
            // A cut file may load only if it still yields all the entries; losing even one fails
            // here.
            EXPECT_TRUE(test::holdsExactly(prefs, entries, why)) << "cut at " << cut << ": " << why;
        } else {
            EXPECT_EQ(prefs.size(), 0u) << "cut at " << cut;
            EXPECT_EQ(log.lines.size(), 1u) << "cut at " << cut;
            // Copies from earlier cuts share the folder, so the newest one is the one to compare
            // with this cut.
            EXPECT_EQ(test::newestCorruptCopy(path), bytes.substr(0, cut));
        }
    }
}

// Things at the path that cannot be read as a file. Each row builds one in the folder.
struct UnreadableCase {
    const char* name;
    bool needsNonRoot;  // root reads files whatever their permissions
    // A plain function pointer, so the rows' lambdas cannot capture anything. A failed ASSERT
    // inside one returns from the lambda only, and the test body goes on.
    void (*make)(const std::string& path);
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

// Opening a fifo for reading normally blocks until a writer appears, and none ever does here, so a
// plain open in load() would hang the test.
const UnreadableCase kUnreadable[] = {
    {"fifo", false, [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"no_read_permission", true,
     [](const std::string& p) {
         test::writeBytes(p, kGood);
         ASSERT_EQ(::chmod(p.c_str(), 0), 0);
     }},
};

class UnreadableFile : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFile, IsMovedAsideWithoutHangingOrCrashing) {
    // The row's file holds the valid kGood, so root would simply load it and the refusal expected
    // below would not happen.
    if (GetParam().needsNonRoot && ::geteuid() == 0) {
        GTEST_SKIP() << "root reads files regardless of permissions; the folder and fifo rows "
                        "cover unreadable paths";
    }
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    GetParam().make(path);
    PlayerPrefs prefs(path);
    test::LogCapture log;
    log.attach(prefs);
    EXPECT_FALSE(prefs.load());
    EXPECT_EQ(prefs.size(), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(test::exists(path));
    EXPECT_EQ(test::corruptCopies(path).size(), 1u);
    prefs.setInt("a", 1);
    EXPECT_TRUE(prefs.save());
}

INSTANTIATE_TEST_SUITE_P(PlayerPrefsCorrupt, UnreadableFile, testing::ValuesIn(kUnreadable),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlayerPrefsCorrupt, LoadRemovesTempFilesOfDeadWritersOnly) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    // A child that exits at once and is then waited for supplies a process id that no longer
    // belongs to a running process. Until waitpid() returns, the dead child would still occupy
    // that id.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);

    const std::string deadTemp = "prefs.txt.tmp." + std::to_string(dead) + ".00000000000000ab";
    // The parent of this process is alive while the test runs, so its id stands for a writer that
    // may still be busy.
    const std::string liveTemp =
        "prefs.txt.tmp." + std::to_string(::getppid()) + ".00000000000000cd";
    const std::string otherFile = "other.txt.tmp." + std::to_string(dead) + ".00000000000000ef";
    for (const auto& name : {deadTemp, liveTemp, otherFile})
        test::writeBytes(dir.path(name), "x");
    test::writeBytes(path, kGood);

    PlayerPrefs prefs(path);
    ASSERT_TRUE(prefs.load());
    EXPECT_EQ(prefs.getString("b"), "text");
    // liveTemp stays because its writer lives. otherFile stays although its writer is dead,
    // because its name belongs to a different store.
    auto expected = std::vector<std::string>{liveTemp, otherFile, "prefs.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::listDir(dir.dir()), expected);
}

}  // namespace
}  // namespace hv
