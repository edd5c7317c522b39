// The Win32 stand-ins against the system itself (Wine here), where it fails: drawing resources
// run out, a handler's failure cannot even be put into words, a picture is too large. What
// must hold: the clipboard keeps what it held, no bitmap goes out undrawn, no exception reaches
// the system, the error box always shows.
#include "picture/recolour.h"
#include "platform/exceptions.h"
#include "platform/win32/memory_budget.h"
#include "platform/win32/tapplication.h"
#include "platform/win32/tbitmap.h"
#include "platform/win32/tbutton.h"
#include "platform/win32/tclipboard.h"
#include "platform/win32/tform.h"
#include "platform/win32/timage.h"
#include "tests/shared/check.h"
#include "ui/lumvex1_form.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every GDI object the process may still make, held: the system's per-process quota is used
// up until release() or the end of the scope.
class GdiExhaustion {
public:
    GdiExhaustion() {
        while (held_.size() < kMostHeld)
            if (HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3)))
                held_.push_back(brush);
            else
                break;
    }
    ~GdiExhaustion() { release(held_.size()); }
    GdiExhaustion(const GdiExhaustion&) = delete;
    GdiExhaustion& operator=(const GdiExhaustion&) = delete;

    bool reachedTheQuota() const { return held_.size() < kMostHeld; }
    void release(std::size_t count) {
        for (; count > 0 && !held_.empty(); --count) {
            DeleteObject(held_.back());
            held_.pop_back();
        }
    }

private:
    static constexpr std::size_t kMostHeld = 1'000'000;
    std::vector<HBRUSH> held_;
};

std::wstring clipboardUnicodeText() {
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"(clipboard not opened)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = locked;
            GlobalUnlock(data);
        }
    CloseClipboard();
    return text;
}

COLORREF pixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return colour;
}

template <typename Exception> bool throws(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception&) {
        return true;
    }
    return false;
}

// A failure whose message cannot be read: what() gives no text at all.
class Unreadable : public std::exception {
public:
    const char* what() const noexcept override { return nullptr; }
};

// Closes the first message box captioned `caption` that shows within half a minute, keeping
// the texts of its labels.
class MessageBoxWatcher {
public:
    explicit MessageBoxWatcher(std::wstring caption)
        : caption_(std::move(caption))
        , thread_([this] { watch(); }) {}
    ~MessageBoxWatcher() {
        if (thread_.joinable())
            thread_.join();
    }
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    // Once the box was closed (or never showed).
    std::wstring text() {
        if (thread_.joinable())
            thread_.join();
        return text_;
    }

private:
    static BOOL CALLBACK collect(HWND child, LPARAM into) {
        wchar_t text[512] = {};
        wchar_t kind[32] = {};
        GetClassNameW(child, kind, 32);
        if (lstrcmpiW(kind, L"Static") == 0 && GetWindowTextW(child, text, 512) > 0)
            *reinterpret_cast<std::wstring*>(into) += text;
        return TRUE;
    }

    void watch() {
        for (int tries = 0; tries < 600; ++tries) {
            if (HWND box = FindWindowW(L"#32770", caption_.c_str())) {
                EnumChildWindows(box, collect, reinterpret_cast<LPARAM>(&text_));
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(50);
        }
    }

    std::wstring caption_;
    std::wstring text_;
    std::thread thread_;
};

const std::wstring kCaption = L"tst_win32_platform"; // the title from the file name
const std::wstring kUnknownFailureText = L"不明な例外が発生しました.";

// Copy makes its bitmap before it empties the clipboard: without the resources for it, the
// clipboard keeps the text it held.
void failedCopyKeepsTheClipboard() {
    const TBitmap picture = bitmapOf(Win32Bitmap::white(32, 32));
    Clipboard()->setAsText("kept");
    bool threw = false;
    {
        GdiExhaustion exhaustion;
        check(exhaustion.reachedTheQuota(), "the GDI quota is reached");
        threw = throws<EOutOfResources>([&] { Clipboard()->Assign(&picture, {}); });
    }
    check(threw, "a Copy without resources fails with EOutOfResources");
    check(clipboardUnicodeText() == L"kept", "a failed Copy leaves the clipboard as it was");
}

// Copy's formats are made when a program asks for them. One that cannot be made then gives
// that program nothing, and the failure is reported as Copy's: its callback runs (the title
// goes back), then the box says that resources ran out.
void failedRenderingIsReported() {
    const TBitmap picture = bitmapOf(Win32Bitmap::white(32, 32));
    bool reported = false;
    Clipboard()->Assign(&picture, [&reported] { reported = true; });
    HANDLE bitmap = nullptr;
    {
        GdiExhaustion exhaustion;
        if (OpenClipboard(nullptr)) {
            bitmap = GetClipboardData(CF_BITMAP);
            CloseClipboard();
        }
    }
    check(bitmap == nullptr, "no bitmap is given when it cannot be made");
    MessageBoxWatcher watcher(kCaption);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    check(reported, "Copy's failure callback ran");
    check(watcher.text() == L"ｼｽﾃﾑ ﾘｿｰｽが足りません.", "the box says resources ran out");
}

// With a few GDI objects left, each step either fails with EOutOfResources or gives a bitmap
// drawn in full: never one left undrawn because its device context could not be made.
void drawingSucceedsOrFailsLoudly() {
    const Win32Bitmap white = Win32Bitmap::white(8, 8);
    for (std::size_t left = 0; left <= 3; ++left) {
        const std::string row = std::to_string(left) + " GDI objects left: ";
        OwnedBitmap copy;
        Win32Bitmap made;
        bool copyFailed = false;
        bool whiteFailed = false;
        {
            GdiExhaustion exhaustion;
            exhaustion.release(left);
            copyFailed = throws<EOutOfResources>([&] { copy = white.clipboardBitmap(); });
            whiteFailed = throws<EOutOfResources>([&] { made = Win32Bitmap::white(8, 8); });
        }
        check(copyFailed || pixelOf(copy.get(), 7, 7) == RGB(255, 255, 255),
              row + "a clipboard copy is drawn or refused");
        check(whiteFailed || (made.dc() && GetPixel(made.dc(), 7, 7) == RGB(255, 255, 255)),
              row + "a white bitmap is white or refused");
    }
}

// A picture whose copy would not fit in the memory available is refused before anything is
// made.
void tooLargeIsRefusedBeforeAllocating() {
    HDC screen = GetDC(nullptr);
    HBITMAP source = CreateCompatibleBitmap(screen, 1024, 1024);
    ReleaseDC(nullptr, screen);
    setMemoryProbe([] { return std::uint64_t(1) << 20; });
    const DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    check(throws<EOutOfResources>([&] { Win32Bitmap::readPixels(source, nullptr); }),
          "a 4 MiB copy with 1 MiB available fails with EOutOfResources");
    check(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) == objectsBefore,
          "nothing was made for the refused copy");
    setMemoryProbe({});
    check(!Win32Bitmap(Win32Bitmap::readPixels(source, nullptr)).empty(),
          "with memory, the copy is made");
    DeleteObject(source);
}

// The sample's text reaches Windows programs as Unicode, whatever the code page.
void textIsPlacedAsUnicode() {
    Clipboard()->setAsText("RGB:赤 #ff0000");
    check(clipboardUnicodeText() == L"RGB:赤 #ff0000", "CF_UNICODETEXT holds the text");
    check(IsClipboardFormatAvailable(CF_TEXT), "CF_TEXT is offered beside it");
}

// An 8-bit picture that came with a palette of red, green and blue; red replaced by yellow.
// Copy offers a palette of the colours the picture shows now.
void recolouredPaletteFollowsThePixels() {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[3];
    } info{};
    info.header = {sizeof info.header, 4, 1, 1, 8, BI_RGB, 0, 0, 0, 3, 0};
    info.colours[0] = {0, 0, 255, 0};
    info.colours[1] = {0, 255, 0, 0};
    info.colours[2] = {255, 0, 0, 0};
    const BYTE indices[4] = {0, 1, 2, 0};
    HDC screen = GetDC(nullptr);
    HBITMAP source = CreateDIBitmap(screen, &info.header, CBM_INIT, indices,
                                    reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    struct {
        WORD version = 0x300;
        WORD count = 3;
        PALETTEENTRY entries[3] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
    } logical;
    HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&logical));
    Win32Bitmap picture(Win32Bitmap::readPixels(source, palette));
    recolour(
        picture.pixels(), rgbColour(255, 0, 0), rgbColour(255, 255, 0), [] { return 0u; },
        [](int) {});
    const OwnedPalette offered = picture.clipboardPalette();
    PALETTEENTRY entries[4] = {};
    const UINT count = offered ? GetPaletteEntries(offered.get(), 0, 4, entries) : 0;
    std::vector<COLORREF> colours;
    for (UINT i = 0; i < count; ++i)
        colours.push_back(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
    check(colours == std::vector<COLORREF>{RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)},
          "the palette holds green, blue and the new yellow, not the replaced red");
    DeleteObject(palette);
    DeleteObject(source);
}

// Building the error box's text fails (the message cannot be read): the box still shows,
// with the unknown failure's text, and nothing is thrown.
void errorBoxShowsWhateverTheMessage() {
    MessageBoxWatcher watcher(kCaption);
    TApplication::current()->ShowException(Unreadable());
    check(watcher.text() == kUnknownFailureText, "ShowException: the unknown failure's text");
}

// The same failure out of a button's handler, through the form's window procedure: shown, and
// the program goes on (an exception through the system's frames would end it).
void handlerFailureNeverReachesTheSystem() {
    TForm form(form1::kForm);
    auto* button = new TButton(&form, form1::kButton1);
    button->OnClick = [](TObject*) { throw Unreadable(); };
    MessageBoxWatcher watcher(kCaption);
    SendMessageW(win32Form(form).Handle(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                 reinterpret_cast<LPARAM>(static_cast<Win32Button&>(button->native()).Handle()));
    check(watcher.text() == kUnknownFailureText, "a handler's failure: the unknown failure's text");
}

// A form with the picture and a button, laid out as the program lays out its own.
struct ScaledForm : TForm {
    ScaledForm()
        : TForm(form1::kForm)
        , image(new TImage(this, form1::kImage1))
        , button(new TButton(this, form1::kButton2)) {
        Loaded();
    }
    TImage* image;
    TButton* button;
};

RECT boundsOnForm(HWND form, HWND child) {
    RECT bounds{};
    GetWindowRect(child, &bounds);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

bool roughly(long value, long expected) {
    return std::abs(value - expected) <= std::max(2L, expected / 10);
}

// The window moves to a monitor of twice the scale: the layout doubles with the font, the
// window takes the rectangle the system suggests, and the picture stays one picture pixel per
// screen pixel.
void layoutFollowsTheMonitorsScale() {
    ScaledForm form;
    form.image->setPicture(bitmapOf(Win32Bitmap::white(40, 30)));
    const Win32Form& native = win32Form(form);
    HWND button = static_cast<Win32Button&>(form.button->native()).Handle();
    HWND image = static_cast<Win32Image&>(form.image->native()).Handle();
    const RECT before = boundsOnForm(native.Handle(), button);
    const int dpi = native.dpi() * 2;
    RECT suggested{10, 20, 10 + 600, 20 + 400}; // within the test display
    SendMessageW(native.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    check(native.dpi() == dpi, "the form is laid out for the new dpi");
    RECT window{};
    GetWindowRect(native.Handle(), &window);
    check(EqualRect(&window, &suggested), "the window takes the suggested rectangle");
    const RECT after = boundsOnForm(native.Handle(), button);
    check(roughly(after.left, 2 * before.left) &&
              roughly(after.right - after.left, 2 * (before.right - before.left)),
          "the button's place and width double");
    const RECT shown = boundsOnForm(native.Handle(), image);
    check(shown.right - shown.left == 40 && shown.bottom - shown.top == 30,
          "the picture keeps its size in screen pixels");
}

} // namespace

int main() {
    int argc = 0;
    TApplication application(argc, nullptr);
    failedCopyKeepsTheClipboard();
    failedRenderingIsReported();
    drawingSucceedsOrFailsLoudly();
    tooLargeIsRefusedBeforeAllocating();
    textIsPlacedAsUnicode();
    recolouredPaletteFollowsThePixels();
    errorBoxShowsWhateverTheMessage();
    handlerFailureNeverReachesTheSystem();
    layoutFollowsTheMonitorsScale();
    return checksResult();
}
