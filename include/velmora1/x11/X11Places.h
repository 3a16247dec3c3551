#pragma once
// Where the X11 host puts controls: a point of an application's window.
// velmora::Bar takes it as its host:
//     x11::X11Places places(host, window, 20, 20);
//     velmora::Bar bar(places, options);
// Each place made is a new client area at that point, a child of the window.
#include <memory>

#include <velmora1/hostkit/ControlPlace.h>
#include <velmora1/x11/X11Host.h>

namespace velmora::x11 {

class X11Places final : public host::ControlHost {
public:
    X11Places(X11Host& host, XWindowId parent, int32_t x, int32_t y) : host_(host), parent_(parent), x_(x), y_(y) {}

    std::unique_ptr<host::ControlPlace> CreatePlace(const host::ControlDesign& design, int32_t clientWidthPx,
                                                    int32_t clientHeightPx) override;

private:
    X11Host& host_;
    XWindowId parent_;
    int32_t x_, y_;
};

}  // namespace velmora::x11
