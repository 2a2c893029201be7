#include "tests/support/ServerProcess.h"

#include <algorithm>
#include <array>
#include <csignal>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "game/Util/ZemUtil.h"

namespace test {

ServerProcess::ServerProcess(const std::filesystem::path& data, std::vector<std::string> options) {
    options.insert(options.begin(), {QUARRO_SERVER_PROGRAM, "--data", data});
    std::vector<char*> arguments(options.size() + 1);
    std::ranges::transform(options, arguments.begin(), [](std::string& option) { return option.data(); });

    std::array<int, 2> ends{};
    EXPECT_EQ(::pipe2(ends.data(), O_CLOEXEC), 0);
    output_ = engine::Descriptor(ends[0]);
    {
        const engine::Descriptor input(ends[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, input.get(), STDERR_FILENO);
        EXPECT_EQ(posix_spawn(&id_, arguments[0], &actions, nullptr, arguments.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    for (char byte = 0; ::read(output_.get(), &byte, 1) == 1 && byte != '\n';) firstLine_ += byte;
}

ServerProcess::~ServerProcess() {
    end(SIGKILL);
}

std::uint16_t ServerProcess::port() const {
    return quarro::ZemUtil::leadingInteger(firstLine_.substr(firstLine_.rfind(':') + 1)).value_or(0);
}

int ServerProcess::end(int signal) {
    if (id_ == 0) return 0;
    ::kill(id_, signal);
    int status = 0;
    ::waitpid(std::exchange(id_, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace test
