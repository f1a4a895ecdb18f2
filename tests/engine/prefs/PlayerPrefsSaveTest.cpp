// Saving: failures leave the old file alone, and a save killed at any moment never damages it.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "PrefsTestUtil.h"
#include "engine/prefs/PlayerPrefs.h"

namespace hv {
namespace {

using test::Entry;

// Small content that stands on disk before a save is made to fail. saveOld() writes it and hands
// back the bytes, which the read-only and full-disk tests compare with the file afterwards. The
// kill test works differently: it alternates two large stores and accepts either one, provided it
// is whole.
std::vector<Entry> oldContent() {
    return {{"coins", 300}, {"name", std::string("old")}};
}

/// Writes the old content to `path` and returns its bytes.
std::string saveOld(const std::string& path) {
    PlayerPrefs prefs(path);
    test::setAll(prefs, oldContent());
    EXPECT_TRUE(prefs.save());
    return test::readBytes(path);
}

void expectOneLine(const test::LogCapture& log, const std::string& path) {
    // Stops the helper before log.lines[0] is read from an empty list. It returns from the helper
    // only, so the calling test carries on.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos);
}

TEST(PlayerPrefsSave, FailsCleanlyWhenAFolderOnThePathIsARegularFile) {
    // Works for root too, who could write into any read-only folder.
    test::ScratchDir dir;
    // Nothing can be created below a regular file. The first path fails with the file as its
    // direct parent, the second where a further folder would have to be made.
    test::writeBytes(dir.path("blocker"), "not a folder");
    for (const std::string& path : {dir.path("blocker/prefs.txt"), dir.path("blocker/a/b.txt")}) {
        PlayerPrefs prefs(path);
        prefs.setInt("coins", 10);
        test::LogCapture log;
        log.attach(prefs);
        EXPECT_FALSE(prefs.save()) << path;
        expectOneLine(log, path);
        EXPECT_EQ(prefs.getInt("coins"), 10);  // memory keeps the values for a later save
    }
    EXPECT_EQ(test::readBytes(dir.path("blocker")), "not a folder");
    EXPECT_EQ(test::listDir(dir.dir()), std::vector<std::string>{"blocker"});
}

TEST(PlayerPrefsSave, FailsCleanlyWhenThePathIsAFolder) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    // Something inside the folder makes it visible if the save were to empty or replace it.
    test::writeBytes(path + "/inside", "kept");
    PlayerPrefs prefs(path);
    prefs.setInt("coins", 10);
    test::LogCapture log;
    log.attach(prefs);
    EXPECT_FALSE(prefs.save());
    expectOneLine(log, path);
    EXPECT_EQ(test::readBytes(path + "/inside"), "kept");
    EXPECT_EQ(test::listDir(dir.dir()), std::vector<std::string>{"prefs.txt"});
}

TEST(PlayerPrefsSave, ReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders; see the regular-file and full-disk "
                        "cases";
    }
    test::ScratchDir dir;
    const std::string folder = dir.path("ro");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/prefs.txt";
    const std::string old = saveOld(path);
    // Has to follow saveOld(), which still needs to create the file. Mode 0555 stops new names in
    // the folder but leaves the old file writable for its owner, so a save that wrote in place
    // would be caught by the byte comparison.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    PlayerPrefs prefs(path);
    ASSERT_TRUE(prefs.load());
    prefs.setInt("coins", 999);
    test::LogCapture log;
    log.attach(prefs);
    EXPECT_FALSE(prefs.save());
    expectOneLine(log, path);
    EXPECT_EQ(test::readBytes(path), old);
    EXPECT_EQ(test::listDir(folder), std::vector<std::string>{"prefs.txt"});
}

TEST(PlayerPrefsSave, FullDiskKeepsTheOldFileAndLeavesNoTempFile) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    const std::string old = saveOld(path);

    // A file size limit makes writes fail past a few KB the way a full disk does, for root too.
    // It is set in a child so the test process itself keeps writing freely.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The 100000 characters saved below go far past these 4096 bytes. With SIGXFSZ ignored, a
        // write beyond the limit returns an error instead of killing the child.
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        PlayerPrefs prefs(path);
        // The child reports through exit codes, because a test failure recorded in its copy of
        // memory would never reach the parent.
        if (!prefs.load()) ::_exit(11);
        int lines = 0;
        prefs.setLogger([&lines](const std::string&) { ++lines; });
        prefs.setString("big", std::string(100000, 'x'));
        if (prefs.save()) ::_exit(12);
        ::_exit(lines == 1 ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code below has a meaning only if the child ended by itself, so that is settled
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "child died with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setrlimit, 11 load, 12 save succeeded, 13 log lines";
    EXPECT_EQ(test::readBytes(path), old);
    EXPECT_EQ(test::listDir(dir.dir()), std::vector<std::string>{"prefs.txt"});
}

// Two large stores that differ in every key and value, plus a marker saying which one it is.
std::vector<Entry> largeStore(char which, int keys) {
    std::vector<Entry> entries;
    entries.push_back({"which", std::string(1, which)});
    for (int i = 0; i < keys; ++i) {
        // The store's letter starts every numbered key, so A and B share just the key "which", and
        // a mixture of the two cannot pass for either.
        const std::string k = std::string(1, which) + "/key " + std::to_string(i);
        // Texts, ints and floats take turns. With i = 3 the text is 1003 characters long; with i =
        // 4 the int is 28 in store A and -52 in store B. The 200 texts of a 600-key store come to
        // about 260 KB, which gives a kill more time to land inside a save.
        switch (i % 3) {
            case 0:
                entries.push_back({k + " text", std::string(1000 + i, which)});
                break;
            case 1:
                entries.push_back({k + " int", i * (which == 'A' ? 7 : -13)});
                break;
            default:
                entries.push_back({k + " float", static_cast<float>(i) / 7.f});
                break;
        }
    }
    return entries;
}

TEST(PlayerPrefsSave, SaveKilledAtRandomMomentsLeavesOldOrNewContent) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    const auto storeA = largeStore('A', 600);
    const auto storeB = largeStore('B', 450);
    PlayerPrefs prefsA(path);
    test::setAll(prefsA, storeA);
    PlayerPrefs prefsB(path);
    test::setAll(prefsB, storeB);
    // The file must hold a complete store before the first kill. Both stores are filled before any
    // fork, so the children inherit them ready to save.
    ASSERT_TRUE(prefsA.save());

    // The fixed seed repeats the delays from run to run, but where in a save the kill lands still
    // depends on scheduling.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int sawA = 0;
    int sawB = 0;
    for (int round = 0; round < 30; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // Taken before the fork so that the child can compare it with getppid(). If the test
        // process dies, the child gets a new parent and its loop ends instead of saving on as an
        // orphan.
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // B first, so the file has changed by the time the parent hears from us.
            for (int i = 0; i < 100000 && ::getppid() == parent; ++i) {
                (i % 2 == 0 ? prefsB : prefsA).save();
                // Sent once, after the first save has returned, so the parent's random delay
                // starts when saving is known to be under way.
                if (i == 0 && ::write(ready[1], "s", 1) != 1) ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end by now, so if the child dies early this read
        // returns 0 instead of waiting forever.
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that had already exited would mean the kill interrupted nothing, and the round
        // would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saving child stopped on its own in round " << round;

        PlayerPrefs loaded(path);
        test::LogCapture log;
        log.attach(loaded);
        ASSERT_TRUE(loaded.load())
            << "round " << round << ": " << (log.lines.empty() ? "" : log.lines[0]);
        const std::string which = loaded.getString("which");
        std::string why;
        ASSERT_TRUE(which == "A" || which == "B") << "round " << round << ": " << which;
        // The marker alone is not enough: each entry must match the store it names, so a file
        // blended from two saves is caught.
        ASSERT_TRUE(test::holdsExactly(loaded, which == "A" ? storeA : storeB, why))
            << "round " << round << ": " << why;
        (which == "A" ? sawA : sawB)++;
        ASSERT_TRUE(test::corruptCopies(path).empty());
    }
    // The split between A and B is recorded and not checked, since timing decides it.
    RecordProperty("rounds_old_A", sawA);
    RecordProperty("rounds_new_B", sawB);
    // Temp files of the killed writers are cleaned by the next load.
    PlayerPrefs last(path);
    ASSERT_TRUE(last.load());
    EXPECT_EQ(test::listDir(dir.dir()), std::vector<std::string>{"prefs.txt"});
}

}  // namespace
}  // namespace hv
