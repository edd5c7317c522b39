#pragma once

#include <memory>

// A bitmap: pixels the back end holds, in the form it draws and reads them. It is moved, never
// copied; a default one holds nothing.
class TBitmap {
public:
    // The back end's pixels.
    class Native {
    public:
        virtual ~Native() = default;
        virtual int width() const = 0;
        virtual int height() const = 0;
    };

    TBitmap();
    explicit TBitmap(std::unique_ptr<Native> pixels);
    ~TBitmap();
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;

    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    int Width() const { return native_ ? native_->width() : 0; }
    int Height() const { return native_ ? native_->height() : 0; }

    // Null while the bitmap holds nothing.
    Native* native() const { return native_.get(); }

private:
    std::unique_ptr<Native> native_;
};
