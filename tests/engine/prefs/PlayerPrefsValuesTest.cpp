// Typed values in memory and their round trip through the file.

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>

#include "PrefsTestUtil.h"
#include "engine/prefs/PlayerPrefs.h"

namespace hv {
namespace {

using test::Entry;

// Reinterprets the 32 bits instead of converting the number, so 0x80000000u gives minus zero and
// not 2147483648. This is how awkwardStore can name exact denormals and NaN payloads.
float fromBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

// Builds a 256-byte string that holds each byte value once, in rising order and with the NUL
// first.
std::string allBytes() {
    std::string s;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        s.push_back(static_cast<char>(b));
    return s;
}

// Keys and values chosen to break a naive line format: separators, escapes, quotes, control
// bytes, multi-byte UTF-8, and the empty string.
std::vector<Entry> awkwardStore() {
    using namespace std::string_literals;
    // The s suffix builds each string from the literal's full length. Without it "before\0after"
    // would stop at the NUL and hold 6 bytes instead of 12. Keep the keys unique: holdsExactly
    // compares the store's size with the number of entries, and a repeated key would also make the
    // result depend on write order. The key with byte 0xff is not valid UTF-8, so keys are tested
    // as raw bytes too.
    return {
        {"int zero", 0},
        {"int one", 1},
        {"int minus one", -1},
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"int big negative", -1234567890},
        {"float zero", 0.f},
        {"float minus zero", fromBits(0x80000000u)},
        {"float smallest denormal", fromBits(0x00000001u)},
        {"float largest denormal", fromBits(0x007fffffu)},
        {"float negative denormal", fromBits(0x80000123u)},
        {"float min normal", std::numeric_limits<float>::min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float pi", 3.14159265f},
        {"float tenth", 0.1f},
        {"float inf", std::numeric_limits<float>::infinity()},
        {"float minus inf", -std::numeric_limits<float>::infinity()},
        {"float quiet nan", fromBits(0x7fc00000u)},
        {"float nan payload", fromBits(0x7fc12345u)},
        {"float negative nan", fromBits(0xffc00001u)},
        {"string empty", ""s},
        {"string plain", "Patrol"s},
        {"string equals", "a=b=c"s},
        {"string newlines", "line1\nline2\n\nline4\n"s},
        {"string crlf tab", "a\r\nb\tc"s},
        {"string quotes", "say \"stop\" \\ now \\n"s},
        {"string chinese", "警察巡逻 第一关"s},
        {"string spaces", "  leading and trailing  "s},
        {"string nul", "before\0after"s},
        {"string every byte", allBytes()},
        {"string end line", "\nend 3 0123456789abcdef\n"s},
        {"", "empty key"s},
        {" ", 7},
        {"key=with=equals", 3.5f},
        {"key\nwith\nnewlines", "v"s},
        {"key \"quoted\" \\", -5},
        {"关卡 3 最佳时间", 95.25f},
        {"\x01\x7f\xff", "bytes"s},
        {"end 1 0000000000000000", 1},
    };
}

// One store writes the file and a second one, which shares only the path, reads it back, so
// nothing can pass by staying in memory.
TEST(PlayerPrefsValues, EveryTypeAndAwkwardTextRoundTripsThroughTheFile) {
    test::ScratchDir dir;
    const auto entries = awkwardStore();
    PlayerPrefs written(dir.path("prefs.txt"));
    test::setAll(written, entries);
    std::string why;
    // Checked before saving so that a fault in the setters is told apart from one in the file.
    // Floats are compared by bits in holdsExactly; with == a NaN would never match itself and
    // minus zero would pass for zero.
    ASSERT_TRUE(test::holdsExactly(written, entries, why)) << "in memory: " << why;
    ASSERT_TRUE(written.save());

    PlayerPrefs read(dir.path("prefs.txt"));
    test::LogCapture log;
    // Attached before load, otherwise lines logged while reading would be missed and the empty
    // check below would prove nothing.
    log.attach(read);
    ASSERT_TRUE(read.load());
    EXPECT_TRUE(test::holdsExactly(read, entries, why)) << "after load: " << why;
    EXPECT_TRUE(log.lines.empty());

    // A second generation: what was read saves to the very same bytes.
    const std::string first = test::readBytes(dir.path("prefs.txt"));
    // Saves over the path that was just read, which is why the bytes of the first generation are
    // copied out beforehand.
    ASSERT_TRUE(read.save());
    EXPECT_EQ(test::readBytes(dir.path("prefs.txt")), first);
}

// Fills two stores with the same entries in opposite orders and compares the files byte by byte,
// so the saved order must not depend on the order of the calls.
TEST(PlayerPrefsValues, FileIsTheSameWhateverTheOrderOfWrites) {
    test::ScratchDir dir;
    auto entries = awkwardStore();
    PlayerPrefs forward(dir.path("a.txt"));
    test::setAll(forward, entries);
    std::reverse(entries.begin(), entries.end());
    PlayerPrefs backward(dir.path("b.txt"));
    // Gives this key a history the other store lacks. An int left behind by the later string would
    // show up as a difference between the files.
    backward.setInt("string plain", 99);  // overwritten below with another type
    test::setAll(backward, entries);
    ASSERT_TRUE(forward.save());
    ASSERT_TRUE(backward.save());
    EXPECT_EQ(test::readBytes(dir.path("a.txt")), test::readBytes(dir.path("b.txt")));
}

TEST(PlayerPrefsValues, KeysAreCaseSensitive) {
    // The test neither loads nor saves, so the path is there just to satisfy the constructor.
    PlayerPrefs prefs("unused");
    prefs.setInt("Score", 1);
    prefs.setInt("score", 2);
    prefs.setInt("SCORE", 3);
    EXPECT_EQ(prefs.size(), 3u);
    EXPECT_EQ(prefs.getInt("Score"), 1);
    EXPECT_EQ(prefs.getInt("score"), 2);
    EXPECT_EQ(prefs.getInt("SCORE"), 3);
    EXPECT_FALSE(prefs.hasKey("sCore"));
    // The default -4 differs from the stored 1, 2 and 3, so a lookup that ignored case would be
    // noticed.
    EXPECT_EQ(prefs.getInt("sCore", -4), -4);
}

// Each row stores one key with one type and reads it back with every getter: only the matching
// getter sees the value, the others return their default.
struct TypeCase {
    // Also becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores; hence "int_zero" with no space.
    const char* name;
    PlayerPrefs::Value stored;
    // Found by googletest through argument-dependent lookup, so a failing row prints its name
    // instead of a dump of its bytes.
    friend void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }
};

class WrongTypeRead : public testing::TestWithParam<TypeCase> {};

TEST_P(WrongTypeRead, OnlyTheMatchingGetterSeesTheValue) {
    PlayerPrefs prefs("unused");
    test::setAll(prefs, {{"k", GetParam().stored}});
    const auto& v = GetParam().stored;
    ASSERT_TRUE(prefs.hasKey("k"));
    EXPECT_EQ(prefs.getInt("k", -77), std::holds_alternative<int>(v) ? std::get<int>(v) : -77);
    const float f = prefs.getFloat("k", -7.5f);
    EXPECT_EQ(f, std::holds_alternative<float>(v) ? std::get<float>(v) : -7.5f);
    EXPECT_EQ(prefs.getString("k", "fallback"),
              std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "fallback");
}

INSTANTIATE_TEST_SUITE_P(PlayerPrefsValues, WrongTypeRead,
                         testing::Values(TypeCase{"int", 42}, TypeCase{"float", 2.5f},
                                         TypeCase{"string", std::string("42")},
                                         TypeCase{"int_zero", 0}, TypeCase{"float_zero", 0.f},
                                         TypeCase{"string_empty", std::string()}),
                         [](const auto& row) { return std::string(row.param.name); });

// All types share one key space: three sets of "k" leave one entry, and the getters of the earlier
// types fall back to their defaults.
TEST(PlayerPrefsValues, LastSetWinsAndReplacesTheType) {
    test::ScratchDir dir;
    PlayerPrefs prefs(dir.path("prefs.txt"));
    prefs.setInt("k", 5);
    prefs.setFloat("k", 1.25f);
    prefs.setString("k", "text");
    EXPECT_EQ(prefs.size(), 1u);
    EXPECT_EQ(prefs.getInt("k", -1), -1);
    EXPECT_EQ(prefs.getFloat("k", -1.f), -1.f);
    prefs.setInt("k", 9);
    ASSERT_TRUE(prefs.save());

    PlayerPrefs read(dir.path("prefs.txt"));
    ASSERT_TRUE(read.load());
    EXPECT_EQ(read.size(), 1u);
    EXPECT_EQ(read.getInt("k", -1), 9);
    // Shows that the replaced "text" did not reach the file beside the int.
    EXPECT_EQ(read.getString("k", "none"), "none");
}

// Covers a missing file in an existing folder and a missing folder. Both count as a successful
// load of nothing, with no log line.
TEST(PlayerPrefsValues, MissingFileGivesAnEmptyStoreAndDefaults) {
    test::ScratchDir dir;
    for (const std::string& path : {dir.path("prefs.txt"), dir.path("no/such/folder/prefs.txt")}) {
        PlayerPrefs prefs(path);
        prefs.setInt("stale", 1);  // load replaces what memory held
        test::LogCapture log;
        log.attach(prefs);
        EXPECT_TRUE(prefs.load()) << path;
        EXPECT_EQ(prefs.size(), 0u);
        // The default 3 differs from the stale 1, so a value that survived the load could not pass
        // unseen.
        EXPECT_EQ(prefs.getInt("stale", 3), 3);
        EXPECT_EQ(prefs.getFloat("volume", 0.5f), 0.5f);
        EXPECT_EQ(prefs.getString("name", "Officer"), "Officer");
        EXPECT_TRUE(log.lines.empty());
        EXPECT_FALSE(test::exists(path));  // loading never creates the file
    }
}

// Three stores take turns on one path: the first creates it, the second loads and empties it, and
// the third proves from disk that the emptiness was saved.
TEST(PlayerPrefsValues, SaveCreatesMissingFoldersAndDeleteAllEmptiesTheFile) {
    test::ScratchDir dir;
    const std::string path = dir.path("a/b/c/prefs.txt");
    PlayerPrefs prefs(path);
    prefs.setInt("level", 4);
    ASSERT_TRUE(prefs.save());
    PlayerPrefs read(path);
    ASSERT_TRUE(read.load());
    EXPECT_EQ(read.getInt("level"), 4);

    read.deleteAll();
    EXPECT_EQ(read.size(), 0u);
    EXPECT_FALSE(read.hasKey("level"));
    ASSERT_TRUE(read.save());
    PlayerPrefs again(path);
    EXPECT_TRUE(again.load());
    EXPECT_EQ(again.size(), 0u);
    // After two saves the folder holds just the store, so no temporary file or set-aside copy
    // stays behind.
    EXPECT_EQ(test::listDir(dir.path("a/b/c")), std::vector<std::string>{"prefs.txt"});
}

}  // namespace
}  // namespace hv
