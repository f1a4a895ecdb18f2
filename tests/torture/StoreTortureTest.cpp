// The store under abuse: killed with SIGKILL in the middle of saves by several writers at once,
// saving onto a full file system (a real small tmpfs where the machine lets us mount one, and a
// write that fails after every possible number of bytes), and every bit of a stored file flipped.
// Whatever happens, the file holds a whole store (old or new), or a bad file is set aside.

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TortureScale.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace hv {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> names(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

/// A store that says which writer made it and holds enough to take a while to write.
void fill(PlayerPrefs& p, int writer, int generation) {
    p.deleteAll();
    p.setInt("writer", writer);
    p.setInt("generation", generation);
    for (int i = 0; i < 200; ++i)
        p.setString("key " + std::to_string(i),
                    std::string(static_cast<size_t>(100 + i), static_cast<char>('a' + writer)));
}

/// True when `p` is exactly a store of `fill`.
bool whole(const PlayerPrefs& p) {
    const int writer = p.getInt("writer", -1);
    if (writer < 0 || writer > 2 || p.size() != 202) return false;
    for (int i = 0; i < 200; ++i)
        if (p.getString("key " + std::to_string(i)) !=
            std::string(static_cast<size_t>(100 + i), static_cast<char>('a' + writer)))
            return false;
    return true;
}

/// Saves a store of `fill` at `path` and returns the file's bytes.
std::string saveStore(const std::string& path, int writer, int generation) {
    PlayerPrefs p(path);
    fill(p, writer, generation);
    EXPECT_TRUE(p.save());
    return readAll(path);
}

TEST(StoreTorture, KilledWritersNeverLeaveAHalfWrittenStore) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.txt");
    saveStore(path, 0, 0);
    const int kills = torture::scaled(240, 25);
    std::mt19937 rng(22);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int killed = 0;
    for (int round = 0; round < kills / 3; ++round) {
        // Three writers at once, each saving in a loop until it is killed.
        pid_t writers[3];
        for (int w = 0; w < 3; ++w) {
            writers[w] = ::fork();
            ASSERT_GE(writers[w], 0);
            if (writers[w] == 0) {
                PlayerPrefs p(path);
                p.setLogger([](const std::string&) {});
                for (int g = 1;; ++g) {
                    fill(p, w, g);
                    p.save();
                }
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        for (pid_t w : writers) {
            ::kill(w, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(w, &status, 0), w);
            killed += WIFSIGNALED(status) ? 1 : 0;
        }
        PlayerPrefs loaded(path);
        std::string line;
        loaded.setLogger([&line](const std::string& l) { line = l; });
        ASSERT_TRUE(loaded.load()) << "round " << round << ": " << line;
        ASSERT_TRUE(whole(loaded)) << "round " << round;
    }
    EXPECT_EQ(killed, kills / 3 * 3);
    RecordProperty("kills", killed);
    // The next load swept the dead writers' temp files; nothing was ever set aside.
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"prefs.txt"});
}

// A write that fails (no space) once `budget` bytes have been written in this process.
thread_local long gBudget = 0;
ssize_t budgetWrite(int fd, const void* data, size_t size) {
    if (gBudget <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t n = std::min(size, static_cast<size_t>(gBudget));
    const ssize_t done = ::write(fd, data, n);
    if (done > 0) gBudget -= done;
    return done;
}

TEST(StoreTorture, FullDiskAtEveryByteKeepsTheOldStore) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.txt");
    const std::string before = saveStore(path, 1, 1);

    PlayerPrefs p(path);
    fill(p, 2, 2);
    p.setLogger([](const std::string&) {});
    FileOps ops;
    ops.write = budgetWrite;
    p.setFileOps(ops);
    const long size = static_cast<long>(before.size());
    const long step = torture::longRun() ? 1 : 97;
    // The new store is as long as the old one: any budget short of it fails the save.
    for (long budget = 0; budget < size; budget += step) {
        gBudget = budget;
        ASSERT_FALSE(p.save()) << budget;
        ASSERT_EQ(readAll(path), before) << "budget " << budget;
    }
    gBudget = size;
    EXPECT_TRUE(p.save()) << "room again: the new store is written";
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"prefs.txt"});
}

TEST(StoreTorture, FullTmpfsKeepsTheOldStore) {
    // A private mount namespace (with a user namespace when not root) and a 64 KiB tmpfs.
    test::TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS | (::geteuid() == 0 ? 0 : CLONE_NEWUSER)) != 0) ::_exit(77);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        if (::mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0) ::_exit(77);
        const std::string path = dir.file("prefs.txt");
        PlayerPrefs p(path);
        p.setLogger([](const std::string&) {});
        p.setInt("coins", 7);
        if (!p.save()) ::_exit(10);
        const std::string before = readAll(path);
        {
            std::ofstream filler(dir.file("filler"), std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
                ;
        }
        fill(p, 0, 9);  // far more than is left
        if (p.save()) ::_exit(11);
        if (readAll(path) != before) ::_exit(12);
        if (!p.takeNotice(StoreProblem::NotSaved)) ::_exit(13);
        ::_exit(names(dir.path()).size() == 2 ? 0 : 14);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this machine does not let us mount a tmpfs";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 first save, 11 saved on a full disk, 12 old file "
                                         "changed, 13 no notice, 14 a temp file was left";
}

TEST(StoreTorture, EveryFlippedBitIsCaughtOrHarmless) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.txt");
    PlayerPrefs good(path);
    good.setInt("stars", 42);
    good.setFloat("lastposX", 267.5f);
    good.setString("secfirstlaunch", "442368000");
    good.setInt("mission_3", 2);
    ASSERT_TRUE(good.save());
    const std::string bytes = readAll(path);
    int caught = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = bytes;
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            { std::ofstream(path, std::ios::binary | std::ios::trunc) << flipped; }
            PlayerPrefs p(path);
            p.setLogger([](const std::string&) {});
            if (p.load()) {
                // Accepted only if it still holds the very same store.
                ASSERT_EQ(p.getInt("stars"), 42) << i << ":" << bit;
                ASSERT_EQ(p.getString("secfirstlaunch"), "442368000") << i << ":" << bit;
                ASSERT_EQ(p.getFloat("lastposX"), 267.5f) << i << ":" << bit;
                ASSERT_EQ(p.getInt("mission_3"), 2) << i << ":" << bit;
                ASSERT_EQ(p.size(), 4u) << i << ":" << bit;
            } else {
                ++caught;
                ASSERT_EQ(p.size(), 0u);
            }
        }
    }
    // The few flips let through only change the case of a hex digit, which reads the same.
    EXPECT_GT(caught, static_cast<int>(bytes.size() * 8) - 16);
}

}  // namespace
}  // namespace hv
