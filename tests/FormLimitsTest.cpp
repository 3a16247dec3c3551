// What one saved form may claim: decoded pixels, size and reading time. A
// small file never gets unbounded memory or time, and a save never writes a
// form that a load would refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <velmora1/host/HostError.h>
#include "forms/Base64.h"
#include "forms/FormFile.h"
#include "raster/ImageCodec.h"
#include "raster/RasterPicture.h"
#include "support/ScratchFolder.h"
#include "support/TestBar.h"

namespace velmora::testing {

namespace {

using headless::MemoryPropertyBag;

std::string FormWith(const std::string& properties) {
    return R"({"format": "velmora-form", "version": 1, "controls": [)"
           R"({"class": "Velmora1.ctlScrollbar", "name": "ctlScrollbar1", "properties": )" +
           properties + "}]}";
}

// A PNG of 4096 x 4096 pixels of one colour: a few tens of kilobytes that
// decode to 64 MiB. Made once, it takes a moment.
const std::vector<uint8_t>& LargeSolidPng() {
    static const std::vector<uint8_t> png = raster::EncodePng(raster::PixelImage(4096, 4096, 0x336699));
    return png;
}

std::string PicturesUnder(const std::vector<std::string>& keys) {
    const std::string picture = R"({"type": "png", "data": ")" + headless::EncodeBase64(LargeSolidPng()) + "\"}";
    std::string properties = "{";
    for (const std::string& key : keys) properties += (properties.size() > 1 ? ", \"" : "\"") + key + "\": " + picture;
    return properties + "}";
}

}  // namespace

// Two of the largest pictures fit a form; the third crosses its budget of
// decoded pixels and is refused by name before it is decoded.
TEST(FormPictureBudget, PicturesPastTheBudgetAreRefusedNamingTheKey) {
    ASSERT_EQ(4096 * 4096 * 2, headless::MaxFormPicturePixels);
    const MemoryPropertyBag two = headless::ParseForm(FormWith(PicturesUnder({"UpButtonNormal", "DownButtonNormal"})));
    ASSERT_NE(two.Find("DownButtonNormal"), nullptr);
    try {
        headless::ParseForm(FormWith(PicturesUnder({"UpButtonNormal", "DownButtonNormal", "ThumbButtonNormal"})));
        FAIL() << "a form past its pixel budget was read";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.Number(), headless::InvalidFormFile);
        EXPECT_NE(std::string(e.what()).find("\"ThumbButtonNormal\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("pixels"), std::string::npos) << e.what();
    }
}

// Pictures under keys that the control does not read as pictures are never
// decoded: 64 of them cost nothing, and one under a number's key still
// fails that key's conversion.
TEST(FormPictureBudget, PicturesUnderOtherKeysAreCheckedButNotDecoded) {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("Copy" + std::to_string(i));
    keys.push_back("Max");
    const MemoryPropertyBag bag = headless::ParseForm(FormWith(PicturesUnder(keys)));
    for (const std::string& key : keys) {
        const host::Variant* value = bag.Find(key);
        ASSERT_NE(value, nullptr) << key;
        const host::PictureRef& picture = std::get<host::PictureRef>(*value);
        EXPECT_EQ(picture->Pixels(), nullptr) << key << " was decoded";
        EXPECT_EQ(picture->Width(), raster::PixelsToHimetric(4096)) << key;
    }
    TestBar bar;
    MemoryPropertyBag copy = bag;
    try {
        bar->ReadProperties(copy);
        FAIL() << "a picture was read as Max";
    } catch (const host::HostError& e) {
        EXPECT_EQ(e.Number(), host::ErrorNumber::TypeMismatch) << e.what();
    }
    // The form written again keeps those pictures as they were.
    const MemoryPropertyBag again = headless::ParseForm(headless::FormatForm(bag));
    const auto& kept = std::get<host::PictureRef>(*again.Find("Copy7"));
    EXPECT_EQ(kept->Width(), raster::PixelsToHimetric(4096));
}

// The same budget and the same size limit hold for a save: what a load would
// refuse is never written, and the form on disk stays as it was.
TEST(FormSaveLimits, ASaveThatALoadWouldRefuseFailsAndKeepsTheOldFile) {
    ScratchFolder folder;
    const std::string path = folder.File("form.json");
    MemoryPropertyBag small;
    small.Set("Max", 5.0);
    headless::SaveFormFile(path, small);
    const std::string before = ReadText(path);

    const host::PictureRef large = raster::LoadPictureBytes(LargeSolidPng());
    MemoryPropertyBag threePictures;
    for (const char* key : {"UpButtonNormal", "UpButtonHover", "UpButtonDown"}) threePictures.Set(key, large);
    MemoryPropertyBag longText;
    longText.Set("Tag", std::string(headless::MaxFormFileBytes, 'x'));
    const struct {
        const char* what;
        const MemoryPropertyBag& bag;
        const char* reason;
    } cases[] = {
        {"three of the largest pictures", threePictures, "pixels"},
        {"a text longer than a form may be", longText, "bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            headless::SaveFormFile(path, c.bag);
            ADD_FAILURE() << "saved";
        } catch (const host::HostError& e) {
            EXPECT_EQ(e.Number(), headless::InvalidFormFile) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_TRUE(ReadText(path) == before) << "the form on disk changed";
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"form.json"});
    }
}

// Forms with a great many elements where the control expects a few are read
// and loaded whole. Their time is bounded by the test's own timeout
// (tests/CMakeLists.txt), not measured here: a linear reader needs well under
// a second for them, a few under the sanitizers, where the quadratic one
// took most of a minute for the keys alone. Time per element at each size is
// the form-load benchmark's to show.
TEST(FormReadingTime, FormsOfManyElementsAreReadWhole) {
    constexpr int Count = 200000;
    std::string manyKeys = "{", manyControls, manyObjects = "[";
    for (int i = 0; i < Count; ++i) {
        manyKeys += (i ? ", \"K" : "\"K") + std::to_string(i) + "\": " + std::to_string(i);
        manyControls += R"({"class": "Other", "name": "c)" + std::to_string(i) + "\"}, ";
        manyObjects += i ? ", {}" : "{}";
    }
    manyKeys += ", \"Max\": 7}";
    manyObjects += "]";
    const std::string scrollbar = R"({"class": "Velmora1.ctlScrollbar", "properties": {"Max": 7}})";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"200 000 unknown keys", FormWith(manyKeys)},
        {"200 000 controls of another class",
         R"({"format": "velmora-form", "version": 1, "controls": [)" + manyControls + scrollbar + "]}"},
        {"200 000 empty objects under an unknown key",
         R"({"format": "velmora-form", "version": 1, "padding": )" + manyObjects + R"(, "controls": [)" + scrollbar +
             "]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryPropertyBag bag = headless::ParseForm(c.text);
        TestBar bar;
        bar->ReadProperties(bag);
        EXPECT_EQ(bar->Max(), 7.0);
    }
}

}  // namespace velmora::testing
