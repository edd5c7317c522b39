// The clipboard's back end ends with the application object, before main() returns: on X11 it
// runs a thread of its own that must not outlive the application and the logging it uses.
#include "platform/qt/tapplication.h"
#include "tests/support/fake_clipboard.h"

#include <cstdio>

namespace {

// A clipboard that tells when it is destroyed.
class WatchedClipboard : public FakeClipboard {
public:
    WatchedClipboard(State& state, bool& destroyed)
        : FakeClipboard(state)
        , destroyed_(destroyed) {}
    ~WatchedClipboard() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

} // namespace

int main(int argc, char* argv[]) {
    FakeClipboard::State state;
    bool destroyed = false;
    {
        TApplication application(argc, argv);
        qtClipboard().setBackend(std::make_unique<WatchedClipboard>(state, destroyed));
        Clipboard()->setAsText("placed");
    }
    std::printf("%d passed, %d failed\n", destroyed ? 1 : 0, destroyed ? 0 : 1);
    return destroyed ? 0 : 1;
}
