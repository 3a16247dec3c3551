// Skin folders as a careless or hostile user leaves them: links that loop,
// a file given for the folder, files that are not images, misspelt names,
// and pictures that would decode to more than a skin may hold. Each failure
// is a host error that names the path; each mistake that still loads is a
// warning that names the file.
#include <velmora1/Skin.h>

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "forms/FormFile.h"
#include "raster/ImageCodec.h"
#include "support/HostErrors.h"
#include "support/ScratchFolder.h"

namespace velmora::testing {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Every picture a folder may hold, by the name of its file without ".png".
const std::vector<std::string>& PictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const char* part : {"up", "down", "thumb", "left", "right", "hthumb"})
            for (const char* look : {"normal", "hover", "down"}) all.push_back(std::string(part) + "-" + look);
        all.push_back("track-tile");
        return all;
    }();
    return names;
}

Bytes Png(int widthPx, int heightPx) { return raster::EncodePng(raster::PixelImage(widthPx, heightPx, 0xFF336699u)); }

// A small PNG whose header claims the given size (checksum made right):
// it can be charged by its size but never decoded.
Bytes PngClaiming(uint32_t widthPx, uint32_t heightPx) {
    Bytes png = Png(2, 2);
    auto putBig = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    putBig(16, widthPx);
    putBig(20, heightPx);
    putBig(29, uint32_t(crc32(0, png.data() + 12, 17)));
    return png;
}

void Write(const ScratchFolder& folder, const std::string& name, const Bytes& bytes) {
    raster::WriteFileBytes(folder.File(name), bytes);
}

std::string AllWarnings(const Skin& skin) {
    std::string all;
    for (const std::string& w : skin.warnings) all += w + "\n";
    return all;
}

}  // namespace

TEST(SkinFolderFaults, ALinkThatLoopsIsAHostErrorNamingItsPath) {
    struct Case {
        const char* what;
        const char* link;  // in the scratch folder, pointing at itself
        bool asFolder;     // the link is given as the skin folder
    };
    const Case cases[] = {
        {"a picture", "up-normal.png", false},
        {"the manifest", "skin.json", false},
        {"the folder", "skin", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        fs::create_symlink(c.link, folder.Path() / c.link);
        const std::string given = c.asFolder ? folder.File(c.link) : folder.Path().string();
        const host::HostError e = HostErrorOf([&] { Skin::FromFolder(given); });
        EXPECT_EQ(e.Number(), host::ErrorNumber::PathFileAccess);
        EXPECT_TRUE(Mentions(e, folder.File(c.link))) << e.what();
    }
}

TEST(SkinFolderFaults, AFileThatIsNotAFolderOrNotAnImageIsNamed) {
    ScratchFolder folder;
    Write(folder, "notes.txt", Bytes{'h', 'i'});
    const host::HostError notFolder = HostErrorOf([&] { Skin::FromFolder(folder.File("notes.txt")); });
    EXPECT_EQ(notFolder.Number(), host::ErrorNumber::PathFileAccess);
    EXPECT_TRUE(Mentions(notFolder, "not a folder")) << notFolder.what();
    EXPECT_TRUE(Mentions(notFolder, folder.File("notes.txt"))) << notFolder.what();

    Write(folder, "thumb-normal.png", Png(17, 30));
    Write(folder, "up-hover.png", Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    const host::HostError notImage = HostErrorOf([&] { Skin::FromFolder(folder.Path().string()); });
    EXPECT_EQ(notImage.Number(), host::ErrorNumber::InvalidPicture);
    EXPECT_TRUE(Mentions(notImage, folder.File("up-hover.png"))) << notImage.what();
}

TEST(SkinFolderFaults, ImageFilesNoPictureTakesAndAnEmptyFolderAreWarnedOf) {
    struct Case {
        const char* what;
        std::vector<std::string> files;   // each a small PNG, or text for a non-image name
        std::vector<std::string> warned;  // texts the warnings must hold; empty: no warning
    };
    const Case cases[] = {
        {"the pressed look misnamed", {"up-normal.png", "up-pressed.png"}, {"up-pressed.png", "up-down.png"}},
        {"a capital letter", {"Thumb-Normal.png"}, {"Thumb-Normal.png", "lower case", "no picture"}},
        {"an upper-case extension", {"up-normal.PNG"}, {"up-normal.PNG", "lower case"}},
        {"an unknown part", {"up-normal.png", "slider.bmp"}, {"slider.bmp"}},
        {"an empty folder", {}, {"no picture"}},
        {"a png and a bmp of one picture", {"up-normal.png", "up-normal.bmp"}, {"up-normal.bmp", "another file"}},
        {"the author's own notes beside the pictures", {"up-normal.png", "make-skins.py", "README"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        for (const std::string& f : c.files) {
            const bool image = f.find('.') != std::string::npos && f.find(".py") == std::string::npos;
            Write(folder, f, image ? Png(16, 16) : Bytes{'#'});
        }
        const Skin skin = Skin::FromFolder(folder.Path().string());
        const std::string all = AllWarnings(skin);
        if (c.warned.empty()) {
            EXPECT_EQ(all, "");
        }
        for (const std::string& text : c.warned) EXPECT_NE(all.find(text), std::string::npos) << all;
    }
}

TEST(SkinFolderFaults, TheDemoSkinLoadsWithoutWarnings) {
    const Skin skin = Skin::FromFolder(std::string(VELMORA_SOURCE_DIR) + "/resources/skins");
    EXPECT_EQ(AllWarnings(skin), "");
}

TEST(SkinFolderFaults, OneFileUnderEveryNameIsDecodedOnceAndChargedOnce) {
    // 19 names of a 2048 x 1024 picture: 38 Mi pixels if each name were
    // charged, past the budget; one file is 2 Mi.
    ASSERT_GT(int64_t{2048} * 1024 * 19, Skin::MaxPicturePixels);
    ScratchFolder folder;
    Write(folder, "big.png", Png(2048, 1024));
    std::string files;
    for (const std::string& name : PictureNames()) files += (files.empty() ? "\"" : ", \"") + name + "\": \"big.png\"";
    WriteText(folder.File("skin.json"), "{\"files\": {" + files + "}}");
    const Skin skin = Skin::FromFolder(folder.Path().string());
    EXPECT_EQ(skin.vertical.firstArrow.normal->Pixels()->width, 2048);
    for (const Skin::PictureRef& p : {skin.vertical.thumb.pressed, skin.horizontal.secondArrow.hover,
                                      skin.horizontal.thumb.normal, skin.vertical.trackTile})
        EXPECT_EQ(p, skin.vertical.firstArrow.normal) << "the same file is one picture";

    // Links and second names to one file are that file too.
    ScratchFolder linked;
    Write(linked, "up-normal.png", Png(2048, 1024));
    for (const std::string& name : PictureNames()) {
        if (name == "up-normal") continue;
        const fs::path second = linked.Path() / (name + ".png");
        if (name.find("hover") != std::string::npos) {
            fs::create_hard_link(linked.Path() / "up-normal.png", second);
        } else {
            fs::create_symlink("up-normal.png", second);
        }
    }
    const Skin viaLinks = Skin::FromFolder(linked.Path().string());
    EXPECT_EQ(viaLinks.horizontal.thumb.hover, viaLinks.vertical.firstArrow.normal);
    EXPECT_EQ(viaLinks.horizontal.thumb.pressed, viaLinks.vertical.firstArrow.normal);
}

TEST(SkinFolderFaults, PicturesPastTheBudgetAreRefusedBeforeAnyIsDecoded) {
    // The same budget as a form's pictures.
    static_assert(Skin::MaxPicturePixels == headless::MaxFormPicturePixels);
    struct Case {
        const char* what;
        int copies;  // files of the picture names, in order, each claiming 16384 x 1024
        bool refused;
    };
    const Case cases[] = {
        {"two of the largest pictures fill the budget", 2, false},
        {"a third is past it", 3, true},
        {"a copy under every name", 19, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        for (int i = 0; i < c.copies; ++i) Write(folder, PictureNames()[size_t(i)] + ".png", PngClaiming(16384, 1024));
        const host::HostError e = HostErrorOf([&] { Skin::FromFolder(folder.Path().string()); });
        EXPECT_EQ(e.Number(), host::ErrorNumber::InvalidPicture);
        // Within the budget the files are decoded, and they are not images
        // of the size they claim; past it none is decoded.
        EXPECT_EQ(Mentions(e, std::to_string(Skin::MaxPicturePixels)), c.refused) << e.what();
    }
}

}  // namespace velmora::testing
