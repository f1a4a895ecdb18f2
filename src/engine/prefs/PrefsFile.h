#pragma once

// Disk access of the preference store (also the bounded reader of the runner's input scripts):
// whole-file reads, crash-safe replacement of a file, and the folder chores around them. POSIX
// only.

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/prefs/PlayerPrefs.h"

namespace hv::prefs {

enum class ReadResult { Ok, Missing, Failed };

/// Reads the regular file at `path` into `out`. Missing: the file (or a folder on its path) does
/// not exist. Failed: unreadable, not a regular file, or larger than `maxBytes`; `error` says why.
ReadResult readWholeFile(const std::string& path, size_t maxBytes, std::string& out,
                         std::string& error);

/// Replaces `path` with `data` so that, even if the process dies at any moment, the file holds
/// either its old or its new content: a temp file in the same folder is written, fsynced and
/// renamed over `path`, then the folder is fsynced. Creates missing folders. The new file is
/// readable by its owner only (0600). On failure the old file is untouched, the temp file
/// removed, `error` set, and false returned.
bool writeFileAtomically(const std::string& path, std::string_view data, std::string& error,
                         const FileOps& ops = {});

/// The file `path` names once symbolic links are followed (to a target that may not exist yet),
/// so that a store kept behind a link is read and replaced where it really lives. `path` itself
/// when it is no link; "" with `error` for a loop of links.
std::string followLinks(const std::string& path, std::string& error);

/// True when `path` is a folder (links followed).
bool isFolder(const std::string& path);

/// Moves the file at `path` aside to "<path>.corrupt.<n>", n one more than the highest copy
/// there already is, and removes the oldest copies so that at most `keep` remain. The name of
/// the copy, or "" with `error` when the file could not be moved.
std::string moveAside(const std::string& path, int keep, std::string& error,
                      const FileOps& ops = {});

/// Like `mkdir -p`, creating folders readable by their owner only (0700): a player's saves are
/// their own. An empty `dir` means the current folder. False with `error` on failure.
bool makeDirectories(const std::string& dir, std::string& error);

/// The folder part of `path` ("" when it has none, "/" for a file in the root).
std::string parentFolder(const std::string& path);

/// Deletes temp files of `path` left behind by processes that died while saving.
void removeStaleTempFiles(const std::string& path);

}  // namespace hv::prefs
