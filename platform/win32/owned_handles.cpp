/*
 * Defines the releases and device-context wrappers declared in the header, where <windows.h> is
 * kept out. Each wrapper acquires in its constructor, throws EOutOfResources on failure, and
 * releases in its destructor.
 */
#include "platform/win32/owned_handles.h"

#include "platform/exceptions.h"

#include <windows.h>

void deleteGdiObject(void* object) noexcept {
    DeleteObject(static_cast<HGDIOBJ>(object));
}

void freeGlobalMemory(void* memory) noexcept {
    GlobalFree(static_cast<HGLOBAL>(memory));
}

MemoryDC::MemoryDC(void* selected)
    : dc_(CreateCompatibleDC(nullptr)) {
    if (!dc_)
        throw EOutOfResources();
    if (!selected)
        return;
    // SelectObject returns the object it displaced; it is kept so the destructor can select it
    // back before deleting the context.
    previous_ = SelectObject(dc_, static_cast<HGDIOBJ>(selected));
    if (!previous_) {
        // The context is deleted here because a constructor that throws never reaches the
        // destructor.
        DeleteDC(dc_);
        throw EOutOfResources();
    }
}

MemoryDC::MemoryDC(MemoryDC&& other) noexcept
    : dc_(std::exchange(other.dc_, nullptr))
    , previous_(std::exchange(other.previous_, nullptr)) {}

MemoryDC& MemoryDC::operator=(MemoryDC&& other) noexcept {
    // Swapping hands this object's old context to `other`, whose destructor then restores and
    // deletes it.
    std::swap(dc_, other.dc_);
    std::swap(previous_, other.previous_);
    return *this;
}

MemoryDC::~MemoryDC() {
    if (!dc_)
        return;
    if (previous_)
        SelectObject(dc_, static_cast<HGDIOBJ>(previous_));
    DeleteDC(dc_);
}

ScreenDC::ScreenDC()
    : dc_(GetDC(nullptr)) {
    if (!dc_)
        throw EOutOfResources();
}

ScreenDC::~ScreenDC() {
    ReleaseDC(nullptr, dc_);
}
