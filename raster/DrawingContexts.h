#pragma once
// The drawing contexts a host hands out for its raster surfaces, and the
// DrawEdge call that draws through one of them.
#include <cstdint>
#include <type_traits>
#include <vector>

#include <velmora1/host/WindowSystem.h>
#include "raster/RasterSurface.h"

namespace velmora::raster {

class DrawingContexts {
public:
    host::HDC Register(RasterSurface& surface);
    void Unregister(host::HDC hdc);
    // 1 when the context is known and the bevel drawn, 0 otherwise.
    // Until a context is removed, each lies at its own offset from the first
    // one handed out, which finds it in one step; otherwise the list is searched.
    int32_t DrawEdge(host::HDC hdc, const host::RECT& rect, uint32_t edge, uint32_t flags) const {
        using Unsigned = std::make_unsigned_t<host::HDC>;  // any handle, without overflow
        const Unsigned offset = Unsigned(hdc) - Unsigned(FirstHdc);
        if (offset < contexts_.size() && contexts_[offset].hdc == hdc) [[likely]] {
            contexts_[offset].surface->DrawEdge(rect, edge, flags);
            return 1;
        }
        return DrawEdgeSearched(hdc, rect, edge, flags);
    }
    // Every registered surface draws in the scheme from now on.
    void UseScheme(const SystemScheme& scheme) const;
    // The scheme every registered surface draws in is about to change in place.
    void SchemeChanging() const;

private:
    int32_t DrawEdgeSearched(host::HDC hdc, const host::RECT& rect, uint32_t edge, uint32_t flags) const;
    struct Context {
        host::HDC hdc;
        RasterSurface* surface;
    };
    static constexpr host::HDC FirstHdc = 0x7000;
    std::vector<Context> contexts_;
    host::HDC nextHdc_ = FirstHdc;
};

}  // namespace velmora::raster
