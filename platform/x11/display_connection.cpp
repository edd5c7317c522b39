/*
 * Connects to the display, making five tries in all with a 10 ms pause after each refusal.
 */
#include "platform/x11/display_connection.h"

#include <chrono>
#include <thread>

namespace {

constexpr int kConnectTries = 5;
constexpr auto kConnectRetryPause = std::chrono::milliseconds(10);

} // namespace

xcb_connection_t* connectToDisplay(int* screenNumber) {
    for (int tried = 1;; ++tried) {
        xcb_connection_t* connection = xcb_connect(nullptr, screenNumber);
        // The last try's connection is returned even in error, for the caller to check.
        if (!xcb_connection_has_error(connection) || tried == kConnectTries)
            return connection;
        xcb_disconnect(connection);
        std::this_thread::sleep_for(kConnectRetryPause);
    }
}
