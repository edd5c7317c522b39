#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

// Tells when a client has copied a whole clipboard content the way a clipboard manager does
// that copies every new content at once and never answers SAVE_TARGETS (xfce4-clipman): it
// asks for the targets of `sequence` one after another (TIMESTAMP, SAVE_TARGETS, then every data
// target in the order offered) and fetches the last one to its end. A request out of that order
// starts the client over; requests for `ignored` targets (TARGETS, MULTIPLE) do not count. A
// request for a target not offered at all comes from a copy of an earlier content still under
// way, which may overwrite the whole copy: the client has none then until it copies again.
// Targets and clients are X11 atoms and client ids, as plain numbers.
class WholeCopyTracker {
public:
    WholeCopyTracker() = default;
    WholeCopyTracker(std::vector<std::uint32_t> sequence, std::set<std::uint32_t> ignored);

    void requested(std::uint32_t client, std::uint32_t target);
    void completed(std::uint32_t client, std::uint32_t target);
    bool hasWholeCopy(std::uint32_t client) const { return whole_.contains(client); }

private:
    std::vector<std::uint32_t> sequence_;
    std::set<std::uint32_t> ignored_;
    std::map<std::uint32_t, std::size_t> asked_; // how much of the sequence each client asked for
    std::set<std::uint32_t> whole_;
};
