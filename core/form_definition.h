#pragma once

#include "core/layout_scaling.h"

// A form as it is designed: the window's settings and, for each component, what it is created
// with. Texts are UTF-8. Bounds are pixels at kDesignedPixelsPerInch, the form's the outer
// frame on the screen, a component's relative to the client area. Every back end builds its
// windows from these.

inline constexpr int kNoTabStop = -1;

struct ComponentDefinition {
    const char* name;
    Bounds bounds;
    const char* caption = "";
    // Position in the keyboard's Tab order, or kNoTabStop for a control that takes no focus.
    int tabOrder = kNoTabStop;
    bool autoSize = false;
    // What a screen reader says of the control.
    const char* accessibleName = "";
    const char* accessibleDescription = "";
};

struct FormDefinition {
    Bounds frame;
    const char* caption;
    const char* fontName;
    // Negative: the character height in pixels at kDesignedPixelsPerInch.
    int fontHeight;
    // The font's character set, as the system numbers them (128: Shift-JIS).
    int fontCharset;
};
