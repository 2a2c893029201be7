#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Descriptor.h"

namespace test {

/// A program of this build, which prints its lines to a pipe. It is killed at the end of its scope.
class ChildProcess {
public:
    /// With its standard input open to `input()`, if that is asked for, and with `environment` ("NAME=value") added
    /// to this program's.
    ChildProcess(std::vector<std::string> arguments, bool takesInput = false,
                 const std::vector<std::string>& environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t id() const { return id_; }
    /// The next line of its standard output or standard error; empty once it has ended, or after a minute.
    std::string nextLine();
    /// Whether it prints something, or ends, within that time. Only for giving it a moment.
    bool printsWithin(std::chrono::milliseconds time);
    void closeInput() { input_ = engine::Descriptor(); }

    /// Sends the signal, unless it is 0, and waits. The exit status, or minus the signal that ended the program.
    int end(int signal);

private:
    pid_t id_ = 0;
    engine::Descriptor input_;
    engine::Descriptor output_;
    std::string unread_;
};

/// The `quarro-server` program of this build, on the real clock.
class ServerProcess : public ChildProcess {
public:
    /// Returns once the program has printed its first line, or has ended.
    explicit ServerProcess(const std::filesystem::path& data,
                           std::vector<std::string> options = {"--listen", "127.0.0.1:0"},
                           const std::vector<std::string>& environment = {});
    /// Has the constructor return as soon as the program is started; its first line is then the `nextLine()`.
    struct AtOnce {};
    ServerProcess(AtOnce, const std::filesystem::path& data,
                  std::vector<std::string> options = {"--listen", "127.0.0.1:0"},
                  const std::vector<std::string>& environment = {});

    const std::string& firstLine() const { return firstLine_; }
    std::uint16_t port() const;

private:
    std::string firstLine_;
};

/// The `quarro-drip` program of this build: connections to a server on this machine that each send a request one
/// byte at a time, and that are opened anew when the server closes them.
class DripFlood : public ChildProcess {
public:
    /// Returns once every connection has been made, or at once when they are spread over an interval.
    DripFlood(std::uint16_t port, int connections, std::vector<std::string> options = {});

    /// How many connections the server closed while this held them.
    long end();
};

} // namespace test
