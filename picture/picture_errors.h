#pragma once

#include <stdexcept>

// Clipboard bytes that are not a whole picture of the format they are offered as.
class UnreadablePicture : public std::runtime_error {
public:
    UnreadablePicture()
        : std::runtime_error("unreadable picture") {}
};

// A picture larger than the memory it may take.
class PictureTooLarge : public std::runtime_error {
public:
    PictureTooLarge()
        : std::runtime_error("picture too large") {}
};
