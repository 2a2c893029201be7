#pragma once

#include <functional>
#include <set>
#include <string>

namespace quarro::server {

/// A failure that may come back with every request, as on a full disk, where the log may lie too. Each of its lines
/// is logged once while it lasts, and one more line when it ends; in between it is only counted.
class RepeatedFailure {
public:
    /// The line for the end, from the number of times that it happened.
    using Ending = std::function<std::string(long times)>;

    explicit RepeatedFailure(Ending ending) : ending_(std::move(ending)) {}

    void happened(const std::string& line);
    /// Logs the end, if it was going on.
    void ended();

private:
    /// Past this many kinds of line, the failure is only counted.
    static constexpr std::size_t mostLines = 8;

    Ending ending_;
    std::set<std::string> logged_;
    long times_ = 0;
};

} // namespace quarro::server
