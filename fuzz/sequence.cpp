// Random use of one scrollbar on the headless host. The input is a list of
// operations (property assignments with any values, resizes, pointer moves,
// presses, releases, double-clicks, clock advances, covering windows, Show,
// saves and loads); every host notification they cause passes through a
// watch that checks, around each one, what must hold whatever the user does:
//   - no exception but a host error leaves a notification;
//   - no surface position or size is NaN or infinite;
//   - with steps and a finite range of either sign and a positive travel T,
//     a step or a drag that starts with ThumbPos in [0, T] leaves it there;
//   - after a repaint under the same conditions, Value is Min plus a whole
//     number of units, at most the range rounded;
//   - a notification raises Change exactly when it makes an arrow or page
//     step, and Scroll exactly when it drags the thumb;
//   - a save loaded into a fresh control of the same size, or back into the
//     same control, reproduces every property as the save wrote it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Automation.h"
#include <velmora1/host/HostError.h>
#include "forms/FormFile.h"
#include "forms/MemoryPropertyBag.h"
#include "raster/ImageCodec.h"
#include "support/FuzzSupport.h"

using namespace velmora;
using host::SurfaceIndex;
using host::TimerIndex;

namespace {

// Relative tolerance for "a whole number of units" and for a Value read back
// after a save: the derivation adds Min after rounding, which is exact only
// up to the last bit of the larger of the two.
constexpr double UnitTolerance = 1e-9;

// Wide enough for bars shorter and longer than their minimum length (61
// pixels) in either orientation; a larger client adds only pixels to fill,
// and filling them was most of the time of a run.
constexpr int32_t MaxClientPx = 120;
constexpr int32_t MaxAdvanceMs = 500;
constexpr size_t MaxCoveringWindows = 4;

// A picture that was not decoded from a file: any HIMETRIC size, with or
// without pixels, as another component might hand one over.
class ForeignPicture final : public host::Picture {
public:
    ForeignPicture(int32_t widthHimetric, int32_t heightHimetric, bool withPixels, uint32_t rgb)
        : width_(widthHimetric), height_(heightHimetric) {
        // Opaque pixels: a form file keeps the colours of a picture that has
        // no file of its own, not its alpha.
        if (withPixels) image_ = raster::PixelImage(3, 2, 0xFF000000u | rgb);
        hasPixels_ = withPixels;
    }
    int32_t Width() const override { return width_; }
    int32_t Height() const override { return height_; }
    int32_t Handle() const override { return hasPixels_ ? 1 : 0; }
    const raster::PixelImage* Pixels() const override { return hasPixels_ ? &image_ : nullptr; }

private:
    int32_t width_, height_;
    bool hasPixels_ = false;
    raster::PixelImage image_;
};

enum class Kind {
    Assignment, Initialize, InitProperties, ReadProperties, WriteProperties, Resize, Show, AmbientChanged,
    MouseDown, MouseMove, MouseUp, DblClick, TimerTick
};

const char* KindName(Kind k) {
    static const char* names[] = {"a property assignment", "Initialize", "InitProperties", "ReadProperties",
                                  "WriteProperties", "Resize", "Show", "AmbientChanged", "MouseDown",
                                  "MouseMove", "MouseUp", "DblClick", "a timer tick"};
    return names[int(k)];
}

// The part of the state the invariants need, read from the record and the
// surfaces as the control reads them.
struct Snapshot {
    double thumbPos, min, max, value, smallChange, largeChange;
    double travel;        // as the repaint forms it: Single lengths, Double difference
    double travelSingle;  // as the steps form it: the difference stored as a Single
};

// Sits between the host and the control: forwards every notification and
// checks the invariants around it.
class Watch final : public host::HostedControl {
public:
    explicit Watch(fuzz::PlacedBar& placed) : placed_(placed), bar_(*placed.bar) {
        placed.site->Attach(this);
        placed.site->onEvent = [this](host::ControlEvent e) { OnEvent(e); };
    }
    ~Watch() override {
        placed_.site->onEvent = nullptr;
        placed_.site->Attach(placed_.bar.get());
    }

    // Runs one notification of the given kind; a host error goes on to the
    // caller, as it would to the host.
    template <class F>
    void Run(Kind kind, F&& deliver, int expectedChanges = 0, int expectedScrolls = 0) {
        const Snapshot before = Take();
        frames_.push_back({kind, 0, 0});
        bool failed = false;
        try {
            deliver();
        } catch (const host::HostError&) {
            failed = true;
        } catch (const std::exception& e) {
            fuzz::Violation(std::string("an exception escapes ") + KindName(kind) + ": " + e.what());
        } catch (...) {
            fuzz::Violation(std::string("an unknown exception escapes ") + KindName(kind));
        }
        const Frame frame = frames_.back();
        frames_.pop_back();
        After(kind, before, frame, failed, expectedChanges, expectedScrolls);
        if (failed) throw host::HostError(0, "passed to the host");
    }

    // ---- notifications from the host
    void Initialize() override { Run(Kind::Initialize, [&] { bar_.Initialize(); }); }
    void InitProperties() override { Run(Kind::InitProperties, [&] { bar_.InitProperties(); }); }
    void ReadProperties(host::PropertyBag& bag) override { Run(Kind::ReadProperties, [&] { bar_.ReadProperties(bag); }); }
    void WriteProperties(host::PropertyBag& bag) override { Run(Kind::WriteProperties, [&] { bar_.WriteProperties(bag); }); }
    void Resize() override { Run(Kind::Resize, [&] { bar_.Resize(); }); }
    void Show() override { Run(Kind::Show, [&] { bar_.Show(); }); }
    void AmbientChanged(const std::string& name) override { Run(Kind::AmbientChanged, [&] { bar_.AmbientChanged(name); }); }
    void MouseDown(SurfaceIndex s, int16_t button, int16_t shift, host::Single x, host::Single y) override {
        Run(Kind::MouseDown, [&] { bar_.MouseDown(s, button, shift, x, y); });
    }
    void MouseMove(SurfaceIndex s, int16_t buttons, int16_t shift, host::Single x, host::Single y) override {
        Run(Kind::MouseMove, [&] { bar_.MouseMove(s, buttons, shift, x, y); }, 0,
            s == SurfaceIndex::Picture2 && DragMoves(buttons, x, y) ? 1 : 0);
    }
    void MouseUp(SurfaceIndex s, int16_t button, int16_t shift, host::Single x, host::Single y) override {
        int changes = 0;
        if (s == SurfaceIndex::Picture1 || s == SurfaceIndex::Picture3) changes = button == host::MouseButton::Left;
        if (s == SurfaceIndex::Picture4) changes = TrackReleaseSteps(button, x, y);
        Run(Kind::MouseUp, [&] { bar_.MouseUp(s, button, shift, x, y); }, changes);
    }
    void DblClick(SurfaceIndex s) override { Run(Kind::DblClick, [&] { bar_.DblClick(s); }); }
    void TimerTick(TimerIndex t) override { Run(Kind::TimerTick, [&] { bar_.TimerTick(t); }, TickSteps(t)); }

    Snapshot Take() const {
        const ControlRecord& r = bar_.Record();
        const auto& track = placed_.site->Surface(SurfaceIndex::Picture4);
        const auto& thumb = placed_.site->Surface(SurfaceIndex::Picture2);
        const bool vertical = r.Orientation == Verticle;
        const host::Single inner = vertical ? track.ScaleHeight() : track.ScaleWidth();
        const host::Single length = vertical ? thumb.Height() : thumb.Width();
        const double travel = double(inner) - double(length);
        return {r.ThumbPos, r.Min, r.Max, r.Value, r.SmallChange, r.LargeChange, travel,
                double(host::Single(travel))};
    }

private:
    struct Frame {
        Kind kind;
        int changes, scrolls;
    };

    void OnEvent(host::ControlEvent e) {
        fuzz::Check(!frames_.empty(), "an event is raised outside any notification");
        if (e == host::ControlEvent::Change) ++frames_.back().changes;
        else ++frames_.back().scrolls;
    }

    bool Over(SurfaceIndex s) {
        headless::Desktop& d = placed_.desktop;
        return d.WindowFromPoint(d.Pointer()) == placed_.site->Surface(s).hWnd();
    }
    bool Vertical() const { return bar_.Record().Orientation == Verticle; }

    // The thumb moves under a drag when the left button alone is held, the
    // thumb is grabbed and the pointer has left the grab point.
    bool DragMoves(int16_t buttons, host::Single x, host::Single y) const {
        const ControlRecord& r = bar_.Record();
        const host::Single d = (Vertical() ? y : x) - r.DragOrigin;
        return buttons == host::MouseButton::Left && r.ThumbGrabbed != False && d != 0;
    }

    int TrackReleaseSteps(int16_t button, host::Single x, host::Single y) {
        const ControlRecord& r = bar_.Record();
        if (button != host::MouseButton::Left || !Over(SurfaceIndex::Picture4)) return 0;
        const auto& thumb = placed_.site->Surface(SurfaceIndex::Picture2);
        const host::Single c = Vertical() ? y : x;
        const host::Single start = Vertical() ? thumb.Top() : thumb.Left();
        const host::Single end = start + (Vertical() ? thumb.Height() : thumb.Width());
        if (r.PageUpPressed != False && c < start) return 1;
        if (r.PageDownPressed != False && c > end) return 1;
        return 0;
    }

    int TickSteps(TimerIndex t) {
        const ControlRecord& r = bar_.Record();
        switch (t) {
            case TimerIndex::tmUp: return r.UpPressed != False && Over(SurfaceIndex::Picture1);
            case TimerIndex::tmDn: return r.DownPressed != False && Over(SurfaceIndex::Picture3);
            case TimerIndex::tmUp2: return r.PageUpPressed != False && Over(SurfaceIndex::Picture4);
            case TimerIndex::tmDn2: return r.PageDownPressed != False && Over(SurfaceIndex::Picture4);
            default: return 0;
        }
    }

    void After(Kind kind, const Snapshot& before, const Frame& frame, bool failed, int expectedChanges,
               int expectedScrolls) {
        const auto during = [kind] { return std::string(" during ") + KindName(kind); };
        fuzz::Check(frame.changes <= 1, [&] { return "more than one Change" + during(); });
        fuzz::Check(frame.changes == expectedChanges, [&] {
            return "Change raised " + std::to_string(frame.changes) + " times, steps made " +
                   std::to_string(expectedChanges) + during();
        });
        fuzz::Check(frame.scrolls == expectedScrolls, [&] {
            return "Scroll raised " + std::to_string(frame.scrolls) + " times, drag moves made " +
                   std::to_string(expectedScrolls) + during();
        });
        if (failed) return;  // the handler ended early: the state may be half made, by design

        const Snapshot now = Take();
        const bool interaction = kind == Kind::MouseDown || kind == Kind::MouseMove || kind == Kind::MouseUp ||
                                 kind == Kind::DblClick || kind == Kind::TimerTick;
        // A negative change or a reversed range turns a step round; it then
        // stops at the other end of the track.
        const bool inTravel = std::isfinite(before.max - before.min) && before.travelSingle > 0 &&
                              before.thumbPos >= 0 && before.thumbPos <= before.travelSingle;
        if (interaction && inTravel)
            fuzz::Check(now.thumbPos >= 0 && now.thumbPos <= before.travelSingle, [&] {
                return "ThumbPos " + std::to_string(now.thumbPos) + " left [0, " + std::to_string(before.travelSingle) +
                       "]" + during();
            });

        // The repaint derives Value as Min plus the thumb's units, rounded; a
        // thumb at the end of a range that reaches the largest Double gives
        // a sum that overflows by its rounding, and an overflowing step
        // leaves Value as it was. Only a derivation that stays finite is
        // checked.
        const double range = now.max - now.min;
        const bool derivable = std::isfinite(std::fabs(now.min) + std::fabs(range) * (1 + 1e-9) + 1);
        if (now.max > now.min && std::isfinite(range) && derivable && now.travel > 0 && now.thumbPos >= 0 &&
            now.thumbPos <= now.travel) {
            const double units = now.value - now.min;
            const double slack = UnitTolerance * std::max({1.0, std::fabs(now.min), std::fabs(now.value)});
            fuzz::Check(std::fabs(units - std::nearbyint(units)) <= slack,
                        [&] { return "Value is not Min plus a whole number after" + during(); });
            fuzz::Check(units >= -slack && units <= std::floor(range + 0.5) + slack,
                        [&] { return "Value lies outside Min to Min plus the range rounded after" + during(); });
        }
    }

    fuzz::PlacedBar& placed_;
    ctlScrollbar& bar_;
    std::vector<Frame> frames_;
};

// ---- the checks of a save -------------------------------------------------------

bool Whole(double units, double scale) {
    return std::fabs(units - std::nearbyint(units)) <= UnitTolerance * std::max(1.0, scale);
}

// Every property of `loaded` as in `original`; Value only where a load can
// bring it back: a positive finite range, a value inside it and a whole
// number of units above Min (a load clamps, and a repaint rounds to units).
struct Range {
    double Min, Max, Value;
};
void CheckSameProperties(const std::vector<fuzz::PropertyReading>& a, const Range& r,
                         const std::vector<fuzz::PropertyReading>& b, const char* how) {
    for (size_t i = 0; i < a.size(); ++i) {
        const auto what = [&] { return std::string(how) + ": " + std::string(a[i].name) + " "; };
        fuzz::Check(a[i].error == b[i].error, [&] {
            return what() + "getter error " + std::to_string(a[i].error) + " became " + std::to_string(b[i].error);
        });
        if (a[i].error) continue;
        if (a[i].name == "Value") {
            const double scale = std::max({std::fabs(r.Min), std::fabs(r.Max)});
            if (!(r.Max > r.Min && std::isfinite(r.Max - r.Min) && r.Value >= r.Min && r.Value <= r.Max &&
                  Whole(r.Value - r.Min, scale)))
                continue;
            const double back = std::get<double>(*b[i].value);
            fuzz::Check(std::fabs(back - r.Value) <= UnitTolerance * std::max(1.0, scale), [&] {
                return what() + fuzz::Describe(*a[i].value) + " came back as " + fuzz::Describe(*b[i].value);
            });
            continue;
        }
        fuzz::Check(fuzz::SameValue(*a[i].value, *b[i].value), [&] {
            return what() + fuzz::Describe(*a[i].value) + " came back as " + fuzz::Describe(*b[i].value);
        });
    }
}

// A form file cannot hold an infinite or undefined number, nor a picture
// without an image: the save is refused then, and only then.
bool Unsaveable(const ControlRecord& r) {
    for (double d : {r.Min, r.Max, r.Value, r.SmallChange, r.LargeChange})
        if (!std::isfinite(d)) return true;
    for (const PictureRef* p : {&r.UpButtonNormal, &r.UpButtonHover, &r.UpButtonDown, &r.DownButtonNormal,
                                &r.DownButtonHover, &r.DownButtonDown, &r.ThumbButtonNormal, &r.ThumbButtonHover,
                                &r.ThumbButtonDown, &r.BackgroundPicture})
        if (*p && !(*p)->Pixels()) return true;
    return false;
}

// The control is created here by hand, not as an application's
// velmora::Bar: the start-up notifications are among those fuzzed, so each
// goes through the watch and its checks; a quarter of the runs stop at the
// bare creation (no InitProperties, Resize or Show), and a client may be 0
// pixels either way. A Bar runs its start-up itself, always whole, and
// gives a bar of no size its default one.
class Sequence {
public:
    Sequence(fuzz::ByteReader& in)
        : in_(in), placed_(in.Range(0, MaxClientPx), in.Range(0, MaxClientPx)), watch_(placed_) {
        desk().MovePointer(Screen(-50), Screen(-50));
        const bool placeNew = in_.U8() % 4 != 0;  // else the zero record of a bare creation
        Try([&] { watch_.Initialize(); });
        if (placeNew) {
            Try([&] { watch_.InitProperties(); });
            Try([&] { watch_.Resize(); });
            Try([&] { watch_.Show(); });
        }
    }
    ~Sequence() {
        for (headless::Window* w : covers_) desk().DestroyWindow(*w);
    }

    void Step() {
        switch (in_.U8() % 16) {
            case 0: case 1: case 2: Assign(); break;
            case 3: Try([&] { placed_.site->ResizeClient(in_.Range(0, MaxClientPx), in_.Range(0, MaxClientPx)); }); break;
            case 4: Try([&] { desk().MovePointer(Screen(in_.Range(-40, MaxClientPx + 40)), Screen(in_.Range(-40, MaxClientPx + 40))); }); break;
            case 5: case 6: MoveOverPart(); break;
            case 7: Try([&] { desk().PressButton(Button()); }); break;
            case 8: Try([&] { desk().ReleaseButton(Button()); }); break;
            case 9: {
                const int16_t b = Button();
                for (int i = 0; i < 2; ++i) {
                    Try([&] { desk().PressButton(b); });
                    Try([&] { desk().ReleaseButton(b); });
                }
                break;
            }
            case 10: Try([&] { desk().Advance(in_.Range(0, MaxAdvanceMs)); }); break;
            case 11: Cover(); break;
            case 12:
                if (!covers_.empty()) {
                    desk().DestroyWindow(*covers_.back());
                    covers_.pop_back();
                }
                break;
            case 13: Try([&] { watch_.Show(); }); break;
            case 14: SaveAndLoadFresh(); break;
            case 15: ReloadInPlace(); break;
        }
        CheckSurfaces();
    }

private:
    headless::Desktop& desk() { return placed_.desktop; }
    static int32_t Screen(int32_t clientPx) { return headless::HeadlessSite::ClientScreenX + clientPx; }

    // Runs a host operation; a host error is the host's to report and ends
    // only that operation.
    template <class F>
    void Try(F&& f) {
        try {
            f();
        } catch (const host::HostError&) {
        }
    }

    int16_t Button() {
        static const int16_t buttons[] = {host::MouseButton::Left, host::MouseButton::Right, host::MouseButton::Middle};
        return buttons[in_.U8() % 3];
    }

    void MoveOverPart() {
        const auto& w = placed_.site->Surface(SurfaceIndex(in_.U8() % 4)).GetWindow();
        const host::POINT origin = desk().ScreenOrigin(w);
        const int32_t x = origin.x + in_.Range(-1, std::min(w.width, 1000));
        const int32_t y = origin.y + in_.Range(-1, std::min(w.height, 1000));
        Try([&] { desk().MovePointer(x, y); });
    }

    void Cover() {
        if (covers_.size() >= MaxCoveringWindows) return;
        const int32_t x = in_.Range(-20, MaxClientPx), y = in_.Range(-20, MaxClientPx);
        covers_.push_back(&desk().OpenCoveringWindow(Screen(x), Screen(y), in_.Range(1, 200), in_.Range(1, 200)));
    }

    double SpecialDouble() {
        static const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 2.5, -2.5, 10.5, 100.0, 1e-300, 5e-324,
                                        32767.0, 32767.5, 32768.0, -32768.5, -32769.0, 2147483647.5, 4294967296.0,
                                        1e15, 9007199254740993.0, 1e300, -1e300, 1.7976931348623157e308,
                                        -1.7976931348623157e308, INFINITY, -INFINITY, NAN, -NAN};
        return values[in_.U8() % (sizeof values / sizeof values[0])];
    }

    host::Variant AnyValue() {
        switch (in_.U8() % 10) {
            case 0: case 1: return SpecialDouble();
            case 2: return in_.F64();
            case 3: return double(int16_t(in_.U16()));
            case 4: return int32_t(in_.U32());
            case 5: return int16_t(in_.U16());
            case 6: return host::VariantBool{in_.U8() & 1 ? host::True : host::False};
            case 7: {
                static const char* texts[] = {"", "12", " 3.5 ", "&H80000014&", "True", "false", "abc", "1e999",
                                              "-", "&H", "nan"};
                return std::string(texts[in_.U8() % (sizeof texts / sizeof texts[0])]);
            }
            case 8: return host::Variant{};
            default: return APicture();
        }
    }

    host::Variant APicture() {
        const uint8_t kind = in_.U8() % 4;
        const uint32_t rgb = in_.U32();
        if (kind == 3) {
            // Any HIMETRIC size, also negative or beyond any surface.
            const int32_t w = int32_t(in_.U32()), h = int32_t(in_.U32());
            return host::PictureRef(std::make_shared<ForeignPicture>(w, h, in_.U8() & 1, rgb));
        }
        if (kind == 2) return host::PictureRef{};
        return fuzz::SmallPicture(in_.Range(1, 40), in_.Range(1, 40), rgb, kind == 1);
    }

    void Assign() {
        const auto properties = automation::Properties();
        const automation::Property& p = properties[in_.U8() % properties.size()];
        const host::Variant value = AnyValue();
        // Mostly the setter the property has; now and then the other one,
        // which a scripting host may call as well.
        const bool set = (p.access == automation::Access::GetSet) != (in_.U8() % 8 == 0);
        Try([&] {
            watch_.Run(Kind::Assignment, [&] {
                if (set) automation::SetProperty(*placed_.bar, p.dispId, value);
                else automation::LetProperty(*placed_.bar, p.dispId, value);
            });
        });
    }

    // Saves through a form file's text and loads into a fresh control of the
    // same client size on a desktop of its own.
    void SaveAndLoadFresh() {
        headless::MemoryPropertyBag bag(in_.U8() & 1);
        // The properties as the save writes them: the repaint that ends a
        // save may move Value when the thumb's look changed the travel.
        const ControlRecord& r = placed_.bar->Record();
        const Range saved{r.Min, r.Max, r.Value};
        const auto readings = fuzz::ReadAllProperties(*placed_.bar);
        try {
            watch_.WriteProperties(bag);
        } catch (const host::HostError&) {
            fuzz::Violation("saving into a memory bag failed");
        }
        const ctlScrollbar& bar = *placed_.bar;
        std::string text;
        try {
            text = headless::FormatForm(bag);
            fuzz::Check(!Unsaveable(bar.Record()), "a form holding an infinite number or a hollow picture was saved");
        } catch (const host::HostError& e) {
            fuzz::Check(Unsaveable(bar.Record()), [&] { return std::string("a save was refused: ") + e.what(); });
            fuzz::Check(e.Number() == headless::InvalidFormFile || e.Number() == host::ErrorNumber::InvalidPicture,
                        [&] { return std::string("a refused save has an unexpected error number: ") + e.what(); });
            return;
        }
        headless::MemoryPropertyBag parsed;
        try {
            parsed = headless::ParseForm(text, "saved");
        } catch (const host::HostError& e) {
            fuzz::Violation(std::string("a saved form cannot be read back: ") + e.what());
        }
        const auto& client = placed_.site->ClientWindow();
        fuzz::PlacedBar fresh(client.width, client.height);
        try {
            fresh.bar->Initialize();
            fresh.bar->ReadProperties(parsed);
        } catch (const host::HostError& e) {
            fuzz::Violation(std::string("a saved form does not load: ") + e.what());
        }
        CheckSameProperties(readings, saved, fuzz::ReadAllProperties(*fresh.bar), "saved and loaded into a fresh control");
    }

    // Saves into a bag and loads that bag back into the running control, as a
    // host does when it undoes a change of the form.
    void ReloadInPlace() {
        headless::MemoryPropertyBag bag(in_.U8() & 1);
        const ControlRecord& r = placed_.bar->Record();
        const Range before{r.Min, r.Max, r.Value};
        const auto readings = fuzz::ReadAllProperties(*placed_.bar);
        try {
            watch_.WriteProperties(bag);
        } catch (const host::HostError&) {
            fuzz::Violation("saving into a memory bag failed");
        }
        try {
            watch_.ReadProperties(bag);
        } catch (const host::HostError&) {
            fuzz::Violation("a control's own save does not load back into it");
        }
        CheckSameProperties(readings, before, fuzz::ReadAllProperties(*placed_.bar), "loaded back into the same control");
    }

    void CheckSurfaces() {
        for (int i = 0; i < 4; ++i) {
            const auto& s = placed_.site->Surface(SurfaceIndex(i));
            for (host::Single v : {s.Left(), s.Top(), s.Width(), s.Height(), s.ScaleWidth(), s.ScaleHeight()})
                fuzz::Check(std::isfinite(v),
                            [&] { return "surface " + s.Name() + " has a coordinate or size that is not finite"; });
        }
    }

    fuzz::ByteReader& in_;
    fuzz::PlacedBar placed_;
    Watch watch_;
    std::vector<headless::Window*> covers_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ByteReader in(data, size);
    Sequence sequence(in);
    while (!in.Done()) sequence.Step();
    return 0;
}
