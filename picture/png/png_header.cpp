#include "picture/png/png_header.h"

#include "picture/picture_errors.h"

#include <QtEndian>

namespace {

constexpr std::size_t kHeaderBytes = 13;

bool isAllowedDepth(png::ColourType type, int depth) {
    switch (type) {
    case png::ColourType::Grey:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case png::ColourType::Palette:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case png::ColourType::Rgb:
    case png::ColourType::GreyAlpha:
    case png::ColourType::Rgba:
        return depth == 8 || depth == 16;
    }
    return false;
}

bool isKnownColourType(uchar type) {
    return type == 0 || type == 2 || type == 3 || type == 4 || type == 6;
}

bool isValidDimension(std::uint32_t length) {
    return length > 0 && length <= png::kMaxLength;
}

} // namespace

int PngHeader::samplesPerPixel() const {
    switch (colourType) {
    case png::ColourType::Grey:
    case png::ColourType::Palette:
        return 1;
    case png::ColourType::GreyAlpha:
        return 2;
    case png::ColourType::Rgb:
        return 3;
    case png::ColourType::Rgba:
        return 4;
    }
    return 1;
}

std::size_t PngHeader::rowBytes() const {
    return (std::size_t(width) * std::size_t(bitsPerPixel()) + 7) / 8;
}

PngHeader parsePngHeader(std::span<const uchar> data) {
    if (data.size() != kHeaderBytes || !isKnownColourType(data[9]))
        throw UnreadablePicture();
    PngHeader header;
    header.width = qFromBigEndian<quint32>(data.data());
    header.height = qFromBigEndian<quint32>(data.data() + 4);
    header.bitDepth = data[8];
    header.colourType = png::ColourType(data[9]);
    const uchar compression = data[10], filtering = data[11], interlace = data[12];
    header.interlaced = interlace == 1;
    if (!isValidDimension(header.width) || !isValidDimension(header.height) ||
        !isAllowedDepth(header.colourType, header.bitDepth) || compression != 0 || filtering != 0 ||
        interlace > 1)
        throw UnreadablePicture();
    return header;
}

QByteArray pngHeaderData(const PngHeader& header) {
    QByteArray data(kHeaderBytes, '\0');
    qToBigEndian<quint32>(header.width, data.data());
    qToBigEndian<quint32>(header.height, data.data() + 4);
    data[8] = char(header.bitDepth);
    data[9] = char(header.colourType);
    return data;
}
