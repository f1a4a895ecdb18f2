#include "game/menu/StoreLink.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace game {

std::string StoreLink::storeUrl(const std::string& bundleId) {
    return "market://details?id=" + bundleId;
}

std::vector<std::string> StoreLink::openerArgv(const std::string& url) {
    return {kOpener, url};
}

std::string StoreLink::findProgram(const std::string& program, const std::string& pathList) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string{};
    if (pathList.empty()) return {};
    size_t begin = 0;
    while (begin <= pathList.size()) {
        size_t end = pathList.find(':', begin);
        if (end == std::string::npos) end = pathList.size();
        // Only absolute folders: an empty or relative entry would run whatever program of that
        // name lies in the folder the game was started from.
        const std::string dir = pathList.substr(begin, end - begin);
        if (!dir.empty() && dir[0] == '/') {
            const std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        begin = end + 1;
    }
    return {};
}

bool StoreLink::open(const std::string& url) {
    const char* path = std::getenv("PATH");
    const std::vector<std::string> args = openerArgv(url);
    const std::string program = findProgram(args[0], path ? path : "");
    if (program.empty()) return false;

    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // Two forks: the middle child exits at once and is reaped here, so the opener belongs to
    // init and never lingers as a zombie of the game, and the game never waits for it.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            // Nothing of the game's open files reaches the opener, whoever forgot close-on-exec.
            closefrom(3);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace game
