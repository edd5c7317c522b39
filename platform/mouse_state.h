/*
 * Mouse buttons, plus modifier and button flags that take one bit each and are gathered into one
 * byte.
 */
#pragma once

#include <cstdint>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : std::uint8_t {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};

// The modifier keys and mouse buttons held during a mouse event.
class TShiftState {
public:
    constexpr TShiftState() = default;

    constexpr bool Contains(TShiftFlag flag) const { return (bits_ & flag) != 0; }
    // Returns the state so calls chain: state << ssShift << ssLeft sets bits 0x09.
    constexpr TShiftState& operator<<(TShiftFlag flag) {
        bits_ |= flag;
        return *this;
    }

    // Equal when both hold exactly the same flags.
    friend constexpr bool operator==(TShiftState, TShiftState) = default;

private:
    std::uint8_t bits_ = 0;
};
