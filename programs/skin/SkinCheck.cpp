/*
 * Loads a skin folder and works out how a bar would use it: what each file serves as, and which
 * pictures are missing, cut off or too long. Two tables drive the work: a picture name is a part's
 * stem, a dash and a look's suffix, and the member pointers beside them reach the loaded picture.
 * Checker loads the skin when it is built, and one Run fills the report with the file list, the
 * loader's warnings and then the findings for each set. FormatReport turns the finished report
 * into text and checks nothing itself.
 */
#include "programs/skin/SkinCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <velmora1/Skin.h>
#include <velmora1/host/Picture.h>
#include "core/ctlScrollbar.h"
#include "raster/PixelImage.h"

namespace velmora::skintool {

namespace {

namespace fs = std::filesystem;

struct PartNames {
    const char* stem;  // file-name stem: "up", "hthumb"
    const char* said;  // as a person says it
    // Relative to a set, so the same kind of entry serves the vertical and the horizontal
    // pictures: skin.*set.*looks.
    Skin::Looks Skin::Set::*looks;
    bool thumb;
};

struct SetNames {
    const char* said;
    bool vertical;
    Skin::Set Skin::*set;
    // Both sets must keep this order. PicturesOf pairs the parts of the two sets by index, and
    // CheckTrackRoom takes 0 and 2 as the arrows and 1 as the thumb.
    PartNames parts[3];  // first arrow, thumb, second arrow: along the bar
};

// The vertical set must stay first, because PicturesOf reads Sets[0] for the file names behind
// turned pictures.
const SetNames Sets[] = {
    {"vertical",
     true,
     &Skin::vertical,
     {{"up", "up arrow", &Skin::Set::firstArrow, false},
      {"thumb", "vertical thumb", &Skin::Set::thumb, true},
      {"down", "down arrow", &Skin::Set::secondArrow, false}}},
    {"horizontal",
     false,
     &Skin::horizontal,
     {{"left", "left arrow", &Skin::Set::firstArrow, false},
      {"hthumb", "horizontal thumb", &Skin::Set::thumb, true},
      {"right", "right arrow", &Skin::Set::secondArrow, false}}},
};

struct LookNames {
    const char* suffix;
    const char* said;
    Skin::PictureRef Skin::Looks::*picture;
};

// Normal must stay at index 0: the checks treat it as the picture the other two fall back to. The
// suffix of the pressed look is "down", so "down-down" is the down arrow, pressed.
const LookNames Looks[] = {
    {"normal", "normal", &Skin::Looks::normal},
    {"hover", "hovered", &Skin::Looks::hover},
    {"down", "pressed", &Skin::Looks::pressed},
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// No size means no usable picture: a null reference and a picture without pixels count alike.
std::optional<Size> SizeOf(const Skin::PictureRef& picture) {
    if (!picture || !picture->Pixels()) return std::nullopt;
    return Size{picture->Pixels()->width, picture->Pixels()->height};
}

std::string Said(Size size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

// The sizes of a part's own pictures, by look; a look taken from the normal
// picture has none of its own.
struct PartPictures {
    // Same index as the Looks table. A file can be named here while its size is empty, when its
    // picture has no pixels.
    std::optional<Size> looks[3];
    std::string files[3];  // empty where the look has no file of its own
};

class Checker {
public:
    // Loading happens in the initialiser list, so a folder that cannot be read as a skin throws
    // before there is a checker to run.
    Checker(const std::string& folder, const CheckOptions& options)
        : folder_(folder), options_(options), skin_(Skin::FromFolder(folder)) {
        report_.skinName = skin_.name;
    }

    // Good for one call per object, since the report is moved out at the end. Loader warnings go
    // in ahead of the set checks and so head the list of things to mend.
    CheckReport Run() {
        ListFiles();
        for (const std::string& warning : skin_.warnings) report_.toMend.push_back({Subject(warning), Reason(warning)});
        for (const SetNames& set : Sets) CheckSet(set);
        if (!skin_.files.count("track-tile"))
            report_.notes.push_back({"track", "no track-tile: the track is its colour with a shadow line each side"});
        return std::move(report_);
    }

private:
    // A loader warning is "PATH: why"; the path is given relative to the
    // folder, as every other line is.
    std::string Subject(const std::string& warning) const {
        // Subject and Reason split at the same first ": ", so "skins/a/up.png: too large" in
        // folder "skins/a" becomes "up.png" and "too large". Without that mark the folder is the
        // subject and the whole warning the reason.
        const size_t colon = warning.find(": ");
        if (colon == std::string::npos) return folder_;
        return Relative(warning.substr(0, colon));
    }
    static std::string Reason(const std::string& warning) {
        const size_t colon = warning.find(": ");
        return colon == std::string::npos ? warning : warning.substr(colon + 2);
    }
    std::string Relative(const std::string& path) const {
        // Compares the paths as text, without touching the disk. The result is empty when one path
        // is absolute and the other is not, and "." when both are the same; the path is then kept
        // as given.
        const fs::path relative = fs::path(path).lexically_relative(folder_);
        return relative.empty() || relative == "." ? path : relative.string();
    }

    // What a picture name is, said: "up arrow, hovered".
    static std::string SaidName(const std::string& name) {
        // The track tile has no looks and stands outside the tables. Other names are rebuilt from
        // the tables and compared, so "hthumb-down" gives "horizontal thumb, pressed"; a name that
        // matches nothing is returned unchanged.
        if (name == "track-tile") return "track tile";
        for (const SetNames& set : Sets)
            for (const PartNames& part : set.parts)
                for (const LookNames& look : Looks)
                    if (name == std::string(part.stem) + "-" + look.suffix)
                        return std::string(part.said) + ", " + look.said;
        return name;
    }

    void ListFiles() {
        // Turned round from name -> file, because one file may serve several pictures. It then
        // gets a single line with all its uses, joined by semicolons.
        std::map<std::string, std::vector<std::string>> namesOf;  // file -> picture names
        for (const auto& [name, file] : skin_.files) namesOf[file].push_back(SaidName(name));
        std::vector<std::string> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            std::string name = entry.path().filename().string();
            // A file name cannot contain a slash, so the added one marks folders for the loop
            // below and shows in the report as well.
            if (entry.is_directory()) name += "/";
            entries.push_back(name);
        }
        // Directory iteration has no set order; sorting makes the report the same from run to run.
        std::sort(entries.begin(), entries.end());
        for (const std::string& file : entries) {
            if (file.back() == '/') {
                report_.files.push_back({file, "a folder: not part of this skin"});
            } else if (file == "skin.json") {
                report_.files.push_back({file, "the manifest"});
            } else if (const auto it = namesOf.find(file); it != namesOf.end()) {
                std::string what;
                for (const std::string& said : it->second) what += (what.empty() ? "" : "; ") + said;
                report_.files.push_back({file, what + ", " + SizeText(file)});
            } else {
                // Reached by files that no picture name leads to. The extension affects just the
                // wording; the file is not opened.
                const std::string extension = fs::path(file).extension().string();
                const bool image = extension == ".png" || extension == ".bmp" || extension == ".PNG" ||
                                   extension == ".BMP";
                report_.files.push_back({file, image ? "an image no picture takes (see below)" : "not read by the bar"});
            }
        }
        // Files the manifest names in a subfolder are not in the listing.
        for (const auto& [file, names] : namesOf)
            if (std::find(entries.begin(), entries.end(), file) == entries.end()) {
                std::string what;
                for (const std::string& said : names) what += (what.empty() ? "" : "; ") + said;
                report_.files.push_back({file, what + ", " + SizeText(file)});
            }
    }

    // Takes the size from the loaded skin instead of reading the file again. The first picture
    // that uses the file and has pixels decides. The vertical set is searched first, and turned
    // pictures are listed under their vertical names, so the size is that of the picture before
    // turning.
    std::string SizeText(const std::string& file) const {
        for (const SetNames& set : Sets)
            for (const PartNames& part : set.parts)
                for (const LookNames& look : Looks) {
                    const std::string name = std::string(part.stem) + "-" + look.suffix;
                    const auto it = skin_.files.find(name);
                    if (it != skin_.files.end() && it->second == file) {
                        if (const auto size = SizeOf((skin_.*set.set).*part.looks.*look.picture)) return Said(*size);
                    }
                }
        if (const auto it = skin_.files.find("track-tile"); it != skin_.files.end() && it->second == file)
            if (const auto size = SizeOf(skin_.vertical.trackTile)) return Said(*size);
        return "";
    }

    // The part's pictures as the bar gets them: a look that is the normal
    // picture only because its own file is missing counts as missing. A
    // turned horizontal look has the file of its vertical one.
    PartPictures PicturesOf(const SetNames& set, const PartNames& part) const {
        const bool turned = !set.vertical && skin_.horizontalRotated;
        // The pointer difference is the part's index, which gives left -> up, hthumb -> thumb and
        // right -> down. It holds only while the part refers to an element of set.parts, so a copy
        // must not be passed.
        const PartNames& source = turned ? Sets[0].parts[&part - set.parts] : part;
        // Pictures come from the set being checked even when it is turned; the vertical source
        // lends just its file names. Sizes are therefore those along and across the horizontal
        // bar.
        const Skin::Looks& looks = (skin_.*set.set).*part.looks;
        PartPictures pictures;
        for (int i = 0; i < 3; ++i) {
            const auto file = skin_.files.find(std::string(source.stem) + "-" + Looks[i].suffix);
            // Skipping here is what tells a missing look from a real one, since the loaded look
            // may hold the normal picture in its place.
            if (file == skin_.files.end()) continue;
            pictures.files[i] = turned ? file->second + " (turned)" : file->second;
            pictures.looks[i] = SizeOf(looks.*Looks[i].picture);
        }
        return pictures;
    }

    void Mend(const std::string& subject, const std::string& what) { report_.toMend.push_back({subject, what}); }

    void CheckSet(const SetNames& set) {
        PartPictures parts[3];
        // "any" is met by a single picture in whatever look, "all" needs the normal picture of all
        // three parts.
        bool any = false, all = true;
        for (int p = 0; p < 3; ++p) {
            parts[p] = PicturesOf(set, set.parts[p]);
            const bool has = parts[p].looks[0] || parts[p].looks[1] || parts[p].looks[2];
            any = any || has;
            all = all && parts[p].looks[0];
        }
        const std::string setName = std::string(set.said) + " set";
        // A set without pictures gets one finding for the whole and stops, or each of its three
        // parts would be reported too.
        if (!any) {
            Mend(setName, std::string("no ") + set.said + " picture: a " + set.said +
                              " bar is drawn with bevels" +
                              (set.vertical ? "" : " (the vertical set is turned only when rotateToHorizontal is not false)"));
            return;
        }
        if (!set.vertical && skin_.horizontalRotated)
            report_.notes.push_back({setName, "no horizontal picture: the vertical ones are turned a quarter "
                                              "counter-clockwise, the up arrow pointing left"});
        for (int p = 0; p < 3; ++p) CheckPart(set, set.parts[p], parts[p]);
        // CheckTrackRoom reads the three normal sizes without testing them, so it must not run
        // when one is absent.
        if (all) CheckTrackRoom(set, parts);
    }

    void CheckPart(const SetNames& set, const PartNames& part, const PartPictures& pictures) {
        const std::string normalName = std::string(part.stem) + "-normal";
        // Without a normal picture the part is a bevel, whatever else it has. One finding says so,
        // and the size checks are left out because those pictures are not shown.
        if (!pictures.looks[0]) {
            if (pictures.looks[1] || pictures.looks[2])
                Mend(part.said, "hover or pressed pictures without " + normalName +
                                    ": the part is drawn as a bevel and they are unused");
            else
                Mend(part.said, std::string("no picture: drawn as a bevel while the other ") + set.said +
                                    " parts have pictures");
            return;
        }
        for (int i = 1; i < 3; ++i)
            if (!pictures.looks[i])
                Mend(part.said, std::string("no ") + part.stem + "-" + Looks[i].suffix + " picture: the " +
                                    Looks[i].said + " look is the normal picture");
        for (int i = 0; i < 3; ++i) {
            if (!pictures.looks[i]) continue;
            const Size size = *pictures.looks[i];
            const std::string subject = pictures.files[i].empty() ? part.said : pictures.files[i];
            // Across is the width of a vertical bar's picture and the height of a horizontal
            // one's. On a bar 17 px thick, a picture 20 px across is reported with 3 px cut off;
            // exactly 17 fits.
            const int across = set.vertical ? size.width : size.height;
            if (across > options_.thicknessPx)
                Mend(subject, std::to_string(across) + " px across the bar, " + (set.vertical ? "wider" : "taller") +
                                  " than a bar " + std::to_string(options_.thicknessPx) + " px thick: " +
                                  std::to_string(across - options_.thicknessPx) + " px are cut off");
            // Both dimensions must match the normal picture. Normal 16 x 16 with hover 16 x 18 is
            // reported even when both fit the bar's thickness.
            if (i > 0 && pictures.looks[0] && !(size == *pictures.looks[0]))
                Mend(subject, Said(size) + ", the normal picture " + Said(*pictures.looks[0]) + ": the " +
                                  part.said + " changes size when " + Looks[i].said + " and the track moves");
        }
    }

    // Both arrows, the thumb and the free track the bar keeps must fit the
    // bar's length, or the bar lengthens itself.
    void CheckTrackRoom(const SetNames& set, const PartPictures parts[3]) {
        // Needs the normal size of all three parts. The other looks are not measured here.
        auto along = [&](int p) { return set.vertical ? parts[p].looks[0]->height : parts[p].looks[0]->width; };
        const int arrows = along(0) + along(2), thumb = along(1);
        const int track = options_.lengthPx - arrows;
        const int needed = arrows + thumb + int(MinimumFreeTrackPx);
        // An exact fit passes. With 16 px arrows on a 120 px bar the track is 88 px, so an 80 px
        // thumb fits as long as the free track to keep is at most 8 px.
        if (needed <= options_.lengthPx) return;
        const std::string subject = parts[1].files[0].empty() ? set.parts[1].said : parts[1].files[0];
        Mend(subject, "the thumb is " + std::to_string(thumb) + " px long and the track of a bar " +
                          std::to_string(options_.lengthPx) + " px long is " + std::to_string(track) +
                          " px: with " + std::to_string(int(MinimumFreeTrackPx)) +
                          " px it keeps free, the bar lengthens itself to " + std::to_string(needed) + " px");
    }

    std::string folder_;
    CheckOptions options_;
    Skin skin_;
    CheckReport report_;
};

}  // namespace

CheckReport CheckSkin(const std::string& folder, const CheckOptions& options) { return Checker(folder, options).Run(); }

std::string FormatReport(const CheckReport& report) {
    std::ostringstream out;
    out << "skin \"" << report.skinName << "\"\n";
    size_t width = 0;
    // The longest name sets the column, so the subtraction below cannot wrap under zero. If that
    // is "up-normal.png" with 13 characters, a name of 6 is followed by 9 spaces.
    for (const FileLine& line : report.files) width = std::max(width, line.file.size());
    for (const FileLine& line : report.files)
        out << "  " << line.file << std::string(width - line.file.size() + 2, ' ') << line.what << "\n";
    for (const FileLine& note : report.notes) out << "note: " << note.file << ": " << note.what << "\n";
    for (const Finding& finding : report.toMend) out << "mend: " << finding.subject << ": " << finding.what << "\n";
    // The closing line depends on findings alone; notes do not count as things to mend.
    if (report.toMend.empty()) out << "nothing to mend\n";
    else out << report.toMend.size() << (report.toMend.size() == 1 ? " thing" : " things") << " to mend\n";
    return out.str();
}

}  // namespace velmora::skintool
