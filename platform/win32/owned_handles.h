#pragma once

#include "platform/win32/win32_handles.h"

#include <utility>

// Owning wrappers for the system's handles, each released by the matching call when the
// wrapper goes; release() hands the handle over (to the clipboard, say) and stops owning it.
// They keep <windows.h> out of the headers that include them.

void deleteGdiObject(void* object) noexcept;
void freeGlobalMemory(void* memory) noexcept;

template <typename Handle, void (*Release)(void*) noexcept> class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(Handle* handle)
        : handle_(handle) {}
    OwnedHandle(OwnedHandle&& other) noexcept
        : handle_(other.release()) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        OwnedHandle(std::move(other)).swap(*this);
        return *this;
    }
    ~OwnedHandle() {
        if (handle_)
            Release(handle_);
    }

    Handle* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    Handle* release() { return std::exchange(handle_, nullptr); }
    void swap(OwnedHandle& other) noexcept { std::swap(handle_, other.handle_); }

private:
    Handle* handle_ = nullptr;
};

using OwnedBitmap = OwnedHandle<HBITMAP__, deleteGdiObject>;
using OwnedPalette = OwnedHandle<HPALETTE__, deleteGdiObject>;
using OwnedBrush = OwnedHandle<HBRUSH__, deleteGdiObject>;
using OwnedFont = OwnedHandle<HFONT__, deleteGdiObject>;
// A GlobalAlloc'ed block, as the clipboard takes text.
using OwnedGlobal = OwnedHandle<void, freeGlobalMemory>;

// A memory device context with one object (or none) selected into it, put back before the
// context is deleted. Throws EOutOfResources when the context cannot be made or the object not
// selected.
class MemoryDC {
public:
    MemoryDC() = default;
    explicit MemoryDC(void* selected);
    MemoryDC(MemoryDC&& other) noexcept;
    MemoryDC& operator=(MemoryDC&& other) noexcept;
    ~MemoryDC();

    HDC__* get() const { return dc_; }

private:
    HDC__* dc_ = nullptr;
    void* previous_ = nullptr;
};

// The screen's device context, for the time of one drawing step.
class ScreenDC {
public:
    ScreenDC();
    ~ScreenDC();
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;

    HDC__* get() const { return dc_; }

private:
    HDC__* dc_;
};
