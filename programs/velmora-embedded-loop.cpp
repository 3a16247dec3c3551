// A bar in an application's own frame loop, through the embedded host: the
// loop reports input and time, sleeps until the next frame or the bar's next
// deadline, and copies what changed into its frame. Here the input is a
// script (a press held on the down arrow) and the frame is written out as
// bar.ppm; a game engine would take its own events and upload the rectangle.
#include <velmora1/Bar.h>
#include <velmora1/embedded/EmbeddedHost.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

int main() {
    using Clock = std::chrono::steady_clock;
    auto ms = [] { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count(); };
    velmora::embedded::EmbeddedHost host(ms());
    velmora::Bar bar(host, {.widthPx = 17, .heightPx = 251});
    bar.onChange = [](double value) { std::printf("Change: %g\n", value); };
    const long start = ms();
    host.PointerMoved(8, 242);  // the down arrow
    host.ButtonPressed(velmora::embedded::Button::Left);
    for (long now = start; now - start < 450; now = ms()) {
        host.FireDue(now);
        if (velmora::embedded::Rect r = host.TakeChanged(); !r.Empty())  // upload r of host.Image()
            std::printf("%4ld ms: %dx%d at %d,%d changed\n", now - start, r.width, r.height, r.x, r.y);
        long wake = now + 16;  // the next frame, or the bar's deadline if sooner
        if (auto due = host.NextDeadline()) wake = std::min<long>(wake, *due);
        std::this_thread::sleep_until(Clock::time_point(std::chrono::milliseconds(wake)));
    }
    host.ButtonReleased(velmora::embedded::Button::Left);
    const velmora::embedded::ImageView image = host.Image();
    FILE* out = std::fopen("bar.ppm", "wb");
    std::fprintf(out, "P6 %d %d 255\n", image.width, image.height);
    for (int i = 0; i < image.width * image.height; ++i)
        for (int shift : {16, 8, 0}) std::fputc((image.pixels[i] >> shift) & 0xFF, out);
    std::fclose(out);
    std::printf("Value %g; the bar is in bar.ppm\n", bar.Value());
}
