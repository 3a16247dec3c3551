/*
 * Turns a GTK widget's theme into the system colour table the bar draws with. ColorsOfStyle starts
 * from the classic table and overwrites the entries for which the style context knows a named
 * colour. The bevel's edges are then derived from the background by Shaded, which goes from RGB to
 * hue, lightness and saturation, scales the last two and goes back.
 */
#include "widgets/gtk/StyleColors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace velmora::gtk {

namespace {

// The bevel's edges, as GTK's own themes shade a background for a light
// and a dark line.
constexpr double LightEdge = 1.3;
constexpr double DarkEdge = 0.7;
constexpr double DarkestEdge = 0.4;

// Rounds to the nearest byte, so 0.5 becomes 128; values outside 0 to 1 are clamped first.
uint32_t RgbOf(const GdkRGBA& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

struct Hls {
    double h, l, s;
};

Hls HlsOf(uint32_t rgb) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    Hls out{0, (max + min) / 2, 0};
    if (max == min) return out;
    const double delta = max - min;
    out.s = out.l <= 0.5 ? delta / (max + min) : delta / (2 - max - min);
    if (r == max) out.h = (g - b) / delta;
    else if (g == max) out.h = 2 + (b - r) / delta;
    else out.h = 4 + (r - g) / delta;
    out.h *= 60;
    if (out.h < 0) out.h += 360;
    return out;
}

// The inverse of HlsOf. For h 210, l 0.4, s 0.5, m2 is 0.6 and m1 is 0.2; red is read at hue 330
// (0.2), green at 210 (0.4) and blue at 90 (0.6), which is 0x336699 again.
uint32_t RgbOf(const Hls& c) {
    auto channel = [](double m1, double m2, double hue) {
        hue = std::fmod(hue + 360, 360);
        if (hue < 60) return m1 + (m2 - m1) * hue / 60;
        if (hue < 180) return m2;
        if (hue < 240) return m1 + (m2 - m1) * (240 - hue) / 60;
        return m1;
    };
    const double m2 = c.l <= 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double m1 = 2 * c.l - m2;
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    if (c.s == 0) return byte(c.l) * 0x010101u;
    return byte(channel(m1, m2, c.h + 120)) << 16 | byte(channel(m1, m2, c.h)) << 8 | byte(channel(m1, m2, c.h - 120));
}

}  // namespace

// Grey 0x808080 times 0.7 becomes 0x5A5A5A; white times 1.3 stays white through the clamp.
uint32_t Shaded(uint32_t rgb, double factor) {
    Hls c = HlsOf(rgb);
    c.l = std::clamp(c.l * factor, 0.0, 1.0);
    c.s = std::clamp(c.s * factor, 0.0, 1.0);
    return RgbOf(c);
}

embedded::EmbeddedHost::SystemColors ColorsOfStyle(GtkWidget* widget) {
    embedded::EmbeddedHost::SystemColors colors = embedded::EmbeddedHost::ClassicSystemColors();
    // GTK 4 reads named colours through the style context alone; it is
    // deprecated from 4.10 on with no replacement for a theme's names.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    auto named = [&](const char* name) -> std::optional<uint32_t> {
        GdkRGBA c;
        if (!gtk_style_context_lookup_color(style, name, &c)) return std::nullopt;
        return RgbOf(c);
    };
    GdkRGBA foreground;
    gtk_style_context_get_color(style, &foreground);
    G_GNUC_END_IGNORE_DEPRECATIONS
    using Index = embedded::EmbeddedHost::SystemColor;
    // An empty optional leaves the classic entry in place.
    auto put = [&](size_t index, std::optional<uint32_t> rgb) {
        if (rgb) colors[index] = *rgb;
    };
    const std::optional<uint32_t> background = named("theme_bg_color");
    // The widget's own foreground stands in for a missing name, so the arrow colour is set in
    // either case.
    const std::optional<uint32_t> text = named("theme_fg_color").value_or(RgbOf(foreground));
    put(Index::ScrollBar, background);
    put(Index::Window, named("theme_base_color"));
    put(Index::WindowText, named("theme_text_color"));
    put(Index::Highlight, named("theme_selected_bg_color"));
    put(Index::HighlightText, named("theme_selected_fg_color"));
    put(Index::ButtonFace, background);
    put(Index::GrayText, named("insensitive_fg_color"));
    put(Index::ButtonText, text);  // the arrow glyphs
    put(Index::Light3D, background);
    // Without a background the three edges stay classic, to match the classic face.
    if (background) {
        colors[Index::ButtonShadow] = Shaded(*background, DarkEdge);
        colors[Index::Highlight3D] = Shaded(*background, LightEdge);  // the default track
        colors[Index::DarkShadow3D] = Shaded(*background, DarkestEdge);
    }
    return colors;
}

}  // namespace velmora::gtk
