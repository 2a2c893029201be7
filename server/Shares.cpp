/*
 * Counts the places of each address in places_, and in holders_ how many addresses have each
 * count. The last element of holders_ is kept above zero, so its index is the highest count.
 */
#include "server/Shares.h"

namespace quarro::server {

Shares::Holder& Shares::take(const std::string& address) {
    Holder& holder = *places_.try_emplace(address, 0).first;
    // Going from 2 places to 3 moves the address from holders_[2] to holders_[3]; a new one was
    // never noted.
    if (holder.second > 0) forget(holder.second);
    note(++holder.second);
    return holder;
}

void Shares::giveBack(Holder& holder) {
    forget(holder.second);
    if (--holder.second > 0) {
        note(holder.second);
    } else {
        places_.erase(holder.first);
    }
}

void Shares::note(std::size_t places) {
    if (holders_.size() <= places) holders_.resize(places + 1);
    ++holders_[places];
}

void Shares::forget(std::size_t places) {
    --holders_[places];
    while (!holders_.empty() && holders_.back() == 0) holders_.pop_back();
}

} // namespace quarro::server
