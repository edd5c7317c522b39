#pragma once

#include "core/form_definition.h"

// TForm1's form definition: the window and its components, in creation order. Later
// components lie above earlier ones, so the buttons cover Image1's first row; the buttons'
// creation order is also their Tab order.
namespace form1 {

inline constexpr FormDefinition kForm{
    .frame = {176, 136, 435, 300},
    .caption = "lumvex",
    .fontName = "ＭＳ Ｐゴシック",
    .fontHeight = -12,
    .fontCharset = 128,
};

inline constexpr ComponentDefinition kImage1{
    .name = "Image1",
    .bounds = {0, 24, 105, 105},
    .autoSize = true,
    .accessibleName = "Picture",
    .accessibleDescription =
        "The picture from the clipboard. Click or drag on it to sample a pixel's colour.",
};

inline constexpr ComponentDefinition kImage2{
    .name = "Image2",
    .bounds = {80, 4, 16, 16},
    .accessibleName = "Sampled colour swatch",
    .accessibleDescription = "Shows the colour of the last sampled pixel.",
};

inline constexpr ComponentDefinition kLabel1{
    .name = "Label1",
    .bounds = {101, 5, 26, 12},
    .caption = "RGB:",
    .autoSize = true,
    .accessibleName = "Sampled colour values",
    .accessibleDescription = "Red, green and blue of the last sampled pixel.",
};

inline constexpr ComponentDefinition kButton1{
    .name = "Button1",
    .bounds = {0, 0, 75, 25},
    .caption = "Paste",
    .tabOrder = 0,
    .accessibleName = "Paste",
    .accessibleDescription = "Takes the picture from the clipboard.",
};

inline constexpr ComponentDefinition kButton2{
    .name = "Button2",
    .bounds = {208, 0, 75, 25},
    .caption = "Replace",
    .tabOrder = 1,
    .accessibleName = "Replace",
    .accessibleDescription = "Asks for a colour and gives it to every pixel of the sampled colour.",
};

inline constexpr ComponentDefinition kBtnCopy{
    .name = "BtnCopy",
    .bounds = {283, 0, 70, 25},
    .caption = "Copy",
    .tabOrder = 2,
    .accessibleName = "Copy",
    .accessibleDescription = "Puts the picture on the clipboard.",
};

// A dialog: no window until it runs, so no place on the form.
inline constexpr ComponentDefinition kColorDialog1{.name = "ColorDialog1", .bounds = {}};

} // namespace form1
