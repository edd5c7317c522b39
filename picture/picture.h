#pragma once

#include <QImage>
#include <QList>

// A working picture: its pixels and the palette that came with it from the clipboard, if any.
// The pixels are Format_RGB32 (opaque), Format_ARGB32 (the alpha the picture was pasted with,
// not premultiplied) or Format_Mono with a two-entry colour table (two-colour pictures).
struct Picture {
    QImage pixels;
    QList<QRgb> palette;
};
