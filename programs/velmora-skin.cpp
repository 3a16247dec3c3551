// velmora-skin: a skin author's tool.
//   velmora-skin check FOLDER [--thickness PX] [--length PX]
//     lists every file of the folder and what the bar takes it for, and
//     what to mend; exit status 0 with nothing to mend, 1 with something,
//     2 for a folder that cannot be read as a skin.
//   velmora-skin sheet FOLDER... OUT.png [--scale N] [--thickness PX] [--length PX]
//     writes one picture of each skin in every look, vertical and
//     horizontal, drawn on the headless host; several folders give one
//     picture of them all, one above the other.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <velmora1/Skin.h>
#include <velmora1/host/HostError.h>

#include "files/AtomicFile.h"
#include "programs/skin/SkinCheck.h"
#include "programs/skin/SkinSheet.h"
#include "raster/ImageCodec.h"

using namespace velmora;

namespace {

constexpr int Usage = 2, CannotRead = 2, NothingToMend = 0, SomethingToMend = 1;
constexpr int MaxScale = 16, MaxLengthPx = 4096;

int UsageError(const std::string& why) {
    std::cerr << "velmora-skin: " << why << "\n"
              << "usage: velmora-skin check FOLDER [--thickness PX] [--length PX]\n"
              << "       velmora-skin sheet FOLDER... OUT.png [--scale N] [--thickness PX] [--length PX]\n";
    return Usage;
}

std::optional<int> WholeNumber(const std::string& text, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) return std::nullopt;
    return int(value);
}

struct Arguments {
    std::vector<std::string> words;
    int thicknessPx = 17, lengthPx = 120, scale = 1;
};

std::optional<Arguments> Parse(int argc, char** argv, std::string& error) {
    Arguments args;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        int* target = arg == "--thickness" ? &args.thicknessPx
                      : arg == "--length"  ? &args.lengthPx
                      : arg == "--scale"   ? &args.scale
                                           : nullptr;
        if (!target) {
            args.words.push_back(arg);
            continue;
        }
        const int high = target == &args.scale ? MaxScale : MaxLengthPx;
        const std::optional<int> value = i + 1 < argc ? WholeNumber(argv[i + 1], 1, high) : std::nullopt;
        if (!value) {
            error = arg + " takes a whole number from 1 to " + std::to_string(high);
            return std::nullopt;
        }
        *target = *value;
        ++i;
    }
    return args;
}

int Check(const Arguments& args) {
    if (args.words.size() != 1) return UsageError("check takes one folder");
    const skintool::CheckReport report =
        skintool::CheckSkin(args.words[0], {.thicknessPx = args.thicknessPx, .lengthPx = args.lengthPx});
    std::cout << skintool::FormatReport(report);
    return report.toMend.empty() ? NothingToMend : SomethingToMend;
}

int Sheet(const Arguments& args) {
    if (args.words.size() < 2) return UsageError("sheet takes a folder and the picture to write");
    std::vector<Skin> skins;
    for (size_t i = 0; i + 1 < args.words.size(); ++i) {
        skins.push_back(Skin::FromFolder(args.words[i]));
        for (const std::string& warning : skins.back().warnings) std::cerr << "velmora-skin: " << warning << "\n";
    }
    const skintool::SheetOptions options{.thicknessPx = args.thicknessPx, .lengthPx = args.lengthPx, .scale = args.scale};
    const std::vector<uint8_t> png = raster::EncodePng(skintool::DrawSheets(skins, options));
    headless::ReplaceFileAtomically(args.words.back(), std::string(png.begin(), png.end()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return UsageError("no command");
    const std::string command = argv[1];
    std::string error;
    const std::optional<Arguments> args = Parse(argc, argv, error);
    if (!args) return UsageError(error);
    try {
        if (command == "check") return Check(*args);
        if (command == "sheet") return Sheet(*args);
    } catch (const host::HostError& e) {
        std::cerr << "velmora-skin: run-time error " << e.Number() << ": " << e.what() << "\n";
        return CannotRead;
    }
    return UsageError("no command called " + command);
}
