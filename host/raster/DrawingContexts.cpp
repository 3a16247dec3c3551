/*
 * Maps handles to raster surfaces and forwards edge drawing to the surface of a handle; an
 * unregistered handle draws nothing and returns 0. The list holds plain pointers, so a surface
 * must outlive its registration.
 */
#include "host/raster/DrawingContexts.h"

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

int32_t DrawingContexts::DrawEdge(host::HDC hdc, const host::RECT& rect, uint32_t edge, uint32_t flags) const {
    for (const Context& context : contexts_)
        if (context.hdc == hdc) {
            context.surface->DrawEdge(rect, edge, flags);
            return 1;
        }
    return 0;
}

}  // namespace velmora::raster
