#pragma once

#include <chrono>

// How long the X11 clipboard owner waits for the server and for other programs before it gives
// up on them. Each wait ends as soon as what it waits for comes; the defaults are the program's.
struct XcbOwnerTimeouts {
    // For the server to report its time; CurrentTime stands in for it then.
    std::chrono::milliseconds serverTime = std::chrono::seconds(5);
    // For a requestor to take the next chunk of an INCR transfer; then it has gone away.
    std::chrono::milliseconds transferStall = std::chrono::seconds(30);
    // For a manager to answer SAVE_TARGETS or to copy the whole content. One that has done
    // neither by then is not going to; the program serves meanwhile, so the wait loses nothing.
    std::chrono::milliseconds managerCopy = std::chrono::seconds(30);
    // For a manager that has copied the whole content to take the clipboard once it is let go,
    // which one that has a copy does within milliseconds. One that takes it later still has its
    // copy read back, since the owner follows the clipboard's owner, so this only ends the wait
    // for a manager that declined.
    std::chrono::milliseconds takeOver = std::chrono::seconds(5);
    // For the manager to serve its copy when it is read back. It holds the clipboard meanwhile,
    // so waiting loses nothing. xfce4-clipman first spends about a second on an 8K picture it
    // has just taken over, several on a busy machine.
    std::chrono::milliseconds readBack = std::chrono::seconds(30);
    // Between a manager's refusal to serve its copy and the next request for it.
    std::chrono::milliseconds askAgainPause = std::chrono::milliseconds(100);
};
