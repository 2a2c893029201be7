/*
 * Runs programs as child processes and talks to them through pipes. The base class starts the
 * program, reads its output line by line and collects its exit status; the other two put their
 * program and its options in front of the caller's and interpret the lines that it prints. Waits
 * for output are bounded, so a silent child yields an empty or partial line instead of a hang. A
 * child that the test does not end is killed by the destructor.
 */
#include "tests/support/ServerProcess.h"

#include <algorithm>
#include <array>
#include <csignal>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include "game/Util/ZemUtil.h"

namespace test {
namespace {

/// A guard against hanging, not a measure of speed.
constexpr int patienceMs = 60'000;

std::array<engine::Descriptor, 2> makePipe() {
    std::array<int, 2> ends{};
    // Closed on exec, so the child holds only the copies made for its standard streams. A stray
    // copy of a write end would keep the reader from ever seeing the end of the pipe.
    EXPECT_EQ(::pipe2(ends.data(), O_CLOEXEC), 0);
    return {engine::Descriptor(ends[0]), engine::Descriptor(ends[1])};
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments, bool takesInput,
                           const std::vector<std::string>& environment) {
    // One longer than the arguments: the last pointer stays null, which ends the list.
    std::vector<char*> words(arguments.size() + 1);
    std::ranges::transform(arguments, words.begin(), [](std::string& word) { return word.data(); });
    std::vector<char*> variables;
    for (char** variable = environ; *variable; ++variable) variables.push_back(*variable);
    for (const std::string& variable : environment) variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);

    auto [output, outputEnd] = makePipe();
    output_ = std::move(output);
    std::array<engine::Descriptor, 2> input;
    if (takesInput) input = makePipe();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share one pipe, so error messages turn up in `nextLine` as well.
    posix_spawn_file_actions_adddup2(&actions, outputEnd.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputEnd.get(), STDERR_FILENO);
    if (takesInput) posix_spawn_file_actions_adddup2(&actions, input[0].get(), STDIN_FILENO);
    EXPECT_EQ(posix_spawn(&id_, words[0], &actions, nullptr, words.data(), variables.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Without input this is an empty descriptor, and the child keeps the standard input of the
    // test.
    input_ = std::move(input[1]);
}

ChildProcess::~ChildProcess() {
    // This signal cannot be caught or ignored, so the wait for the child ends. Does nothing if
    // `end` was called before.
    end(SIGKILL);
}

std::string ChildProcess::nextLine() {
    // One read may bring part of a line or several lines. What follows the first line break stays
    // in `unread_`: after "a\nb" the line is "a", and "b" waits for the next call.
    while (unread_.find('\n') == std::string::npos) {
        pollfd readable{.fd = output_.get(), .events = POLLIN};
        std::array<char, 512> bytes{};
        const ssize_t count =
            ::poll(&readable, 1, patienceMs) == 1 ? ::read(output_.get(), bytes.data(), bytes.size()) : -1;
        // On a timeout, an error or the end of the output, the rest is returned even without a
        // line break; it may be empty.
        if (count <= 0) return std::exchange(unread_, {});
        unread_.append(bytes.data(), count);
    }
    std::string line = unread_.substr(0, unread_.find('\n'));
    unread_.erase(0, line.size() + 1);
    return line;
}

bool ChildProcess::printsWithin(std::chrono::milliseconds time) {
    pollfd readable{.fd = output_.get(), .events = POLLIN};
    // The end of the output counts as well, since `poll` reports a hang-up.
    return !unread_.empty() || ::poll(&readable, 1, static_cast<int>(time.count())) != 0;
}

int ChildProcess::end(int signal) {
    if (id_ == 0) return 0;
    // Signal 0 means just waiting until the child exits by itself.
    if (signal != 0) ::kill(id_, signal);
    int status = 0;
    ::waitpid(std::exchange(id_, 0), &status, 0);
    // An exit code is returned as it is, a death by signal as a negative number: -9 after
    // `SIGKILL`.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

ServerProcess::ServerProcess(const std::filesystem::path& data, std::vector<std::string> options,
                             const std::vector<std::string>& environment)
    : ServerProcess(AtOnce{}, data, std::move(options), environment) {
    // Waits until the server has printed its first line, from which `port` is read. The `AtOnce`
    // constructor returns without that wait.
    firstLine_ = nextLine();
}

ServerProcess::ServerProcess(AtOnce /*unused*/, const std::filesystem::path& data, std::vector<std::string> options,
                             const std::vector<std::string>& environment)
    : ChildProcess(
          [&] {
              options.insert(options.begin(), {QUARRO_SERVER_PROGRAM, "--data", data});
              return options;
          }(),
          false, environment) {}

std::uint16_t ServerProcess::port() const {
    // The number after the last colon: "on host:8080" gives 8080. Text without a number there
    // gives 0.
    return quarro::ZemUtil::leadingInteger(firstLine_.substr(firstLine_.rfind(':') + 1)).value_or(0);
}

DripFlood::DripFlood(std::uint16_t port, int connections, std::vector<std::string> options)
    : ChildProcess(
          [&] {
              options.insert(options.begin(),
                             {QUARRO_DRIP_PROGRAM, std::to_string(port), "--connections", std::to_string(connections)});
              return options;
          }(),
          true) {
    // The lambda returned a copy, so `options` still holds the caller's words. With `--spread` the
    // report may come much later, so it is not awaited here.
    if (std::ranges::find(options, "--spread") == options.end()) {
        EXPECT_EQ(nextLine(), "holding " + std::to_string(connections));
    }
}

long DripFlood::end() {
    // The closed input is the only sign to finish that the program gets, so it must come before
    // the waits below.
    closeInput();
    // A spread flood may not have said that it holds them all yet, or only now.
    std::string last = nextLine();
    while (last.starts_with("holding ")) last = nextLine();
    EXPECT_EQ(ChildProcess::end(0), 0);
    // The number after the first blank of the closing line, or -1 if there is none.
    return quarro::ZemUtil::leadingInteger(last.substr(last.find(' ') + 1)).value_or(-1);
}

} // namespace test
