#pragma once
// The four window-system calls the control uses: bevels and pointer location.
// Like the system calls they stand for, they report through return values
// (which the control ignores) rather than by throwing.
#include <cstdint>

#include <velmora1/host/Types.h>

namespace velmora::host {

struct RECT {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    // Written out rather than defaulted, so that the header builds as C++17.
    bool operator==(const RECT& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const RECT& o) const { return !(*this == o); }
};

struct POINT {
    int32_t x = 0, y = 0;
    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const { return !(*this == o); }
};

// Border flags of DrawEdge.
namespace Edge {
constexpr uint32_t BDR_RAISEDOUTER = 0x1;
constexpr uint32_t BDR_SUNKENOUTER = 0x2;
constexpr uint32_t BDR_RAISEDINNER = 0x4;
constexpr uint32_t BDR_SUNKENINNER = 0x8;
constexpr uint32_t EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;  // 5
constexpr uint32_t EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;  // 10
constexpr uint32_t EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;  // 6
constexpr uint32_t EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;    // 9
constexpr uint32_t BF_LEFT = 0x1;
constexpr uint32_t BF_TOP = 0x2;
constexpr uint32_t BF_RIGHT = 0x4;
constexpr uint32_t BF_BOTTOM = 0x8;
constexpr uint32_t BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;  // 15
}  // namespace Edge

inline int32_t SetRect(RECT& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    rect = RECT{left, top, right, bottom};
    return 1;
}

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual int32_t DrawEdge(HDC hdc, RECT& rect, uint32_t edge, uint32_t flags) = 0;
    // Fills the point with the pointer's screen position; 0 on failure,
    // leaving the point as it was.
    virtual int32_t GetCursorPos(POINT& point) = 0;
    // The deepest visible window under a screen point.
    virtual HWND WindowFromPoint(POINT point) = 0;
};

}  // namespace velmora::host
