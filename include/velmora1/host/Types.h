#pragma once
// Scalar types that cross the host interface, sized as the host runtime
// gives them.
#include <cstdint>

// Xlib defines True, False and None as macros; the names here are constants
// of their own, so the macros are set aside while this header is read, and
// restored for whoever included Xlib.
#pragma push_macro("True")
#pragma push_macro("False")
#pragma push_macro("None")
#undef True
#undef False
#undef None

namespace velmora::host {

// 16-bit Boolean: True is -1, False is 0.
using Boolean = int16_t;
constexpr Boolean True = -1;
constexpr Boolean False = 0;
constexpr Boolean ToBoolean(bool b) { return b ? True : False; }

// An OLE colour: 0x00BBGGRR, or 0x80000000 plus a system colour index.
using OleColor = uint32_t;
constexpr OleColor SystemColorFlag = 0x80000000u;
constexpr OleColor SystemColor(uint32_t index) { return SystemColorFlag | index; }

using Single = float;

// Window and drawing-context handles. Window handles are 32-bit as the
// pointer probe compares them; 0 is "no window".
using HWND = int32_t;
using HDC = intptr_t;

// Mouse button values of MouseDown/MouseUp, bits of MouseMove's held set.
namespace MouseButton {
constexpr int16_t None = 0;  // a move with no button held
constexpr int16_t Left = 1;
constexpr int16_t Right = 2;
constexpr int16_t Middle = 4;
}  // namespace MouseButton

// Units of ScaleX/ScaleY.
namespace ScaleUnit {
constexpr int16_t Twips = 1;
constexpr int16_t Pixels = 3;
}  // namespace ScaleUnit

constexpr int TwipsPerPixel = 15;

}  // namespace velmora::host

#pragma pop_macro("None")
#pragma pop_macro("False")
#pragma pop_macro("True")
