#pragma once
// The drawing contexts a host hands out for its raster surfaces, and the
// DrawEdge call that draws through one of them.
#include <cstdint>
#include <vector>

#include <velmora1/host/WindowSystem.h>
#include "raster/RasterSurface.h"

namespace velmora::raster {

class DrawingContexts {
public:
    host::HDC Register(RasterSurface& surface);
    void Unregister(host::HDC hdc);
    // 1 when the context is known and the bevel drawn, 0 otherwise.
    int32_t DrawEdge(host::HDC hdc, const host::RECT& rect, uint32_t edge, uint32_t flags) const;
    // Every registered surface draws in the scheme from now on.
    void UseScheme(const SystemScheme& scheme) const;
    // The scheme every registered surface draws in is about to change in place.
    void SchemeChanging() const;

private:
    struct Context {
        host::HDC hdc;
        RasterSurface* surface;
    };
    static constexpr host::HDC FirstHdc = 0x7000;
    std::vector<Context> contexts_;
    host::HDC nextHdc_ = FirstHdc;
};

}  // namespace velmora::raster
