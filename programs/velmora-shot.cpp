// velmora-shot [FOLDER]: places a scrollbar on the headless host as an
// application does and writes a picture of its surfaces, a vertical and a
// horizontal bar side by side, enlarged so that a person can see the pixels.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <velmora1/Bar.h>

#include <velmora1/host/HostError.h>
#include "files/AtomicFile.h"
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "raster/ImageCodec.h"
#include "raster/Raster.h"

using namespace velmora;

namespace {

raster::PixelImage Place(int w, int h, Orientation orientation) {
    headless::Desktop desktop;
    Bar bar(desktop, {.orientation = orientation, .widthPx = w, .heightPx = h, .value = 30});
    return dynamic_cast<headless::HeadlessSite&>(bar.Place()).Screenshot();
}

raster::PixelImage Enlarge(const raster::PixelImage& image, int factor) {
    raster::PixelImage big(image.width * factor, image.height * factor);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) big.At(x, y) = image.At(x / factor, y / factor);
    return big;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "demo";
    std::filesystem::create_directories(folder);
    const raster::PixelImage vertical = Place(17, 121, Orientation::Vertical);
    const raster::PixelImage horizontal = Place(121, 17, Orientation::Horizontal);
    raster::PixelImage sheet(vertical.width + horizontal.width + 30, vertical.height + 20, raster::Rgb(255, 255, 255));
    const host::RECT all{0, 0, sheet.width, sheet.height};
    raster::CopyOpaque(sheet, vertical, 10, 10, all);
    raster::CopyOpaque(sheet, horizontal, vertical.width + 20, 10, all);
    const std::filesystem::path out = folder / "scrollbars.png";
    const std::vector<uint8_t> png = raster::EncodePng(Enlarge(sheet, 4));
    try {
        // Written as a form is saved: only a regular file is replaced, and
        // never left half written.
        headless::ReplaceFileAtomically(out.string(), std::string(png.begin(), png.end()));
    } catch (const host::HostError& e) {
        std::cerr << "velmora-shot: " << e.what() << "\n";
        return 1;
    }
    std::cout << std::filesystem::absolute(out).string() << "\n";
    return 0;
}
