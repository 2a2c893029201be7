#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Descriptor.h"

namespace test {

/// The `quarro-server` program of this build, on the real clock. It is killed at the end of its scope.
class ServerProcess {
public:
    /// Returns once the program has printed its first line, or has ended.
    explicit ServerProcess(const std::filesystem::path& data,
                           std::vector<std::string> options = {"--listen", "127.0.0.1:0"});
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    pid_t id() const { return id_; }
    /// From standard output or standard error.
    const std::string& firstLine() const { return firstLine_; }
    std::uint16_t port() const;

    /// Sends the signal, unless it is 0, and waits. The exit status, or minus the signal that ended the program.
    int end(int signal);

private:
    pid_t id_ = 0;
    engine::Descriptor output_;
    std::string firstLine_;
};

} // namespace test
