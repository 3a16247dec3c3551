// Repaints one control a number of times and nothing else, so that an
// instruction counter sees the repaint alone, free of the timing noise of a
// shared machine:
//   valgrind --tool=callgrind --toggle-collect='velmora::ctlScrollbar::Show()'
//            velmora-repaint-loop 17 251 bevel 1000
// (one command line), then instructions per repaint = total / 1000.
// Skins: bevel, pictures, tiled.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <velmora1/Bar.h>

#include "core/ctlScrollbar.h"
#include "hosts/headless/Desktop.h"
#include "raster/RasterPicture.h"

int main(int argc, char** argv) {
    using namespace velmora;
    if (argc < 3) {
        std::fprintf(stderr, "usage: velmora-repaint-loop WIDTH HEIGHT [bevel|pictures|tiled] [COUNT]\n");
        return 2;
    }
    const int widthPx = std::atoi(argv[1]), heightPx = std::atoi(argv[2]);
    const std::string skin = argc > 3 ? argv[3] : "bevel";
    const int count = argc > 4 ? std::atoi(argv[4]) : 1000;

    headless::Desktop desktop;
    Bar placed(desktop, {.orientation = widthPx > heightPx ? Orientation::Horizontal : Orientation::Vertical,
                         .widthPx = widthPx,
                         .heightPx = heightPx});
    ctlScrollbar& bar = placed.Control();
    if (skin == "pictures") {
        bar.UpButtonNormal(raster::MakeSolidPicture(16, 16, 0x204080));
        bar.DownButtonNormal(raster::MakeSolidPicture(16, 16, 0x204080));
        bar.ThumbButtonNormal(raster::MakeSolidPicture(17, 30, 0x808080));
        bar.UsePictureUp(True);
        bar.UsePictureDown(True);
        bar.UsePictureThumb(True);
    } else if (skin == "tiled") {
        bar.BackgroundPicture(raster::MakeSolidPicture(10, 10, 0xC0D0E0));
    }
    // Show is the notification that does exactly one repaint.
    for (int i = 0; i < count; ++i) bar.Show();
    return 0;
}
