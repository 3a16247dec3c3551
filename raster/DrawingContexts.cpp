#include "raster/DrawingContexts.h"

#include <algorithm>
#include <type_traits>

namespace velmora::raster {

host::HDC DrawingContexts::Register(RasterSurface& surface) {
    const host::HDC hdc = nextHdc_++;
    contexts_.push_back({hdc, &surface});
    return hdc;
}

void DrawingContexts::Unregister(host::HDC hdc) {
    contexts_.erase(std::remove_if(contexts_.begin(), contexts_.end(), [&](const Context& c) { return c.hdc == hdc; }),
                    contexts_.end());
}

// Contexts are handed out in increasing order and removed without
// reordering, so the list stays sorted: a form of many controls finds each
// bevel's surface in a few steps rather than a walk past all the others.
// Until one is removed, each lies at its own offset from the first one
// handed out, which finds it in one step.
int32_t DrawingContexts::DrawEdge(host::HDC hdc, const host::RECT& rect, uint32_t edge, uint32_t flags) const {
    using Unsigned = std::make_unsigned_t<host::HDC>;  // any handle, without overflow
    const Unsigned offset = Unsigned(hdc) - Unsigned(FirstHdc);
    if (offset < contexts_.size() && contexts_[offset].hdc == hdc) [[likely]] {
        contexts_[offset].surface->DrawEdge(rect, edge, flags);
        return 1;
    }
    const auto it = std::lower_bound(contexts_.begin(), contexts_.end(), hdc,
                                     [](const Context& c, host::HDC h) { return c.hdc < h; });
    if (it == contexts_.end() || it->hdc != hdc) return 0;
    it->surface->DrawEdge(rect, edge, flags);
    return 1;
}

void DrawingContexts::UseScheme(const SystemScheme& scheme) const {
    for (const Context& c : contexts_) c.surface->UseScheme(scheme);
}

void DrawingContexts::SchemeChanging() const {
    for (const Context& c : contexts_) c.surface->SchemeChanging();
}

}  // namespace velmora::raster
