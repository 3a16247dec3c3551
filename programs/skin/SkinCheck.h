#pragma once
// What a skin folder holds and what a bar will make of it: every file, each
// picture's size against the bar's, and whatever the author most likely
// wants to mend (a picture cut off, a thumb the track cannot hold, a look
// that falls back to the normal picture, an orientation without pictures).
#include <string>
#include <vector>

namespace velmora::skintool {

struct CheckOptions {
    int thicknessPx = 17;  // across the bar
    int lengthPx = 120;    // along the bar, both arrows included
};

// One file of the folder and what the bar takes it for.
struct FileLine {
    std::string file;  // relative to the folder
    std::string what;  // "up arrow, normal, 16 x 16", "not read by the bar"
};

// One thing to mend, about a file or a part.
struct Finding {
    std::string subject;  // a file, or a part ("horizontal set")
    std::string what;
};

struct CheckReport {
    std::string skinName;
    std::vector<FileLine> files;
    std::vector<FileLine> notes;  // what the bar does that is as meant
    std::vector<Finding> toMend;
};

// Throws HostError, as Skin::FromFolder does, for a folder that cannot be
// read as a skin.
CheckReport CheckSkin(const std::string& folder, const CheckOptions& options);

// The report as the tool prints it, one line each.
std::string FormatReport(const CheckReport& report);

}  // namespace velmora::skintool
