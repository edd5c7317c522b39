#include "picture/png/png_filter.h"

#include <cstring>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "picture/png/png_filter.cpp"
#include <hwy/foreach_target.h> // before highway.h: compiles this file once per target

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace png_filter::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void FilterUp(const uchar* row, const uchar* above, std::size_t length, uchar* out) {
    const hn::ScalableTag<uint8_t> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= length; i += lanes)
        hn::StoreU(hn::Sub(hn::LoadU(d, row + i), hn::LoadU(d, above + i)), d, out + i);
    for (; i < length; ++i)
        out[i] = uchar(row[i] - above[i]);
}

} // namespace png_filter::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace png_filter {
HWY_EXPORT(FilterUp);
} // namespace png_filter

void filterPngRow(png::Filter filter, const uchar* row, const uchar* above, std::size_t length,
                  uchar* out) {
    Q_ASSERT(filter == png::Filter::None || filter == png::Filter::Up);
    *out++ = uchar(filter);
    if (filter == png::Filter::Up)
        HWY_DYNAMIC_DISPATCH(png_filter::FilterUp)(row, above, length, out);
    else
        std::memcpy(out, row, length);
}
#endif
