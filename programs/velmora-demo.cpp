// velmora-demo [--skins FOLDER|NAME] [--seconds N] [--record FILE]: two
// scrollbars in a real X window, a vertical one drawn with bevels and a
// horizontal one with a skin (the demo skin of resources/skins, another
// folder, or a gallery skin by name: --skins pebble), each with its Value
// and the number of Scroll and Change events it has raised, updated as the
// events come. With --record, the session is written to FILE as a script
// that velmora-script replays headless, or to a pipe that something reads
// (--record /dev/stdout); a recording that cannot be written stops the demo
// with a message and exit status 1, and so does another client destroying
// the window.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include <velmora1/Bar.h>
#include <velmora1/Skin.h>

#include "programs/skin/ShippedSkins.h"
#include "record/X11SessionRecorder.h"
#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include <velmora1/x11/X11Form.h>
#include <velmora1/x11/X11Host.h>
#include <velmora1/x11/X11Places.h>
#include "hosts/x11/X11Site.h"

#include <X11/Xlib.h>

using namespace velmora;

namespace {

constexpr int FormWidth = 380, FormHeight = 230;
constexpr int VerticalX = 20, VerticalY = 20, VerticalLength = 190;
constexpr int HorizontalX = 60, HorizontalY = 20, HorizontalLength = 300;
constexpr int LabelX = 60, FirstLabelY = 80, LabelLineHeight = 18;

// The skin given, by folder or by a shipped skin's name; the demo skin
// where none is.
std::filesystem::path FindSkins(const std::string& given) {
    const std::filesystem::path shipped = skins::ShippedSkinsFolder(VELMORA_SOURCE_DIR);
    return given.empty() ? shipped : skins::SkinNamed(given, shipped);
}

std::string ShippedSkinNames() {
    const std::filesystem::path shipped = skins::ShippedSkinsFolder(VELMORA_SOURCE_DIR);
    std::string names;
    for (const std::filesystem::path& skin : skins::ShippedSkins(shipped))
        if (skin != shipped) names += " " + skin.filename().string();
    return names;
}

// One scrollbar on the form at (x, y), placed as an application places one.
struct DemoBar {
    DemoBar(x11::X11Host& host, x11::XWindowId form, int x, int y, const BarOptions& options)
        : places(host, form, x, y),
          placed(places, options),
          site(dynamic_cast<x11::X11Site&>(placed.Place())),
          bar(placed.Control()) {}
    std::string StatusLine(const char* name) const {
        return std::string(name) + ": Value " + std::to_string(int(bar.Value())) + "   Scroll " +
               std::to_string(site.EventCount(host::ControlEvent::Scroll)) + "   Change " +
               std::to_string(site.EventCount(host::ControlEvent::Change));
    }
    x11::X11Places places;
    Bar placed;
    x11::X11Site& site;
    ctlScrollbar& bar;
};

// The status lines on the form, drawn with the server's default font and
// redrawn after any handler that changed them. Events come before the
// control's repaint derives the new Value, so the lines are drawn after the
// handler, not inside the event.
class StatusLines final : public x11::Presenter {
public:
    StatusLines(x11::X11Host& host, x11::X11Form& form, DemoBar& vertical, DemoBar& horizontal)
        : host_(host), form_(form), vertical_(vertical), horizontal_(horizontal) {
        host_.AddPresenter(*this);
        form_.onExpose = [this] { Draw(true); };
    }
    ~StatusLines() override { host_.RemovePresenter(*this); }
    void Present() override { Draw(false); }

private:
    void Draw(bool always) {
        const std::string lines[] = {vertical_.StatusLine("Vertical (bevels)"), horizontal_.StatusLine("Horizontal (skins)"),
                                     "Hover, click, hold and drag the bars."};
        Display* d = host_.Display();
        GC gc = DefaultGC(d, DefaultScreen(d));
        XSetForeground(d, gc, BlackPixel(d, DefaultScreen(d)));
        // Only the lines that changed: a drag changes one line per move.
        for (int i = 0; i < 3; ++i) {
            if (!always && lines[i] == shown_[i]) continue;
            const int y = FirstLabelY + i * LabelLineHeight;
            XClearArea(d, form_.Window(), LabelX, y - LabelLineHeight + 4, FormWidth - LabelX, LabelLineHeight, 0);
            XDrawString(d, form_.Window(), gc, LabelX, y, lines[i].c_str(), int(lines[i].size()));
            shown_[i] = lines[i];
        }
    }

    x11::X11Host& host_;
    x11::X11Form& form_;
    DemoBar& vertical_;
    DemoBar& horizontal_;
    std::string shown_[3];
};

}  // namespace

int main(int argc, char** argv) {
    std::string skinsArg, recordPath;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--skins" && i + 1 < argc) skinsArg = argv[++i];
        else if (arg == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (arg == "--record" && i + 1 < argc) recordPath = argv[++i];
        else {
            std::cerr << "usage: velmora-demo [--skins FOLDER|NAME] [--seconds N] [--record FILE]\n"
                      << "  shipped skins by NAME:" << ShippedSkinNames() << "\n";
            return 2;
        }
    }
    // A reader of the recording that goes away is a failed write, said as
    // such, rather than a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        x11::X11Host host;
        x11::X11Form form(host, 100, 100, FormWidth, FormHeight, "Velmora1 scrollbars");

        DemoBar vertical(host, form.Window(), VerticalX, VerticalY, {.widthPx = 17, .heightPx = VerticalLength});
        vertical.placed.SetEdge(BarLook::Hover, Edge::Etched);

        const Skin skin = Skin::FromFolder(FindSkins(skinsArg).string());
        for (const std::string& warning : skin.warnings) std::cerr << "velmora-demo: skin: " << warning << "\n";
        DemoBar horizontal(host, form.Window(), HorizontalX, HorizontalY,
                           {.orientation = Orientation::Horizontal,
                            .widthPx = HorizontalLength,
                            .heightPx = 17,
                            .maximum = 200,
                            .value = 50,
                            .smallChange = 2,
                            .largeChange = 20,
                            .skin = &skin});

        StatusLines status(host, form, vertical, horizontal);
        // From here on the bars are as a replay's script starts them.
        std::optional<record::X11SessionRecorder> recorder;
        if (!recordPath.empty())
            recorder.emplace(host, form.Window(),
                             std::vector<record::X11SessionRecorder::RecordedBar>{{&vertical.site, &vertical.bar},
                                                                                  {&horizontal.site, &horizontal.bar}},
                             recordPath);
        form.Show();
        // Both end the loop; a span of seconds is cut short by either.
        auto stopped = [&] { return form.Destroyed() || (recorder && recorder->Failure()); };
        if (seconds > 0) {
            host.RunUntil(stopped, std::chrono::milliseconds(int64_t(seconds * 1000)));
        } else {
            host.Run();
        }
        if (form.Destroyed()) {
            std::cerr << "velmora-demo: the window was destroyed by another client\n";
            return 1;
        }
        if (recorder) {
            if (recorder->Failure()) {
                std::cerr << "velmora-demo: " << *recorder->Failure() << "\n";
                return 1;
            }
            recorder->Finish();
        }
    } catch (const host::HostError& e) {
        std::cerr << "velmora-demo: run-time error " << e.Number() << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "velmora-demo: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
