#pragma once

// TColor in check failures: rgb(r,g,b), or its 32 bits when bits 24-31 are set (CLR_INVALID).
#include "core/tcolor.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, TColor colour) {
    if (colour != visibleColour(colour))
        return out << "TColor{0x" << std::hex << colour.bits() << std::dec << '}';
    return out << "rgb(" << redOf(colour) << ',' << greenOf(colour) << ',' << blueOf(colour) << ')';
}
