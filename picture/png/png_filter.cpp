#include "picture/png/png_filter.h"

#include <cassert>
#include <cstring>

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "picture/png/png_filter.cpp"
#include <hwy/foreach_target.h> // before highway.h: compiles this file once per target

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace png_filter::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void FilterUp(const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
              std::uint8_t* out) {
    const hn::ScalableTag<uint8_t> d;
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    for (; i + lanes <= length; i += lanes)
        hn::StoreU(hn::Sub(hn::LoadU(d, row + i), hn::LoadU(d, above + i)), d, out + i);
    for (; i < length; ++i)
        out[i] = std::uint8_t(row[i] - above[i]);
}

} // namespace png_filter::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace png_filter {
HWY_EXPORT(FilterUp);
} // namespace png_filter

// The dispatch macros name the exported functions unqualified; with only the static target
// they name its namespace, png_filter::N_<target>.
using namespace png_filter;

void filterPngRow(png::Filter filter, const std::uint8_t* row, const std::uint8_t* above,
                  std::size_t length, std::uint8_t* out) {
    assert(filter == png::Filter::None || filter == png::Filter::Up);
    *out++ = std::uint8_t(filter);
    if (filter == png::Filter::Up)
        HWY_DYNAMIC_DISPATCH(FilterUp)(row, above, length, out);
    else
        std::memcpy(out, row, length);
}
#endif
