// What the store does with a file it cannot use, where it really writes, who may read it, and
// how it lets the player know: copies set aside are kept (a few), a file that could not be set
// aside or a folder is never written over, a link is saved through, saves are the player's own,
// and each kind of problem is reported once.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "PrefsTestUtil.h"
#include "engine/prefs/PlayerPrefs.h"

namespace hv {
namespace {

const std::string kGarbage = "not a store\n";

int failRename(const char*, const char*) {
    errno = EBUSY;
    return -1;
}
ssize_t failWrite(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

std::string storeWith(const std::string& path, int coins) {
    PlayerPrefs p(path);
    p.setInt("coins", coins);
    EXPECT_TRUE(p.save());
    return test::readBytes(path);
}

TEST(PlayerPrefsAside, EachBadFileGetsItsOwnCopyAndOnlyTheNewestFewAreKept) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    std::vector<std::string> bad;
    for (int i = 0; i < PlayerPrefs::kCorruptCopies + 3; ++i) {
        bad.push_back("bad store number " + std::to_string(i) + "\n");
        test::writeBytes(path, bad.back());
        PlayerPrefs p(path);
        p.setLogger([](const std::string&) {});
        EXPECT_FALSE(p.load());
        p.setInt("coins", i);
        EXPECT_TRUE(p.save()) << "a file set aside may be replaced";
    }
    const auto copies = test::corruptCopies(path);
    ASSERT_EQ(copies.size(), static_cast<size_t>(PlayerPrefs::kCorruptCopies));
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(test::readBytes(copies[i]), bad[bad.size() - copies.size() + i]);
}

TEST(PlayerPrefsAside, FileThatCannotBeSetAsideIsNeverSavedOver) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    test::writeBytes(path, kGarbage);
    PlayerPrefs p(path);
    FileOps ops;
    ops.rename = failRename;
    p.setFileOps(ops);
    test::LogCapture log;
    log.attach(p);
    EXPECT_FALSE(p.load());
    EXPECT_FALSE(p.canSave());
    p.setInt("coins", 5);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(p.getInt("coins"), 5) << "play goes on from memory";
    EXPECT_EQ(test::readBytes(path), kGarbage) << "the only copy of the player's file survives";
    EXPECT_TRUE(test::corruptCopies(path).empty());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("could not move it aside"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("not saving over"), std::string::npos) << log.lines[1];
}

TEST(PlayerPrefsAside, FolderAtThePathIsRefusedAndKeepsItsContents) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    test::writeBytes(path + "/holiday.jpg", "photo");
    PlayerPrefs p(path);
    test::LogCapture log;
    log.attach(p);
    EXPECT_FALSE(p.load());
    p.setInt("coins", 5);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(test::listDir(dir.dir()), std::vector<std::string>{"prefs.txt"}) << "not renamed";
    EXPECT_EQ(test::readBytes(path + "/holiday.jpg"), "photo");
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find("is a folder"), std::string::npos) << log.lines[0];
}

TEST(PlayerPrefsAside, LinkedStoreIsReadAndSavedThroughTheLink) {
    test::ScratchDir dir;
    ASSERT_EQ(::mkdir(dir.path("sync").c_str(), 0700), 0);
    const std::string real = dir.path("sync/prefs.txt");
    const std::string link = dir.path("prefs.txt");
    storeWith(real, 7);
    ASSERT_EQ(::symlink("sync/prefs.txt", link.c_str()), 0);  // relative, as users make them

    PlayerPrefs p(link);
    ASSERT_TRUE(p.load());
    EXPECT_EQ(p.getInt("coins"), 7);
    p.setInt("coins", 8);
    ASSERT_TRUE(p.save());
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is still a link";
    PlayerPrefs direct(real);
    ASSERT_TRUE(direct.load());
    EXPECT_EQ(direct.getInt("coins"), 8) << "the target holds the save";

    // A damaged target is set aside beside itself; the next save recreates it behind the link.
    test::writeBytes(real, kGarbage);
    PlayerPrefs again(link);
    again.setLogger([](const std::string&) {});
    EXPECT_FALSE(again.load());
    EXPECT_EQ(test::corruptCopies(real).size(), 1u);
    again.setInt("coins", 9);
    ASSERT_TRUE(again.save());
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(direct.load());
    EXPECT_EQ(direct.getInt("coins"), 9);
}

TEST(PlayerPrefsAside, SavesAreThePlayersOwn) {
    test::ScratchDir dir;
    const std::string path = dir.path("new/data/prefs.txt");
    const mode_t old = ::umask(0);  // even a permissive umask leaves them private
    storeWith(path, 1);
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.path("new/data").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(dir.path("new").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A file left readable by an older version becomes private with the next save.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    storeWith(path, 2);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PlayerPrefsAside, EachKindOfProblemIsReportedOnceAndNoticedOnce) {
    test::ScratchDir dir;
    const std::string path = dir.path("prefs.txt");
    test::writeBytes(path, kGarbage);
    PlayerPrefs p(path);
    p.setLogger([](const std::string&) {});
    EXPECT_FALSE(p.takeNotice(StoreProblem::Reset));
    EXPECT_FALSE(p.load());

    // The handler comes after the load (the engine loads first): the reset still reaches it.
    std::vector<std::pair<StoreProblem, std::string>> reported;
    p.setProblemHandler(
        [&reported](StoreProblem k, const std::string& line) { reported.emplace_back(k, line); });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, StoreProblem::Reset);
    EXPECT_NE(reported[0].second.find(path), std::string::npos);

    FileOps full;
    full.write = failWrite;
    p.setFileOps(full);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(p.save());
    ASSERT_EQ(reported.size(), 2u) << "three failed saves, one line";
    EXPECT_EQ(reported[1].first, StoreProblem::NotSaved);
    EXPECT_NE(reported[1].second.find("No space left"), std::string::npos) << reported[1].second;

    EXPECT_TRUE(p.takeNotice(StoreProblem::Reset));
    EXPECT_FALSE(p.takeNotice(StoreProblem::Reset));
    EXPECT_TRUE(p.takeNotice(StoreProblem::NotSaved));
    EXPECT_FALSE(p.takeNotice(StoreProblem::NotSaved));

    p.setFileOps({});
    EXPECT_TRUE(p.save()) << "room again: saving works again";
    EXPECT_TRUE(test::readBytes(path).rfind("prefs 1\n", 0) == 0);
}

}  // namespace
}  // namespace hv
