#pragma once
// The embedded host: one bar inside any toolkit or engine that runs its own
// loop (Qt, GTK, SDL, GLFW, a game engine). The application reports what its
// window system tells it, in the bar's client pixels: the pointer, the
// buttons, that the pointer left, a window of its own covering the bar, and
// the time. The host answers the control's window-system questions (where
// the pointer is, which window is under it, who holds the capture) from
// those reports alone, and never polls.
//
// In return the application gets the bar's client area as one image, with
// the rectangle that changed since it last looked, and the time of the next
// tick, so that its loop sleeps until then or until the next input event.
// While the pointer rests on a part there is no next tick: resting costs no
// wake-up at all.
//
// The host keeps its pixels and window tree in the headless host's form, so
// that for the same reports it shows the same pixels as the headless host.
//
// It makes one place, for one bar: give it to velmora::Bar
// (`velmora::Bar bar(host, options)`), or to a control of your own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <velmora1/hostkit/ControlPlace.h>

namespace velmora::embedded {

// A rectangle of the client area, in pixels.
struct Rect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

enum class Button : int16_t { Left = 1, Right = 2, Middle = 4 };

// The client area's pixels, 0xFFRRGGBB (opaque ARGB, as Qt's Format_RGB32
// and most engines' BGRA textures take it), row by row, `width` pixels a
// row. Valid until the next call into this host or another embedded host of
// the same thread: the hosts of a thread compose into one image.
struct ImageView {
    int32_t width = 0, height = 0;
    const uint32_t* pixels = nullptr;
};

class EmbeddedHost final : public host::ControlHost {
public:
    // `nowMs` is the application's clock (any monotonic milliseconds); every
    // later time given to the host is on the same clock.
    explicit EmbeddedHost(int64_t nowMs = 0);
    ~EmbeddedHost() override;
    EmbeddedHost(const EmbeddedHost&) = delete;
    EmbeddedHost& operator=(const EmbeddedHost&) = delete;

    // The bar's place; one at a time (HostError 5 for a second while the
    // first lives). HostError 380 for a size below 0.
    std::unique_ptr<host::ControlPlace> CreatePlace(const host::ControlDesign& design, int32_t clientWidthPx,
                                                    int32_t clientHeightPx) override;

    // ---- what the application reports, in client pixels. A button press
    // captures the pointer until the last button is released, so moves
    // outside the client area still reach the part that was pressed.
    void PointerMoved(int32_t x, int32_t y);
    void ButtonPressed(Button button);
    void ButtonReleased(Button button);
    // The pointer went to another window (ignored while a button is held:
    // the capture keeps it).
    void PointerLeft();
    // The application took the pointer away while a button was held (the
    // bar was hidden or disabled, or a grab of its own began): the press
    // ends at once, with no step and no more repeats.
    void CaptureLost();
    // A window of the application's now lies over part of the bar (a menu, a
    // tooltip); the pointer over it is not over the bar.
    void Covered(Rect rect);
    void Uncovered();

    // ---- colours. The bar draws its bevels, glyphs and default track in
    // system colours; an application gives its theme's (a dark palette, a
    // disabled look) as 0xRRGGBB by system colour index (SystemColor names
    // those a theme usually gives; the others as their names in any classic
    // scheme). The bar repaints in them at once.
    using SystemColors = std::array<uint32_t, 25>;
    // The indices a toolkit's theme usually gives, by the names of their
    // system colours.
    struct SystemColor {
        static constexpr size_t ScrollBar = 0, Window = 5, WindowText = 8, Highlight = 13, HighlightText = 14,
                                ButtonFace = 15, ButtonShadow = 16, GrayText = 17, ButtonText = 18,
                                Highlight3D = 20, DarkShadow3D = 21, Light3D = 22;
    };
    static SystemColors ClassicSystemColors();
    void SetSystemColors(const SystemColors& colors);

    // ---- time
    // When the next tick is due, on the application's clock; none while
    // nothing runs, which includes a pointer resting on a part.
    std::optional<int64_t> NextDeadline() const;
    // Moves the clock to `nowMs` and fires the ticks due by then, in order.
    // Call it at each deadline, and before reporting an event that happened
    // at `nowMs`, so that double clicks and ticks see the time. A timer that
    // is late fires once: late by a whole interval or more (the application
    // slept, its clock jumped), its next tick comes one interval after
    // `nowMs`. A time before NowMs() fires nothing; the host's clock goes on
    // from there at the application's pace.
    void FireDue(int64_t nowMs);
    int64_t NowMs() const;

    // ---- what the application shows
    // The client area as the four surfaces compose it (empty without a
    // place), composed when asked for: the host keeps no image of the bar,
    // and its surfaces keep what they drew rather than its pixels where
    // that is enough (a clear and a few lines and bevels).
    ImageView Image();
    // The part of Image() whose pixels may have changed since the last call
    // (all of it the first time): every surface that drew something other
    // than what it showed, or moved, where it was and where it is. Empty
    // when nothing did, as after a repaint that drew what was shown.
    Rect TakeChanged();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velmora::embedded
