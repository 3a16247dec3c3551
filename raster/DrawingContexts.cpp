#include "raster/DrawingContexts.h"

#include <algorithm>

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
int32_t DrawingContexts::DrawEdgeSearched(host::HDC hdc, const host::RECT& rect, uint32_t edge,
                                          uint32_t flags) const {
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
