#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarro::server {

/// How many of the server's places each client address holds, so that the addresses that hold the most are known at
/// once, however many there are.
class Shares {
public:
    /// An address and the places it holds. It stays where it is until it holds none.
    using Holder = std::unordered_map<std::string, std::size_t>::value_type;

    /// The address takes one more place.
    Holder& take(const std::string& address);
    /// It gives one back, and is forgotten once it holds none.
    void giveBack(Holder& holder);

    /// No address holds more places than this one.
    bool holdsMost(const Holder& holder) const { return holder.second + 1 == holders_.size(); }
    /// Every address holds as many places as every other.
    bool isEven() const { return holders_.empty() || holders_.back() == places_.size(); }

private:
    /// One more address holds that many places, or one fewer does.
    void note(std::size_t places);
    void forget(std::size_t places);

    std::unordered_map<std::string, std::size_t> places_;
    /// How many addresses hold each number of places, from none up to the most that one holds.
    std::vector<std::size_t> holders_;
};

} // namespace quarro::server
