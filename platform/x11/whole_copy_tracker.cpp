/*
 * Counts, per client, how many targets of the sequence it has asked for in order; requested
 * advances or resets that count, and completed marks a whole copy only once the count covers the
 * sequence and the last target was fetched to its end.
 */
#include "platform/x11/whole_copy_tracker.h"

#include <algorithm>

WholeCopyTracker::WholeCopyTracker(std::vector<std::uint32_t> sequence,
                                   std::set<std::uint32_t> ignored)
    : sequence_(std::move(sequence))
    , ignored_(std::move(ignored)) {}

void WholeCopyTracker::requested(std::uint32_t client, std::uint32_t target) {
    if (ignored_.contains(target) || sequence_.empty())
        return;
    std::size_t& asked = asked_[client];
    // The first target restarts the count at 1 even in the middle of a sequence, so a client that
    // begins again is not reset to 0.
    if (target == sequence_.front())
        asked = 1;
    else if (asked < sequence_.size() && target == sequence_[asked])
        ++asked;
    else
        asked = 0;
    if (std::find(sequence_.begin(), sequence_.end(), target) == sequence_.end())
        whole_.erase(client);
}

void WholeCopyTracker::completed(std::uint32_t client, std::uint32_t target) {
    const auto found = asked_.find(client);
    if (found != asked_.end() && found->second == sequence_.size() && target == sequence_.back())
        whole_.insert(client);
}
