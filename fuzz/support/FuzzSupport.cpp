/*
 * Gives fuzz targets their input, their control and their comparisons. ByteReader turns raw bytes
 * into numbers, PlacedBar sets up and tears down a scrollbar on its desktop, and ReadAllProperties
 * snapshots the property values so that SameValue can compare two snapshots and Describe can print
 * a differing one. Violation ends the process when a check fails.
 */
#include "support/FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "core/Automation.h"
#include <velmora1/host/HostError.h>
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"

namespace velmora::fuzz {

void Violation(const std::string& what) {
    std::fprintf(stderr, "\n==== invariant broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// The eight bytes are taken as the bit pattern itself, so NaN, infinities and denormals can come
// out.
double ByteReader::F64() {
    const uint64_t bits = U64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Needs lo <= hi. Range(-5, 5) has span 11: bytes 0C 00 read as 12, 12 % 11 is 1, giving -4.
// Exhausted input gives lo.
int32_t ByteReader::Range(int32_t lo, int32_t hi) {
    const uint32_t span = uint32_t(hi - lo) + 1;
    return lo + int32_t(U16() % span);
}

PlacedBar::PlacedBar(int32_t widthPx, int32_t heightPx, host::HostedControl* proxy) {
    // The site comes first because the bar is built from the surfaces and timers it hands out.
    site = std::make_unique<headless::HeadlessSite>(desktop, ctlScrollbar::Design(), widthPx, heightPx);
    bar = std::make_unique<ctlScrollbar>(site->Site());
    site->Attach(proxy ? proxy : bar.get());
    // The pointer starts away from the control.
    desktop.MovePointer(0, 0);
}

PlacedBar::~PlacedBar() {
    // Detach first, so the site holds no pointer to a control being destroyed; the bar then goes
    // before the site whose surfaces and timers it was given.
    site->Attach(nullptr);
    bar.reset();
    site.reset();
}

host::PictureRef SmallPicture(int32_t widthPx, int32_t heightPx, uint32_t rgb, bool bmp) {
    raster::PixelImage image(widthPx, heightPx, rgb & 0xFFFFFF);
    // A second colour in one corner, so that pictures of one size differ.
    if (widthPx > 1 && heightPx > 1) image.At(0, 0) = ~rgb & 0xFFFFFF;
    return raster::LoadPictureBytes(bmp ? raster::EncodeBmp(image) : raster::EncodePng(image));
}

std::vector<PropertyReading> ReadAllProperties(const ctlScrollbar& bar) {
    const auto properties = automation::Properties();
    std::vector<PropertyReading> readings;
    readings.reserve(properties.size());
    for (const automation::Property& p : properties) {
        PropertyReading r{p.name, std::nullopt, 0};
        // A raised HostError is a result too: value stays empty and error keeps its number. Other
        // exceptions pass through.
        try {
            r.value = automation::GetProperty(bar, p.dispId);
        } catch (const host::HostError& e) {
            r.error = e.Number();
        }
        readings.push_back(std::move(r));
    }
    return readings;
}

bool SamePicture(const host::PictureRef& a, const host::PictureRef& b) {
    if (!a || !b) return !a && !b;
    const raster::PixelImage* pa = a->Pixels();
    const raster::PixelImage* pb = b->Pixels();
    if (!pa || !pb) return !pa && !pb;
    return pa->width == pb->width && pa->height == pb->height && pa->pixels == pb->pixels;
}

bool SameValue(const host::Variant& a, const host::Variant& b) {
    // Kinds must match before values count: Integer 5 and Long 5 differ here, though VariantEquals
    // calls them equal.
    if (a.index() != b.index()) return false;
    if (auto pa = std::get_if<double>(&a)) {
        const double db = std::get<double>(b);
        return *pa == db || (std::isnan(*pa) && std::isnan(db));
    }
    if (auto pa = std::get_if<host::PictureRef>(&a)) return SamePicture(*pa, std::get<host::PictureRef>(b));
    return a == b;
}

std::string Describe(const host::Variant& v) {
    std::ostringstream s;
    // 17 significant digits tell any two different doubles apart.
    s.precision(17);
    if (host::IsEmpty(v)) s << "Empty";
    else if (auto p = std::get_if<int16_t>(&v)) s << *p;
    else if (auto p = std::get_if<int32_t>(&v)) s << *p;
    else if (auto p = std::get_if<double>(&v)) s << *p;
    else if (auto p = std::get_if<host::VariantBool>(&v)) s << (p->value ? "True" : "False") << "(" << p->value << ")";
    else if (auto p = std::get_if<std::string>(&v)) s << '"' << *p << '"';
    else if (auto p = std::get_if<host::PictureRef>(&v)) {
        if (!*p) s << "Nothing";
        else if (const raster::PixelImage* px = (*p)->Pixels()) s << "Picture " << px->width << "x" << px->height;
        else s << "Picture without pixels";
    }
    return s.str();
}

}  // namespace velmora::fuzz
