// Hostile saved forms and pictures: each is refused with an error that says
// what is wrong, and nothing of it reaches a control or replaces what the
// control already holds.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "forms/Base64.h"
#include "forms/FormFile.h"
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"
#include "support/HostErrors.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

namespace fs = std::filesystem;
using headless::MemoryPropertyBag;
using Bytes = std::vector<uint8_t>;

std::string FormWith(const std::string& properties) {
    return R"({"format": "velmora-form", "version": 1, "controls": [)"
           R"({"class": "Velmora1.ctlScrollbar", "name": "ctlScrollbar1", "properties": )" +
           properties + "}]}";
}

std::string PictureJson(const Bytes& bytes, const char* type = "png") {
    return std::string(R"({"type": ")") + type + R"(", "data": ")" + headless::EncodeBase64(bytes) + "\"}";
}

// ---- PNG files made by hand ------------------------------------------------------

struct Chunk {
    size_t at;  // offset of its length field
    std::string type;
    uint32_t length;
};

std::vector<Chunk> ChunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
                                uint32_t(png[at + 3]);
        chunks.push_back({at, std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8), length});
        at += 12 + length;
    }
    return chunks;
}

// The PNG with the checksum of its first chunk of the given type spoilt.
Bytes WithBadChecksum(Bytes png, const std::string& type) {
    for (const Chunk& c : ChunksOf(png))
        if (c.type == type) {
            png[c.at + 8 + c.length] ^= 0x5A;
            return png;
        }
    ADD_FAILURE() << "no " << type << " chunk";
    return png;
}

// A signature and a header claiming width x height pixels, with a correct
// checksum and no image data behind it.
Bytes PngClaiming(uint32_t width, uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
    };
    be32(width);
    be32(height);
    for (uint8_t x : {8, 2, 0, 0, 0}) b.push_back(x);
    be32(uint32_t(crc32(0, b.data() + 12, 17)));
    return b;
}

Bytes GoodPng() {
    raster::PixelImage image(5, 4, 0x204080);
    image.At(2, 1) = 0xFFFFFF;
    return raster::EncodePng(image);
}

// ---- a control with properties of its own -----------------------------------------

void GiveOwnProperties(ctlScrollbar& bar) {
    bar.Max(50);
    bar.Value(20);
    bar.SmallChange(3);
    bar.StateOver(Etched);
    bar.UpButtonNormal(raster::MakeSolidPicture(9, 9, 0x112233));
    bar.UsePictureUp(True);
}

// The form text a control saves, as the headless host writes it.
std::string SavedForm(ctlScrollbar& bar) {
    MemoryPropertyBag bag;
    bar.WriteProperties(bag);
    return headless::FormatForm(bag);
}

// A host's "open form": the file is read whole and only a bag that parsed
// reaches the control.
void OpenForm(ctlScrollbar& bar, const std::string& text) {
    MemoryPropertyBag bag = headless::ParseForm(text, "hostile.form");
    bar.ReadProperties(bag);
}

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("velmora-hostile-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

}  // namespace

// Whatever byte a saved form is cut at, the rest is refused as a whole, and
// the control that tried to open it saves exactly what it saved before.
TEST(HostileForm, EveryTruncationOfASavedFormIsRefusedAndTheControlKeepsItsProperties) {
    TestBar source;
    GiveOwnProperties(source.Control());
    source->BackgroundPicture(raster::LoadPictureBytes(GoodPng()));
    const std::string form = SavedForm(source.Control());
    const size_t end = form.rfind('}');
    ASSERT_NE(end, std::string::npos);

    TestBar target;
    target->Max(77);
    target->TrackColor(0x0000FF);
    const std::string before = SavedForm(target.Control());
    for (size_t cut = 0; cut <= end; ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        const host::HostError e = HostErrorOf([&] { OpenForm(target.Control(), form.substr(0, cut)); });
        ASSERT_EQ(e.Number(), headless::InvalidFormFile) << e.what();
        ASSERT_TRUE(Mentions(e, "line ")) << e.what();
    }
    EXPECT_EQ(SavedForm(target.Control()), before);
}

// A damaged picture anywhere in a form refuses the whole form, naming the
// key; the same bytes are refused by the decoder before any pixels exist.
TEST(HostilePicture, DamagedOrOversizedPicturesAreRefusedByTheDecoderAndInAForm) {
    const Bytes good = GoodPng();
    ASSERT_NO_THROW(raster::DecodeImage(good));
    const Bytes idat = WithBadChecksum(good, "IDAT");
    const Bytes iend = WithBadChecksum(good, "IEND");
    const Bytes ihdr = WithBadChecksum(good, "IHDR");
    const Chunk data = ChunksOf(good)[1];
    const Bytes cutInData(good.begin(), good.begin() + long(data.at + 8 + data.length / 2));
    const Bytes huge = PngClaiming(100000, 100000);
    Bytes hugeBmp = raster::EncodeBmp(raster::PixelImage(2, 2, 0));
    for (int i = 0; i < 4; ++i) {
        hugeBmp[18 + i] = uint8_t(100000 >> (8 * i));
        hugeBmp[22 + i] = uint8_t(100000 >> (8 * i));
    }
    const struct {
        const char* what;
        Bytes bytes;
        const char* type;
        const char* reason;
    } cases[] = {
        {"a bad checksum on the image data", idat, "png", "CRC"},
        {"a bad checksum on the end chunk", iend, "png", "CRC"},
        {"a bad checksum on the header", ihdr, "png", "CRC"},
        {"image data cut in the middle", cutInData, "png", "PNG"},
        {"a PNG header claiming 100000 x 100000 pixels", huge, "png", "larger than the limit"},
        {"a BMP header claiming 100000 x 100000 pixels", hugeBmp, "bmp", "larger than the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const host::HostError decoding = HostErrorOf([&] { raster::DecodeImage(c.bytes); });
        EXPECT_EQ(decoding.Number(), host::ErrorNumber::InvalidPicture);
        EXPECT_TRUE(Mentions(decoding, c.reason)) << decoding.what();
        const std::string form = FormWith(R"({"Max": 5, "ThumbButtonHover": )" + PictureJson(c.bytes, c.type) + "}");
        const host::HostError e = HostErrorOf([&] { headless::ParseForm(form, "hostile.form"); });
        EXPECT_EQ(e.Number(), host::ErrorNumber::InvalidPicture) << e.what();
        EXPECT_TRUE(Mentions(e, "\"ThumbButtonHover\"")) << e.what();
        EXPECT_TRUE(Mentions(e, c.reason)) << e.what();
    }
}

// 100 MB is refused by its size alone: were it parsed, a file of zeros (or
// of spaces) would be refused as JSON instead.
TEST(HostileForm, AFormOf100MegabytesIsRefusedBySizeBeforeParsing) {
    constexpr size_t HundredMegabytes = size_t{100} << 20;
    ASSERT_GT(HundredMegabytes, headless::MaxFormFileBytes);
    TempFolder folder;
    const std::string path = folder.File("huge.json");
    std::ofstream(path).close();
    fs::resize_file(path, HundredMegabytes);  // sparse: no data blocks are written
    for (const auto& attempt : {std::function<void()>([&] { headless::LoadFormFile(path); }),
                                std::function<void()>([&] { headless::ParseForm(std::string(HundredMegabytes, ' ')); })}) {
        const host::HostError e = HostErrorOf([&] { attempt(); });
        EXPECT_EQ(e.Number(), headless::InvalidFormFile);
        EXPECT_TRUE(Mentions(e, "larger than")) << e.what();
        EXPECT_FALSE(Mentions(e, "JSON")) << e.what();
    }
}

// A value of the wrong kind ends the load at its key with the conversion's
// error: the keys before it are in, the keys after it keep what the control
// had, and the control still saves.
TEST(HostileForm, KeysOfTheWrongTypeEndTheLoadAtThatKey) {
    const std::string picture = PictureJson(GoodPng());
    const struct {
        const char* key;
        std::string value;
        int32_t error;
    } cases[] = {
        {"Max", R"("a lot")", host::ErrorNumber::TypeMismatch},
        {"Max", picture, host::ErrorNumber::TypeMismatch},
        {"UsePictureUp", R"("maybe")", host::ErrorNumber::TypeMismatch},
        {"UpButtonNormal", "5", host::ErrorNumber::TypeMismatch},
        {"UpButtonNormal", R"("up.png")", host::ErrorNumber::TypeMismatch},
        {"TrackColor", "4294967296", host::ErrorNumber::Overflow},
        {"SmallChange", R"("1e999")", host::ErrorNumber::Overflow},
        {"Orientation", "1e10", host::ErrorNumber::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.value.substr(0, 40));
        TestBar bar;
        bar->Orientation(OrientType(7));  // read last, so never reached
        const bool last = std::string(c.key) == "Orientation";
        const std::string text = FormWith(std::string(R"({"Min": -4.5, ")") + c.key + "\": " + c.value +
                                          (last ? "}" : R"(, "Orientation": 0})"));
        MemoryPropertyBag bag;
        ASSERT_NO_THROW(bag = headless::ParseForm(text));
        const host::HostError e = HostErrorOf([&] { bar->ReadProperties(bag); });
        EXPECT_EQ(e.Number(), c.error) << e.what();
        EXPECT_EQ(bar->Min(), -4.5) << "read before the key at fault";
        EXPECT_EQ(bar->Orientation(), 7) << (last ? "the key at fault" : "read after the key at fault");
        EXPECT_NO_THROW(SavedForm(bar.Control()));
    }
}

// A key twice in one object is refused wherever the object sits; the same
// key in two different objects is not a duplicate.
TEST(HostileForm, DuplicateKeysAreRefusedInTheObjectThatHoldsThem) {
    const std::string png = headless::EncodeBase64(GoodPng());
    const std::string scrollbar = R"({"class": "Velmora1.ctlScrollbar", "properties": {"Max": 5}})";
    const struct {
        std::string text;
        const char* twice;  // nullptr: accepted
    } cases[] = {
        {FormWith(R"({"UpButtonNormal": {"type": "png", "data": ")" + png + R"(", "type": "bmp"}})"), "\"type\""},
        {R"({"format": "velmora-form", "version": 1, "controls": [{"class": "Velmora1.ctlScrollbar", )"
         R"("properties": {}, "properties": {"Max": 5}}]})",
         "\"properties\""},
        {R"({"format": "velmora-form", "version": 1, "controls": [], "controls": [)" + scrollbar + "]}", "\"controls\""},
        {R"({"format": "velmora-form", "version": 1, "controls": [)" + scrollbar + ", " + scrollbar + "]}", nullptr},
        {FormWith(R"({"Tag": {"type": 1, "inner": {"type": 2}}, "Max": 5})"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 160));
        if (!c.twice) {
            // Accepted by the reader (an unknown key may hold anything the
            // reader can read, but not an object that is not a picture).
            try {
                headless::ParseForm(c.text);
            } catch (const host::HostError& e) {
                EXPECT_FALSE(Mentions(e, "occurs twice")) << e.what();
            }
            continue;
        }
        const host::HostError e = HostErrorOf([&] { headless::ParseForm(c.text, "hostile.form"); });
        EXPECT_EQ(e.Number(), headless::InvalidFormFile) << e.what();
        EXPECT_TRUE(Mentions(e, std::string(c.twice) + " occurs twice")) << e.what();
    }
}

// In a large object the key twice is found wherever the two sit: at the
// start, apart, side by side at the end, or in a small object inside it.
TEST(HostileForm, DuplicateKeyIsFoundAnywhereInALargeObject) {
    constexpr int Count = 50000;
    const auto keys = [](int count, const std::string& extra, int at) {
        std::string text = "{";
        for (int i = 0; i <= count; ++i) {
            if (i == at) text += extra + ", ";
            if (i < count) text += "\"K" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        }
        return text + "\"Max\": 7}";
    };
    const struct {
        const char* where;
        std::string properties;
        const char* twice;
    } cases[] = {
        {"the first key again second", keys(Count, "\"K0\": 1", 1), "\"K0\""},
        {"the first key again last", keys(Count, "\"K0\": 1", Count), "\"K0\""},
        {"a middle key again last", keys(Count, "\"K25000\": 1", Count), "\"K25000\""},
        {"the last key again next to it", keys(Count, "\"K49999\": 1", Count), "\"K49999\""},
        {"the last key again before it", keys(Count, "\"Max\": 1", Count), "\"Max\""},
        {"two keys in a picture among many", keys(Count, R"("Tag": {"type": "png", "type": "bmp"})", Count / 2),
         "\"type\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const host::HostError e = HostErrorOf([&] { headless::ParseForm(FormWith(c.properties), "hostile.form"); });
        EXPECT_EQ(e.Number(), headless::InvalidFormFile) << e.what();
        EXPECT_TRUE(Mentions(e, std::string(c.twice) + " occurs twice")) << e.what();
    }
    // The same keys once each are read, every one of them kept.
    const MemoryPropertyBag bag = headless::ParseForm(FormWith(keys(Count, "\"Extra\": 1", Count / 2)));
    ASSERT_EQ(bag.Entries().size(), std::size_t{Count + 2});
    for (const int i : {0, Count / 2, Count - 1}) {
        const host::Variant* value = bag.Find("K" + std::to_string(i));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(std::get<int32_t>(*value), i);
    }
}

// Keys the control does not know are read without complaint and left out:
// they change nothing, and the control's own save does not carry them on.
TEST(HostileForm, UnknownKeysAreIgnoredAndKeptOutOfTheControl) {
    const std::string text = FormWith(
        R"({"Tag": "left alone", "Caption": 12, "Max": 60.0, "Value2": 3.0, "Min ": 9.0, "Picture": null, "Value": 30.0})");
    TestBar bar(17, 251);
    OpenForm(bar.Control(), text);
    EXPECT_EQ(bar->Max(), 60.0);
    EXPECT_EQ(bar->Min(), 0.0) << "\"Min \" is not Min";
    EXPECT_EQ(bar->Value(), 30.0);

    MemoryPropertyBag saved(false);
    bar->WriteProperties(saved);
    ASSERT_EQ(saved.Entries().size(), 23u);
    for (const char* unknown : {"Tag", "Caption", "Value2", "Min ", "Picture"})
        EXPECT_EQ(saved.Find(unknown), nullptr) << unknown;
}

}  // namespace velmora::testing
