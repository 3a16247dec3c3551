// The GTK widget on a private Xvfb through GDK's X11 backend, driven as a
// person would: the pointer and the wheel through XTest, the pixels read
// back from the X server. Touchpad deltas, which XTest cannot make, go
// through the scroll controller's handler (VelmoraScrollbarTesting.h).
// Under a headless weston (GDK_BACKEND=wayland, run by under-weston.sh) the
// compositor has no pointer to drive: the pointer goes through the
// controllers' handlers instead, and the pixels are the frame GTK's
// renderer for the window makes; what only GTK's own event delivery does
// (an insensitive widget gets nothing, GtkScrollbar's wheel) is left to X11.
// The widget's clock is the test's, so nothing repeats on its own and no
// two presses make a double click.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <velmora1/Bar.h>
#include <velmora1/Skin.h>
#include <velmora1/gtk/velmora-scrollbar.h>
#include <velmora1/headless/HeadlessHost.h>
#include "XvfbServer.h"
#include "widgets/gtk/VelmoraScrollbarTesting.h"
// Xlib's macros (None, Bool, Status) last.
#include <gdk/x11/gdkx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

namespace seam = velmora::gtk::testing;

Display* xtest = nullptr;  // the test's own connection, as a person's mouse; null on Wayland

bool OnX11() { return xtest != nullptr; }

#define X11_ONLY(why)                                  \
    if (!OnX11()) GTEST_SKIP() << "on Wayland: " why;

// Lets GTK take every event the server has for it and run what they cause.
void Settle() {
    for (int round = 0; round < 4; ++round) {
        if (OnX11()) XSync(xtest, False);
        gdk_display_sync(gdk_display_get_default());
        while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    }
}

// Runs the loop until `done`, or gives up after some thousand turns (a
// hang guard, not a time the test asserts).
bool RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return done();
}

// The scale factor asked for: GDK's on X11, the output's under weston.
int Scale() {
    const char* scale = std::getenv("GDK_SCALE");
    return scale ? std::atoi(scale) : 1;
}

constexpr int StepIncrement = 7, PageIncrement = 90;
// 0 to 1000 on the bar: upper less the page size.
GtkAdjustment* NewAdjustment(double value = 0) {
    return gtk_adjustment_new(value, 0, 1100, StepIncrement, PageIncrement, 100);
}

struct Point {
    int x, y;
};

// One bar alone in an undecorated window at its own size.
struct Shown {
    GtkWidget* window;
    GtkWidget* box;
    GtkAdjustment* adjustment;
    VelmoraScrollbar* bar;
    int64_t now = 10'000;
    int frames = 0;
    Point last{-1, -1};  // where the pointer was put, on Wayland
    std::vector<double> scrolls, changes;

    Shown(GtkOrientation orientation, int width, int height, GtkAdjustment* given = nullptr, bool rtl = false)
        : window(gtk_window_new()),
          box(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0)),
          adjustment(given ? given : NewAdjustment()),
          bar(VELMORA_SCROLLBAR(velmora_scrollbar_new(orientation, adjustment))) {
        gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
        GtkWidget* w = GTK_WIDGET(bar);
        gtk_widget_set_size_request(w, width, height);
        gtk_widget_set_halign(w, GTK_ALIGN_START);
        gtk_widget_set_valign(w, GTK_ALIGN_START);
        if (rtl) gtk_widget_set_direction(w, GTK_TEXT_DIR_RTL);
        gtk_box_append(GTK_BOX(box), w);
        gtk_window_set_child(GTK_WINDOW(window), box);
        seam::SetClock(bar, [this] { return now; });
        // The headless host draws in the classic colours; the style's are
        // the StyleColors tests'.
        seam::FixColors(bar, velmora::embedded::EmbeddedHost::ClassicSystemColors());
        g_signal_connect(bar, "scroll", G_CALLBACK(+[](VelmoraScrollbar*, double v, gpointer d) {
                             static_cast<Shown*>(d)->scrolls.push_back(v);
                         }), this);
        g_signal_connect(bar, "change", G_CALLBACK(+[](VelmoraScrollbar*, double v, gpointer d) {
                             static_cast<Shown*>(d)->changes.push_back(v);
                         }), this);
        // The pointer starts away from the window.
        if (OnX11()) XTestFakeMotionEvent(xtest, DefaultScreen(xtest), 1000, 760, CurrentTime);
        gtk_window_present(GTK_WINDOW(window));
        RunUntil([&] {
            return gtk_widget_get_mapped(w) && gtk_widget_get_width(w) == width && gtk_widget_get_height(w) == height;
        });
        WaitForFrame();
    }
    ~Shown() {
        gtk_window_destroy(GTK_WINDOW(window));
        Settle();
    }

    double At() const { return gtk_adjustment_get_value(adjustment); }

    // Where the bar's logical (0, 0) lies on the screen, in device pixels.
    Point Origin() const {
        GtkWidget* w = GTK_WIDGET(bar);
        GtkNative* native = gtk_widget_get_native(w);
        double wx = 0, wy = 0, sx = 0, sy = 0;
        gtk_widget_translate_coordinates(w, GTK_WIDGET(native), 0, 0, &wx, &wy);
        gtk_native_get_surface_transform(native, &sx, &sy);
        const int n = gtk_widget_get_scale_factor(w);
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(xtest, gdk_x11_surface_get_xid(gtk_native_get_surface(native)),
                              DefaultRootWindow(xtest), static_cast<int>((wx + sx) * n),
                              static_cast<int>((wy + sy) * n), &rx, &ry, &child);
        return {rx, ry};
    }

    void Move(Point p) {
        if (!OnX11()) {
            last = p;
            seam::Move(bar, p.x + 0.5, p.y + 0.5);
            Settle();
            return;
        }
        const Point o = Origin();
        const int n = gtk_widget_get_scale_factor(GTK_WIDGET(bar));
        XTestFakeMotionEvent(xtest, DefaultScreen(xtest), o.x + p.x * n + n / 2, o.y + p.y * n + n / 2, CurrentTime);
        Settle();
    }
    void Press(Point p, unsigned button = 1) {
        Move(p);
        now += 1000;  // a press of its own, not the second of a double click
        if (OnX11()) XTestFakeButtonEvent(xtest, button, True, CurrentTime);
        else seam::Press(bar, button, p.x + 0.5, p.y + 0.5);
        Settle();
    }
    void Release(unsigned button = 1) {
        if (OnX11()) XTestFakeButtonEvent(xtest, button, False, CurrentTime);
        else seam::Release(bar, button, last.x + 0.5, last.y + 0.5);
        Settle();
    }
    void Click(Point p, unsigned button = 1) {
        Press(p, button);
        Release(button);
    }

    // Moves the clock to each deadline and fires it, until none is left (a
    // timer the release stopped still ticks once to find that out); false
    // if they never run out.
    bool RunClockDry() {
        for (int i = 0; i < 20; ++i) {
            const std::optional<int64_t> due = seam::NextDeadline(bar);
            if (!due) return true;
            now = std::max(now, *due);
            seam::FireDue(bar);
        }
        return false;
    }
    // Holds whatever is pressed for `ms` on the test's clock.
    void Hold(int ms) {
        for (int t = 0; t < ms; t += 10) {
            now += 10;
            seam::FireDue(bar);
        }
    }

    void WaitForFrame() {
        // A headless weston answers a commit's frame callback only when it
        // repaints its output, which now and then it does not for seconds;
        // there the pixels are rendered on demand (Rendered), so nothing
        // waits for the compositor.
        if (!OnX11()) return Settle();
        GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(bar));
        const gulong handler = g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](Shown* s) { ++s->frames; }),
                                                        this);
        const int before = frames;
        gtk_widget_queue_draw(window);
        RunUntil([&] { return frames > before; });
        g_signal_handler_disconnect(clock, handler);
        Settle();
    }

    // The bar as the X server shows it, device pixel by device pixel; on
    // Wayland, as the window's renderer draws it for the compositor.
    std::vector<uint32_t> Screen(int* width, int* height) {
        WaitForFrame();
        const int n = gtk_widget_get_scale_factor(GTK_WIDGET(bar));
        *width = gtk_widget_get_width(GTK_WIDGET(bar)) * n;
        *height = gtk_widget_get_height(GTK_WIDGET(bar)) * n;
        if (!OnX11()) return Rendered(*width, *height, n);
        const Point o = Origin();
        XImage* image = XGetImage(xtest, DefaultRootWindow(xtest), o.x, o.y, *width, *height, AllPlanes, ZPixmap);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < *height; ++y)
            for (int x = 0; x < *width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFFu);
        XDestroyImage(image);
        return pixels;
    }

    std::vector<uint32_t> Rendered(int width, int height, int n) {
        GtkWidget* w = GTK_WIDGET(bar);
        // The widget's own snapshot, drawn now: a widget paintable shows the
        // render node of the last frame, and frames wait for the compositor.
        GtkSnapshot* snapshot = gtk_snapshot_new();
        gtk_snapshot_scale(snapshot, static_cast<float>(n), static_cast<float>(n));
        GTK_WIDGET_GET_CLASS(w)->snapshot(w, snapshot);
        GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        if (!node) return pixels;
        const graphene_rect_t viewport =
            GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
        GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(gtk_widget_get_native(w)), node,
                                                          &viewport);
        gsk_render_node_unref(node);
        gdk_texture_download(texture, reinterpret_cast<guchar*>(pixels.data()), static_cast<gsize>(width) * 4);
        g_object_unref(texture);
        for (uint32_t& p : pixels) p &= 0xFFFFFFu;
        return pixels;
    }
};

// The same bar on the headless host.
struct Reference {
    velmora::headless::HeadlessHost host;
    velmora::Bar bar;
    Reference(GtkOrientation orientation, int width, int height, double value, double maximum = 1000)
        : bar(host, velmora::BarOptions{.orientation = orientation == GTK_ORIENTATION_HORIZONTAL
                                                           ? velmora::Orientation::Horizontal
                                                           : velmora::Orientation::Vertical,
                                        .widthPx = width,
                                        .heightPx = height,
                                        .maximum = maximum,
                                        .value = value,
                                        .smallChange = StepIncrement,
                                        .largeChange = PageIncrement}) {}
    void Move(Point p) { host.MovePointer(bar.Place(), p.x, p.y); }
    velmora::headless::Pixels Shot() { return host.Screenshot(bar.Place()); }
};

// The first pixel where the screen (n device pixels a control pixel) and
// the reference differ, or "" where none does.
std::string FirstDifference(const std::vector<uint32_t>& screen, int width, int height,
                            const velmora::headless::Pixels& reference, int n) {
    if (width != reference.width * n || height != reference.height * n)
        return "size " + std::to_string(width) + "x" + std::to_string(height) + " for " +
               std::to_string(reference.width) + "x" + std::to_string(reference.height) + " at scale " +
               std::to_string(n);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (screen[static_cast<size_t>(y) * width + x] != reference.At(x / n, y / n)) {
                char text[96];
                std::snprintf(text, sizeof text, "device pixel %d,%d: %06x for %06x", x, y,
                              screen[static_cast<size_t>(y) * width + x], reference.At(x / n, y / n));
                return text;
            }
    return "";
}

std::string ControlDifference(VelmoraScrollbar* bar, const velmora::headless::Pixels& reference) {
    const velmora::embedded::ImageView view = seam::ControlImage(bar);
    std::vector<uint32_t> pixels(view.pixels, view.pixels + static_cast<size_t>(view.width) * view.height);
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;
    return FirstDifference(pixels, view.width, view.height, reference, 1);
}

// A pixel's lightness, 0 to 255.
uint32_t Luma(uint32_t p) { return (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10; }

// ---- the arrows and the track

struct ClickCase {
    const char* name;
    GtkOrientation orientation;
    bool rtl;
    double start;
    Point at;
    double moved;
};

class Clicks : public ::testing::TestWithParam<ClickCase> {};

// A vertical bar 17 x 251 and a horizontal one 251 x 17: the arrows are the
// 17 pixels at either end; the thumb lies at the start at 0, at the end at 1000.
const ClickCase ClickCases[] = {
    {"DownArrowStepsOnce", GTK_ORIENTATION_VERTICAL, false, 500, {8, 242}, StepIncrement},
    {"UpArrowStepsBack", GTK_ORIENTATION_VERTICAL, false, 500, {8, 8}, -StepIncrement},
    {"TrackBelowThumbPagesOnce", GTK_ORIENTATION_VERTICAL, false, 0, {8, 200}, PageIncrement},
    {"TrackAboveThumbPagesBack", GTK_ORIENTATION_VERTICAL, false, 1000, {8, 40}, -PageIncrement},
    {"RightArrowSteps", GTK_ORIENTATION_HORIZONTAL, false, 500, {242, 8}, StepIncrement},
    // Right to left the lower end is on the right: the left arrow steps on.
    {"RightToLeftLeftArrowSteps", GTK_ORIENTATION_HORIZONTAL, true, 500, {8, 8}, StepIncrement},
    {"RightToLeftRightArrowStepsBack", GTK_ORIENTATION_HORIZONTAL, true, 500, {242, 8}, -StepIncrement},
    {"RightToLeftTrackOnTheLeftPages", GTK_ORIENTATION_HORIZONTAL, true, 0, {60, 8}, PageIncrement},
};

TEST_P(Clicks, MoveTheAdjustmentByItsIncrement) {
    const ClickCase& c = GetParam();
    const bool vertical = c.orientation == GTK_ORIENTATION_VERTICAL;
    Shown s(c.orientation, vertical ? 17 : 251, vertical ? 251 : 17, NewAdjustment(c.start), c.rtl);
    s.Click(c.at);
    EXPECT_EQ(s.At(), c.start + c.moved);
    ASSERT_EQ(s.changes.size(), 1u);
    EXPECT_EQ(s.changes[0], s.At());
    // Nothing else steps once the button is up, and the timers run out.
    EXPECT_TRUE(s.RunClockDry());
    EXPECT_EQ(s.At(), c.start + c.moved);
}

INSTANTIATE_TEST_SUITE_P(Gtk, Clicks, ::testing::ValuesIn(ClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the wheel

struct WheelCase {
    const char* name;
    unsigned button;  // X11's wheel buttons: 4 up, 5 down
    double start;
    int sign;
};

class Wheel : public ::testing::TestWithParam<WheelCase> {};

const WheelCase WheelCases[] = {
    {"NotchDownMovesOn", 5, 500, +1},
    {"NotchUpMovesBack", 4, 500, -1},
};

// A notch moves the way it moves GTK's own scroll bar beside it, by the
// bar's wheel rule: three arrow steps.
TEST_P(Wheel, NotchMovesAsGtkScrollbarDoes) {
    X11_ONLY("weston's headless backend has no wheel to turn over GTK's own bar");
    const WheelCase& c = GetParam();
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(c.start));
    GtkAdjustment* theirs = NewAdjustment(c.start);
    GtkWidget* gtkBar = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, theirs);
    gtk_widget_set_size_request(gtkBar, -1, 251);
    gtk_box_append(GTK_BOX(s.box), gtkBar);
    RunUntil([&] { return gtk_widget_get_mapped(gtkBar) && gtk_widget_get_width(gtkBar) > 0; });
    s.WaitForFrame();

    s.Click({8, 120}, c.button);
    EXPECT_EQ(s.At(), c.start + c.sign * 3 * StepIncrement);
    EXPECT_EQ(s.changes.size(), 1u);

    double x = 0, y = 0;
    gtk_widget_translate_coordinates(gtkBar, GTK_WIDGET(s.bar), gtk_widget_get_width(gtkBar) / 2.0, 120, &x, &y);
    s.Click({static_cast<int>(x), static_cast<int>(y)}, c.button);
    const double gtkMoved = gtk_adjustment_get_value(theirs) - c.start;
    EXPECT_GT(gtkMoved * c.sign, 0) << "GTK's own bar moved " << gtkMoved;
}

INSTANTIATE_TEST_SUITE_P(Gtk, Wheel, ::testing::ValuesIn(WheelCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeltaCase {
    const char* name;
    std::vector<double> deltas;
    int notches;
};

class Deltas : public ::testing::TestWithParam<DeltaCase> {};

const DeltaCase DeltaCases[] = {
    {"WholeNotch", {1.0}, 1},
    {"ThirdsAddUpToOne", {0.4, 0.4, 0.4}, 1},
    {"BackAndForthCancel", {0.6, -0.6, 0.3}, 0},
    {"UpwardPartsAddUp", {-0.5, -0.7}, -1},
    {"TwoNotchesAtOnce", {2.2}, 2},
};

TEST_P(Deltas, SmoothDeltasAddUpToNotches) {
    const DeltaCase& c = GetParam();
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(500));
    for (double d : c.deltas) seam::Scroll(s.bar, 0, d);
    EXPECT_EQ(s.At(), 500 + c.notches * 3 * StepIncrement);
}

INSTANTIATE_TEST_SUITE_P(Gtk, Deltas, ::testing::ValuesIn(DeltaCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the adjustment and the bar in step

TEST(GtkAdjustment, ChangedElsewhereMovesTheThumb) {
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251);
    gtk_adjustment_set_value(s.adjustment, 700);
    Reference at700(GTK_ORIENTATION_VERTICAL, 17, 251, 700);
    EXPECT_EQ(ControlDifference(s.bar, at700.Shot()), "");
    // A longer document: upper less the page is the new end.
    gtk_adjustment_configure(s.adjustment, 1900, 0, 2100, StepIncrement, PageIncrement, 100);
    Reference longer(GTK_ORIENTATION_VERTICAL, 17, 251, 1900, 2000);
    EXPECT_EQ(ControlDifference(s.bar, longer.Shot()), "");
    int w = 0, h = 0;
    const std::vector<uint32_t> screen = s.Screen(&w, &h);
    EXPECT_EQ(FirstDifference(screen, w, h, longer.Shot(), Scale()), "");
    // Moved by the program, the value reports no scroll or change.
    EXPECT_TRUE(s.scrolls.empty());
    EXPECT_TRUE(s.changes.empty());
}

TEST(GtkAdjustment, DraggedThumbWritesTheValueTheBarShows) {
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251);
    Reference reference(GTK_ORIENTATION_VERTICAL, 17, 251, 0);
    s.Press({8, 25});
    for (int y : {45, 80, 125}) s.Move({8, y});
    s.Release();
    reference.Move({8, 25});
    reference.host.PressButton();
    for (int y : {45, 80, 125}) reference.Move({8, y});
    reference.host.ReleaseButton();
    EXPECT_GT(s.At(), 0);
    EXPECT_EQ(s.At(), reference.bar.Value());
    ASSERT_FALSE(s.scrolls.empty());
    EXPECT_EQ(s.scrolls.back(), s.At());
    EXPECT_EQ(ControlDifference(s.bar, reference.Shot()), "");
}

// A text view of 100 000 lines scrolls through its own adjustment. The
// control steps by whole units, so a fractional increment is rounded.
TEST(GtkAdjustment, ScrollsATextView) {
    GtkWidget* view = gtk_text_view_new();
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "line " + std::to_string(i) + "\n";
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), text.c_str(), -1);
    GtkWidget* scrolled = gtk_scrolled_window_new();
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_EXTERNAL);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scrolled), view);
    gtk_widget_set_size_request(scrolled, 200, 251);
    GtkAdjustment* adjustment = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view));
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, adjustment);
    gtk_box_prepend(GTK_BOX(s.box), scrolled);
    ASSERT_TRUE(RunUntil([&] { return gtk_adjustment_get_upper(adjustment) > 100000; }));
    s.WaitForFrame();

    const double step = std::round(gtk_adjustment_get_step_increment(adjustment));
    const double page = std::round(gtk_adjustment_get_page_increment(adjustment));
    s.Click({8, 242});
    EXPECT_EQ(s.At(), step);
    s.Click({8, 200});
    EXPECT_EQ(s.At(), step + page);
    s.WaitForFrame();
    GdkRectangle visible;
    gtk_text_view_get_visible_rect(GTK_TEXT_VIEW(view), &visible);
    EXPECT_EQ(visible.y, static_cast<int>(step + page));
}

// ---- pixels

struct PixelCase {
    const char* name;
    GtkOrientation orientation;
    int width, height;
    double value;
    Point hover;
    bool pressed;
    bool skinned;
    bool rtl = false;
};

class Pixels : public ::testing::TestWithParam<PixelCase> {};

const PixelCase PixelCases[] = {
    {"VerticalThumbUnderThePointer", GTK_ORIENTATION_VERTICAL, 17, 251, 300, {8, 80}, false, false},
    {"VerticalDownArrowHeld", GTK_ORIENTATION_VERTICAL, 17, 251, 300, {8, 242}, true, false},
    {"HorizontalRightArrowHeld", GTK_ORIENTATION_HORIZONTAL, 251, 17, 300, {242, 8}, true, false},
    {"SkinnedThumbHeld", GTK_ORIENTATION_VERTICAL, 17, 251, 0, {8, 25}, true, true},
    // Right to left the screen is the headless bar mirrored: its minimum on
    // the right, the held left arrow the one that steps on.
    {"RightToLeftLeftArrowHeld", GTK_ORIENTATION_HORIZONTAL, 251, 17, 300, {8, 8}, true, false, true},
};

// The headless bar's pixels mirrored left to right.
velmora::headless::Pixels Mirrored(velmora::headless::Pixels p) {
    for (int y = 0; y < p.height; ++y) {
        auto row = p.pixels.begin() + static_cast<ptrdiff_t>(y) * p.width;
        std::reverse(row, row + p.width);
    }
    return p;
}

// The screen shows the headless host's pixels, each an n x n block at scale
// factor n.
TEST_P(Pixels, ScreenShowsTheHeadlessHostsPixels) {
    const PixelCase& c = GetParam();
    Shown s(c.orientation, c.width, c.height, NewAdjustment(c.value), c.rtl);
    ASSERT_EQ(gtk_widget_get_scale_factor(GTK_WIDGET(s.bar)), Scale());
    Reference reference(c.orientation, c.width, c.height, c.value);
    auto shot = [&] { return c.rtl ? Mirrored(reference.Shot()) : reference.Shot(); };
    const Point referenceHover = c.rtl ? Point{c.width - 1 - c.hover.x, c.hover.y} : c.hover;
    if (c.skinned) {
        const std::string folder = VELMORA_SOURCE_DIR "/resources/skins";
        ASSERT_TRUE(velmora_scrollbar_load_skin(s.bar, folder.c_str(), nullptr));
        reference.bar.SetSkin(velmora::Skin::FromFolder(folder));
    }
    int w = 0, h = 0;
    const std::vector<uint32_t> atRest = s.Screen(&w, &h);
    EXPECT_EQ(FirstDifference(atRest, w, h, shot(), Scale()), "") << "at rest";
    s.Move(c.hover);
    reference.Move(referenceHover);
    if (c.pressed) {
        s.Press(c.hover);
        reference.host.PressButton();
    }
    const std::vector<uint32_t> screen = s.Screen(&w, &h);
    EXPECT_EQ(FirstDifference(screen, w, h, shot(), Scale()), "");
    if (c.pressed) {
        s.Release();
        reference.host.ReleaseButton();
        EXPECT_EQ(s.At(), reference.bar.Value()) << "the held part stepped the same way";
    }
}

INSTANTIATE_TEST_SUITE_P(Gtk, Pixels, ::testing::ValuesIn(PixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- GTK's habits

// On the monotonic clock: a resting pointer arms no timeout; a held arrow
// arms one for its repeat, and the release takes it away.
TEST(GtkHabits, NoTimeoutAtRest) {
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(500));
    seam::SetClock(s.bar, nullptr);
    s.Move({8, 120});
    RunUntil([&] { return !seam::TimeoutArmed(s.bar); });
    EXPECT_FALSE(seam::TimeoutArmed(s.bar));
    // Nor does it ask the frame clock for frames: once the hover look is
    // drawn, the loop turns with nothing painted.
    auto turns = [](int n) {
        for (int i = 0; i < n; ++i)
            if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    };
    turns(60);
    GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(s.bar));
    int painted = 0;
    const gulong handler = g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](int* n) { ++*n; }), &painted);
    turns(120);
    g_signal_handler_disconnect(clock, handler);
    EXPECT_EQ(painted, 0);
    EXPECT_FALSE(seam::TimeoutArmed(s.bar));
    s.Press({8, 242});
    EXPECT_TRUE(seam::TimeoutArmed(s.bar));
    s.Release();
    // The repeat's timer ticks once more to find the arrow up, then stops.
    RunUntil([&] { return !seam::TimeoutArmed(s.bar); });
    EXPECT_FALSE(seam::TimeoutArmed(s.bar));
    EXPECT_FALSE(seam::NextDeadline(s.bar));
}

struct EndCase {
    const char* name;
    void (*end)(GtkWidget*);
    void (*back)(GtkWidget*);
};

class PressEnds : public ::testing::TestWithParam<EndCase> {};

const EndCase EndCases[] = {
    {"WhenMadeInsensitive", [](GtkWidget* w) { gtk_widget_set_sensitive(w, FALSE); },
     [](GtkWidget* w) { gtk_widget_set_sensitive(w, TRUE); }},
    {"WhenHidden", [](GtkWidget* w) { gtk_widget_set_visible(w, FALSE); },
     [](GtkWidget* w) { gtk_widget_set_visible(w, TRUE); }},
};

// A held arrow repeats until GTK takes the widget away. That ends the press
// as a release would (the control steps once more on any release), and
// then nothing repeats and the arrow is drawn up again; the button's own
// release, later, does nothing more.
TEST_P(PressEnds, RepeatStopsAndTheArrowIsUp) {
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(500));
    s.Press({8, 242});
    s.Hold(350);
    const double held = s.At();
    ASSERT_GT(held, 500) << "the arrow repeats while held";
    GetParam().end(GTK_WIDGET(s.bar));
    Settle();
    EXPECT_EQ(s.At(), held + StepIncrement);
    EXPECT_TRUE(s.RunClockDry());
    s.Hold(1000);
    EXPECT_EQ(s.At(), held + StepIncrement);
    s.Release();
    GetParam().back(GTK_WIDGET(s.bar));
    Settle();
    EXPECT_EQ(s.At(), held + StepIncrement);
    Reference reference(GTK_ORIENTATION_VERTICAL, 17, 251, held + StepIncrement);
    EXPECT_EQ(ControlDifference(s.bar, reference.Shot()), "");
}

INSTANTIATE_TEST_SUITE_P(Gtk, PressEnds, ::testing::ValuesIn(EndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// GTK gives an insensitive widget no events: the arrow, the wheel and the
// thumb do nothing; made sensitive again the same click steps, so the
// clicks did reach the bar's place.
TEST(GtkHabits, InsensitiveIgnoresInput) {
    X11_ONLY("GTK's own delivery is what ignores the input, and weston's headless backend has no pointer");
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(500));
    gtk_widget_set_sensitive(GTK_WIDGET(s.bar), FALSE);
    s.Click({8, 242});
    s.Click({8, 120}, 5);  // a wheel notch
    s.Press({8, 130});     // on the thumb, dragged
    s.Move({8, 200});
    s.Release();
    EXPECT_TRUE(s.RunClockDry());
    EXPECT_EQ(s.At(), 500);
    EXPECT_TRUE(s.changes.empty());
    EXPECT_TRUE(s.scrolls.empty());
    gtk_widget_set_sensitive(GTK_WIDGET(s.bar), TRUE);
    s.Click({8, 242});
    EXPECT_EQ(s.At(), 500 + StepIncrement);
}

// Insensitive, the bar is drawn dimmed; sensitive again, exactly as before.
TEST(GtkHabits, InsensitiveLooksDimmed) {
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(500));
    int w = 0, h = 0;
    const std::vector<uint32_t> sensitive = s.Screen(&w, &h);
    gtk_widget_set_sensitive(GTK_WIDGET(s.bar), FALSE);
    const std::vector<uint32_t> insensitive = s.Screen(&w, &h);
    gtk_widget_set_sensitive(GTK_WIDGET(s.bar), TRUE);
    EXPECT_EQ(s.Screen(&w, &h), sensitive);
    // Dimmed: on X11, over the window's light background, every dark pixel
    // is lighter; the rendered frame on Wayland has nothing behind it, so
    // there it is only other.
    ASSERT_EQ(insensitive.size(), sensitive.size());
    EXPECT_NE(insensitive, sensitive);
    if (!OnX11()) return;
    for (size_t i = 0; i < sensitive.size(); ++i) {
        if (Luma(sensitive[i]) < 128) {
            ASSERT_GT(Luma(insensitive[i]), Luma(sensitive[i])) << "pixel " << i;
        }
    }
}

// Another adjustment: the bar follows it alone, and writes it alone.
TEST(GtkAdjustment, ReplacedAdjustmentIsLetGo) {
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(100));
    GtkAdjustment* old = GTK_ADJUSTMENT(g_object_ref(s.adjustment));
    int notified = 0;
    g_signal_connect_swapped(s.bar, "notify::adjustment", G_CALLBACK(+[](int* n) { ++*n; }), &notified);
    GtkAdjustment* next = gtk_adjustment_new(40, 0, 300, 5, 50, 100);
    velmora_scrollbar_set_adjustment(s.bar, next);
    EXPECT_EQ(notified, 1);
    s.adjustment = next;
    EXPECT_EQ(velmora_scrollbar_get_adjustment(s.bar), next);
    Reference at40(GTK_ORIENTATION_VERTICAL, 17, 251, 40, 200);
    EXPECT_EQ(ControlDifference(s.bar, at40.Shot()), "");
    gtk_adjustment_set_value(old, 900);  // the old one moves nothing
    s.Click({8, 242});
    EXPECT_EQ(s.At(), 45);
    EXPECT_EQ(gtk_adjustment_get_value(old), 900);
    g_object_unref(old);
}

TEST(GtkHabits, AccessibleIsAScrollBarWithItsValue) {
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(500));
    GtkAccessible* accessible = GTK_ACCESSIBLE(s.bar);
    EXPECT_EQ(gtk_accessible_get_accessible_role(accessible), GTK_ACCESSIBLE_ROLE_SCROLLBAR);
    s.Click({8, 242});
    auto check = [&](GtkAccessibleProperty property, double expected) {
        char* error = gtk_test_accessible_check_property(accessible, property, expected);
        const std::string text = error ? error : "";
        g_free(error);
        return text;
    };
    EXPECT_EQ(check(GTK_ACCESSIBLE_PROPERTY_VALUE_NOW, 500 + StepIncrement), "");
    EXPECT_EQ(check(GTK_ACCESSIBLE_PROPERTY_VALUE_MAX, 1000), "");
    gtk_adjustment_set_value(s.adjustment, 20);
    EXPECT_EQ(check(GTK_ACCESSIBLE_PROPERTY_VALUE_NOW, 20), "");
}

// ---- the style's colours

double MeanLuma(const std::vector<uint32_t>& pixels) {
    double sum = 0;
    for (uint32_t p : pixels) sum += Luma(p);
    return pixels.empty() ? 0 : sum / static_cast<double>(pixels.size());
}

bool Holds(const std::vector<uint32_t>& pixels, uint32_t rgb) {
    return std::find(pixels.begin(), pixels.end(), rgb) != pixels.end();
}

// The up arrow's face, inside its bevel and clear of its glyph.
uint32_t ArrowFace(const std::vector<uint32_t>& screen, int width) {
    const int n = Scale();
    return screen[static_cast<size_t>(4 * n) * width + 3 * n];
}

uint32_t NamedColor(GtkWidget* widget, const char* name) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GdkRGBA c{};
    EXPECT_TRUE(gtk_style_context_lookup_color(gtk_widget_get_style_context(widget), name, &c)) << name;
    G_GNUC_END_IGNORE_DEPRECATIONS
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255)); };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

// GTK restyles a changed theme or provider on a later frame: the screen
// once the up arrow's face is `rgb`, or after some frames as it then is.
std::vector<uint32_t> ScreenOnceFaceIs(Shown& s, uint32_t rgb, int* width, int* height) {
    std::vector<uint32_t> screen = s.Screen(width, height);
    for (int frame = 0; frame < 60 && ArrowFace(screen, *width) != rgb; ++frame) screen = s.Screen(width, height);
    return screen;
}

// The theme's background is the arrows' face and its foreground their
// glyphs; the classic greys are gone. A provider taken away again gives
// the theme's own colours back.
TEST(StyleColors, ThemeColoursPaintTheBevels) {
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(500));
    int w = 0, h = 0;
    const std::vector<uint32_t> classic = s.Screen(&w, &h);
    seam::FixColors(s.bar, std::nullopt);
    const std::vector<uint32_t> themed = s.Screen(&w, &h);
    EXPECT_NE(themed, classic);
    EXPECT_EQ(ArrowFace(themed, w), NamedColor(GTK_WIDGET(s.bar), "theme_bg_color"));

    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "@define-color theme_bg_color #305070; @define-color theme_fg_color #f0e0a0;",
                                    -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css),
                                               GTK_STYLE_PROVIDER_PRIORITY_USER);
    const std::vector<uint32_t> given = ScreenOnceFaceIs(s, 0x305070, &w, &h);
    gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(css));
    g_object_unref(css);
    EXPECT_EQ(ArrowFace(given, w), 0x305070u);
    EXPECT_TRUE(Holds(given, 0xF0E0A0)) << "the arrow glyphs";
    for (uint32_t grey : {0xC0C0C0u, 0x808080u}) EXPECT_FALSE(Holds(given, grey)) << std::hex << grey;
    EXPECT_EQ(ScreenOnceFaceIs(s, ArrowFace(themed, w), &w, &h), themed);
}

// GTK's own theme's dark variant gives a dark bar, and the light one a
// light bar, switched while the bar is shown.
TEST(StyleColors, DarkThemeGivesADarkBar) {
    GtkSettings* settings = gtk_settings_get_default();
    g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
    Shown s(GTK_ORIENTATION_VERTICAL, 17, 251, NewAdjustment(500));
    seam::FixColors(s.bar, std::nullopt);
    int w = 0, h = 0;
    const std::vector<uint32_t> light = s.Screen(&w, &h);
    g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
    const uint32_t darkBackground = NamedColor(GTK_WIDGET(s.bar), "theme_bg_color");
    const std::vector<uint32_t> dark = ScreenOnceFaceIs(s, darkBackground, &w, &h);
    g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
    EXPECT_GT(MeanLuma(light), 180);
    EXPECT_LT(MeanLuma(dark), 80);
    EXPECT_EQ(ArrowFace(dark, w), darkBackground);
    EXPECT_EQ(ScreenOnceFaceIs(s, ArrowFace(light, w), &w, &h), light);
}

// ---- the looks as properties

struct PropertyCase {
    const char* name;
    std::function<void(GValue*)> written;
};

class Properties : public ::testing::TestWithParam<PropertyCase> {};

GdkTexture* TranslucentTexture() {
    // 3 x 2, straight alpha: what is written reads back.
    static const guint32 words[] = {0x80FF0000, 0xFF00FF00, 0x400000FF, 0xFFFFFFFF, 0x00000000, 0xC0102030};
    GBytes* bytes = g_bytes_new_static(words, sizeof words);
    GdkTexture* t = gdk_memory_texture_new(3, 2, G_BYTE_ORDER == G_LITTLE_ENDIAN ? GDK_MEMORY_B8G8R8A8
                                                                                  : GDK_MEMORY_A8R8G8B8,
                                           bytes, 3 * 4);
    g_bytes_unref(bytes);
    return t;
}

std::vector<guint32> Downloaded(GdkTexture* t) {
    if (!t) return {};
    std::vector<guint32> p(gdk_texture_get_width(t) * gdk_texture_get_height(t));
    gdk_texture_download(t, reinterpret_cast<guchar*>(p.data()), gdk_texture_get_width(t) * 4);
    return p;
}

std::vector<PropertyCase> PropertyCases() {
    std::vector<PropertyCase> cases = {
        {"normal-edge", [](GValue* v) { g_value_init(v, VELMORA_TYPE_EDGE), g_value_set_enum(v, VELMORA_EDGE_BUMP); }},
        {"hover-edge", [](GValue* v) { g_value_init(v, VELMORA_TYPE_EDGE), g_value_set_enum(v, VELMORA_EDGE_ETCHED); }},
        {"pressed-edge",
         [](GValue* v) { g_value_init(v, VELMORA_TYPE_EDGE), g_value_set_enum(v, VELMORA_EDGE_FLAT_SUNKEN); }},
        {"track-color",
         [](GValue* v) {
             const GdkRGBA c{10 / 255.0f, 120 / 255.0f, 230 / 255.0f, 1};
             g_value_init(v, GDK_TYPE_RGBA), g_value_set_boxed(v, &c);
         }},
    };
    for (const char* flag : {"use-picture-up", "use-picture-down", "use-picture-thumb"})
        cases.push_back({flag, [](GValue* v) { g_value_init(v, G_TYPE_BOOLEAN), g_value_set_boolean(v, TRUE); }});
    for (const char* picture : {"track-picture", "up-normal", "up-hover", "up-pressed", "down-normal", "down-hover",
                                "down-pressed", "thumb-normal", "thumb-hover", "thumb-pressed"})
        cases.push_back({picture, [](GValue* v) {
                             g_value_init(v, GDK_TYPE_TEXTURE), g_value_take_object(v, TranslucentTexture());
                         }});
    return cases;
}

// Each look reads back what was written, with one notify; the same value
// again notifies nothing.
TEST_P(Properties, ReadBackWithOneNotify) {
    const PropertyCase& c = GetParam();
    GtkWidget* bar = g_object_ref_sink(velmora_scrollbar_new(GTK_ORIENTATION_VERTICAL, nullptr));
    int notified = 0;
    const std::string signal = std::string("notify::") + c.name;
    g_signal_connect_swapped(bar, signal.c_str(), G_CALLBACK(+[](int* n) { ++*n; }), &notified);
    GValue written = G_VALUE_INIT, read = G_VALUE_INIT;
    c.written(&written);
    g_object_set_property(G_OBJECT(bar), c.name, &written);
    EXPECT_EQ(notified, 1);
    g_value_init(&read, G_VALUE_TYPE(&written));
    g_object_get_property(G_OBJECT(bar), c.name, &read);
    if (G_VALUE_HOLDS(&written, GDK_TYPE_TEXTURE)) {
        EXPECT_EQ(Downloaded(GDK_TEXTURE(g_value_get_object(&read))),
                  Downloaded(GDK_TEXTURE(g_value_get_object(&written))));
    } else if (G_VALUE_HOLDS(&written, GDK_TYPE_RGBA)) {
        EXPECT_TRUE(gdk_rgba_equal(g_value_get_boxed(&read), g_value_get_boxed(&written)));
    } else {
        GValue a = G_VALUE_INIT, b = G_VALUE_INIT;
        g_value_init(&a, G_TYPE_INT), g_value_init(&b, G_TYPE_INT);
        g_value_transform(&read, &a), g_value_transform(&written, &b);
        EXPECT_EQ(g_value_get_int(&a), g_value_get_int(&b));
        g_object_set_property(G_OBJECT(bar), c.name, &written);
        EXPECT_EQ(notified, 1) << "the same value again";
    }
    g_value_unset(&written);
    g_value_unset(&read);
    g_object_unref(bar);
}

INSTANTIATE_TEST_SUITE_P(Gtk, Properties, ::testing::ValuesIn(PropertyCases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
});

TEST(GtkSkin, FolderLoadsOrSaysWhyNot) {
    GtkWidget* bar = g_object_ref_sink(velmora_scrollbar_new(GTK_ORIENTATION_VERTICAL, nullptr));
    VelmoraScrollbar* self = VELMORA_SCROLLBAR(bar);
    GError* error = nullptr;
    const std::string missing = "/nonexistent/velmora-skin";
    EXPECT_FALSE(velmora_scrollbar_load_skin(self, missing.c_str(), &error));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->domain, VELMORA_SCROLLBAR_ERROR);
    EXPECT_EQ(error->code, 76);
    EXPECT_NE(std::string(error->message).find(missing), std::string::npos) << error->message;
    g_clear_error(&error);
    EXPECT_EQ(velmora_scrollbar_get_skin_folder(self), nullptr);

    const std::string folder = VELMORA_SOURCE_DIR "/resources/skins";
    int notified = 0;
    g_signal_connect_swapped(bar, "notify::skin-folder", G_CALLBACK(+[](int* n) { ++*n; }), &notified);
    g_object_set(bar, "skin-folder", folder.c_str(), nullptr);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(std::string(velmora_scrollbar_get_skin_folder(self)), folder);
    gboolean thumbPictures = FALSE;
    g_object_get(bar, "use-picture-thumb", &thumbPictures, nullptr);
    EXPECT_TRUE(thumbPictures);
    EXPECT_TRUE(velmora_scrollbar_load_skin(self, nullptr, nullptr));
    EXPECT_EQ(velmora_scrollbar_get_skin_folder(self), nullptr);
    g_object_get(bar, "use-picture-thumb", &thumbPictures, nullptr);
    EXPECT_FALSE(thumbPictures);
    g_object_unref(bar);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // The accessible tree without a session bus.
    setenv("GTK_A11Y", "test", 1);
    const char* backend = std::getenv("GDK_BACKEND");
    if (backend && std::string(backend) == "wayland") {
        if (!gtk_init_check()) {
            std::fprintf(stderr, "no Wayland display at WAYLAND_DISPLAY\n");
            return 1;
        }
        return RUN_ALL_TESTS();
    }
    static velmora::testing::XvfbServer server;
    if (!server.Running()) {
        std::fprintf(stderr, "no Xvfb: %s\n", server.Failure().c_str());
        return 77;
    }
    setenv("DISPLAY", server.DisplayName().c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    xtest = XOpenDisplay(server.DisplayName().c_str());
    if (!xtest) return 1;
    gtk_init();
    const int result = RUN_ALL_TESTS();
    XCloseDisplay(xtest);
    return result;
}
