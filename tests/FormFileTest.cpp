// The saved-form file: a control's bag written as a JSON document and read
// back, with its exact shape, its refusals and its atomic replacement.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
using Json = nlohmann::ordered_json;

// A folder of its own for each test, removed afterwards.
class FormFolder {
public:
    // The test name and process id in the path keep tests and parallel runs apart. A leftover
    // folder from an earlier process with the same id is cleared first, so Names() sees what this
    // test made and nothing older. It needs a running test, since current_test_info() is null
    // outside one.
    FormFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("velmora-form-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // Also runs when a fatal assertion returns early from the test body, so a failed test leaves
    // no folder behind.
    ~FormFolder() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // directory_iterator gives no fixed order, so a test that expects more than one name has to
    // sort the result before comparing.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
        return names;
    }

private:
    fs::path path_;
};

// Binary mode keeps the bytes as they are, so two reads can be compared for an exact match. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is flushed before
// the caller's next line uses the file.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A form with one scrollbar whose properties are the given JSON text.
std::string FormWith(const std::string& properties) {
    // The properties text is pasted in unescaped and unchecked, so callers can pass what a writer
    // would not produce, such as an array or a key that occurs twice.
    return R"({"format": "velmora-form", "version": 1, "controls": [)"
           R"({"class": "Velmora1.ctlScrollbar", "name": "ctlScrollbar1", "properties": )" +
           properties + "}]}";
}

// A null reference and a picture of another class both end in the throw, because dynamic_cast of a
// null pointer gives null. The returned reference lives as long as the picture that p holds.
const raster::RasterPicture& AsRaster(const PictureRef& p) {
    const auto* raster = dynamic_cast<const raster::RasterPicture*>(p.get());
    if (!raster) throw std::runtime_error("not a raster picture");
    return *raster;
}

// A 1 x 1 PNG as other tools write it.
constexpr const char* OnePixelPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// A PNG signature and header that claim an image of width x height pixels,
// with a valid checksum and no image data.
std::vector<uint8_t> PngHeaderClaiming(uint32_t width, uint32_t height) {
    // 16 bytes: the 8-byte signature, the chunk length 13 as four bytes, and the chunk type IHDR.
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    auto be32 = [&](uint32_t v) {
        // PNG stores numbers with the highest byte first: 1 << 30 is pushed as 40 00 00 00 in hex.
        for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
    };
    be32(width);
    be32(height);
    // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods 0. With
    // the two sizes this makes the 13 bytes the length field announces: 4 + 4 + 5.
    for (uint8_t x : {8, 6, 0, 0, 0}) b.push_back(x);
    // The checksum covers the chunk type and its data but not the length field: it starts at 8 + 4
    // = 12 and spans 4 + 13 = 17 bytes. It must be computed before its own bytes are appended.
    be32(uint32_t(crc32(0, b.data() + 12, 17)));
    return b;
}

}  // namespace

// Sends one bar's state through a bag, a file and a second bag into another bar. The bars share no
// state but the file, so each value checked on the second one was either read from it or is a
// default.
TEST(FormFile, RoundTripThroughAFileKeepsEveryPropertyAndThePicturesBytes) {
    FormFolder folder;
    const PictureRef png = raster::MakeSolidPicture(17, 20, 0x2040C0);
    // Encoding and loading again gives a picture that carries BMP bytes of its own, so the test
    // covers a second format beside the PNG.
    const PictureRef bmp = raster::LoadPictureBytes(raster::EncodeBmp(raster::PixelImage(17, 30, 0x10A010)));
    TestBar source(17, 217);
    source->StateOver(Bump);
    source->StateNormal(FlatRaised);
    source->StateDown(Etched);
    // A fraction that a double holds exactly, so equality can be tested and a conversion to a
    // whole number on the way would show.
    source->Max(250.5);
    source->Min(-3);
    source->Value(57);
    source->TrackColor(0x00ABCDEF);
    source->SmallChange(3);
    source->LargeChange(25);
    source->UpButtonNormal(png);
    source->DownButtonHover(png);
    source->ThumbButtonNormal(bmp);
    source->BackgroundPicture(bmp);
    source->UsePictureUp(True);
    source->UsePictureThumb(True);
    MemoryPropertyBag saved;
    source->WriteProperties(saved);
    headless::SaveFormFile(folder.File("form.json"), saved);

    MemoryPropertyBag bag = headless::LoadFormFile(folder.File("form.json"));
    TestBar loaded(Placement{17, 217, false});
    loaded->Initialize();
    loaded->ReadProperties(bag);

    EXPECT_EQ(loaded->StateOver(), Bump);
    EXPECT_EQ(loaded->StateNormal(), FlatRaised);
    EXPECT_EQ(loaded->StateDown(), Etched);
    EXPECT_EQ(loaded->Min(), -3.0);
    EXPECT_EQ(loaded->Max(), 250.5);
    // Compared with what the source reports instead of the 57 passed in, so the check is about the
    // file and not about how the setter treats its argument.
    EXPECT_EQ(loaded->Value(), source->Value());
    EXPECT_EQ(loaded->TrackColor(), 0x00ABCDEFu);
    EXPECT_EQ(loaded->SmallChange(), 3);
    EXPECT_EQ(loaded->LargeChange(), 25);
    EXPECT_EQ(loaded->UsePictureUp(), True);
    EXPECT_EQ(loaded->UsePictureDown(), False);
    EXPECT_EQ(loaded->UsePictureThumb(), True);
    // A picture that was never set must stay null after the load, although its neighbours
    // UpButtonNormal and DownButtonHover were filled.
    EXPECT_FALSE(loaded->UpButtonHover());
    // Each of the two pictures was set under two properties and has to come back complete under
    // both.
    for (auto [got, want] : {std::pair{loaded->UpButtonNormal(), png}, std::pair{loaded->DownButtonHover(), png},
                             std::pair{loaded->ThumbButtonNormal(), bmp},
                             std::pair{loaded->BackgroundPicture(), bmp}}) {
        // Has to be fatal: the lines below dereference the picture.
        ASSERT_TRUE(got);
        EXPECT_EQ(AsRaster(got).Format(), AsRaster(want).Format());
        // Comparing the encoded bytes is stricter than comparing pixels, as a picture encoded anew
        // could look the same and still differ here.
        EXPECT_EQ(AsRaster(got).EncodedBytes(), AsRaster(want).EncodedBytes());
        EXPECT_EQ(got->Width(), want->Width());
        EXPECT_EQ(got->Height(), want->Height());
    }
    // The loaded skin is painted: the thumb takes the BMP's 30 pixels.
    EXPECT_EQ(loaded.Surface(SurfaceIndex::Picture2).Height(), 30);
    EXPECT_EQ(loaded.Surface(SurfaceIndex::Picture2).Image().At(5, 5), 0x10A010u);
}

// Compares the whole document, so a property written without having been set would fail the test:
// four were changed and exactly four are expected. ordered_json also compares the order of keys,
// which makes the order of writing part of the format.
TEST(FormFile, HasTheDocumentedShape) {
    TestBar bar;
    const PictureRef up = raster::MakeSolidPicture(4, 4, 0xFF0000);
    bar->Max(200);
    bar->SmallChange(2);
    bar->UsePictureUp(True);
    bar->UpButtonNormal(up);
    MemoryPropertyBag bag;
    bar->WriteProperties(bag);

    const Json document = Json::parse(headless::FormatForm(bag, "Scroller"));
    // In these nested lists, braces whose elements are all pairs starting with a string become an
    // object; other braces become an array. The extra pair around the control is therefore the
    // one-element "controls" array.
    const Json expected = {
        {"format", "velmora-form"},
        {"version", 1},
        {"controls",
         {{{"class", "Velmora1.ctlScrollbar"},
           {"name", "Scroller"},
           {"properties",
            {{"Max", 200.0},
             {"SmallChange", 2.0},
             {"UsePictureUp", true},
             {"UpButtonNormal",
              {{"type", "png"}, {"data", headless::EncodeBase64(AsRaster(up).EncodedBytes())}}}}}}}}};
    EXPECT_EQ(document, expected) << document.dump(2);
    // The comparison above cannot see this, because nlohmann treats 200 and 200.0 as equal.
    // Written as 200, the value would be read back as a Long.
    EXPECT_TRUE(document["controls"][0]["properties"]["Max"].is_number_float()) << "Doubles stay Doubles";
}

TEST(FormFile, ReadsAFormWrittenByAnotherTool) {
    // The text differs from our own output on purpose: "version" comes before "format", and
    // "generator", "tag" and "comment" are unknown keys to be ignored. The first control's "Max"
    // is an array, which would be refused in a scrollbar, so controls of other classes must be
    // skipped without checking their properties.
    const std::string text = R"({"version": 1, "format": "velmora-form", "generator": "hand",
      "controls": [
        {"class": "Other.Control", "name": "x", "properties": {"Max": []}},
        {"class": "Velmora1.ctlScrollbar", "name": "ctlScrollbar1", "tag": 7,
         "properties": {"Max": 200, "SmallChange": 2.5, "UsePictureUp": true, "Min": "-10",
                        "UpButtonNormal": {"type": "png", "data": ")" +
                             std::string(OnePixelPngBase64) + R"(", "comment": "arrow"}}},
        {"class": "Velmora1.ctlScrollbar", "name": "second", "properties": {"Max": 5}}]})";
    MemoryPropertyBag bag = headless::ParseForm(text);
    EXPECT_EQ(std::get<int32_t>(*bag.Find("Max")), 200) << "a JSON integer is a Long";
    EXPECT_EQ(std::get<double>(*bag.Find("SmallChange")), 2.5);

    TestBar bar(Placement{17, 217, false});
    bar->Initialize();
    bar->ReadProperties(bag);
    EXPECT_EQ(bar->Max(), 200.0) << "the first scrollbar of the form";
    EXPECT_EQ(bar->Min(), -10.0) << "numeric text";
    // The record keeps the fraction while the property reports a whole number. Rounding halves up
    // would give 3 on the next line, not 2.
    EXPECT_EQ(bar.Rec().SmallChange, 2.5);
    EXPECT_EQ(bar->SmallChange(), 2);
    EXPECT_EQ(bar->UsePictureUp(), True);
    ASSERT_TRUE(bar->UpButtonNormal());
    // A picture reports its size in HiMetric units, whereas the surface checked below reports
    // pixels, hence the conversion here and the plain 1 there.
    EXPECT_EQ(bar->UpButtonNormal()->Width(), raster::PixelsToHimetric(1));
    EXPECT_EQ(bar.Surface(SurfaceIndex::Picture1).Height(), 1) << "the arrow takes the picture's size";
}

// Loading properties is not all or nothing: Min is already applied when Max fails, and it stays
// applied. Max keeps the 100 it had before the load.
TEST(FormFile, TextInANumericKeyStopsTheLoadAtThatKey) {
    MemoryPropertyBag bag = headless::ParseForm(FormWith(R"({"Min": 5, "Max": "a lot", "Value": 3})"));
    TestBar bar;
    EXPECT_EQ(HostErrorNumberOf([&] { bar->ReadProperties(bag); }), host::ErrorNumber::TypeMismatch);
    EXPECT_EQ(bar->Min(), 5.0);
    EXPECT_EQ(bar->Max(), 100.0);
}

TEST(FormFile, SyntaxErrorsNameTheLineAndColumn) {
    const struct {
        std::string text;
        // Lines and columns count from 1 and mark the character at which the text stops being
        // JSON. In the first case that is the second comma, column 16; in the second it is the
        // brace after "tru", column 42. When the text ends too early, the position is just past
        // its end, so a final newline moves it to column 1 of the next line.
        const char* where;
    } cases[] = {
        {"{\n  \"format\": \"velmora-form\",\n  \"version\": 1,,\n}", "line 3, column 16"},
        {"{\"format\": \"velmora-form\", \"version\": tru}", "line 1, column 42"},
        {"[1,\n  x]", "line 2, column 3"},
        {"", "line 1, column 1"},
        {"{\n\"a\": 1\n", "line 3, column 1"},
    };
    for (const auto& c : cases) {
        const host::HostError e = HostErrorOf([&] { headless::ParseForm(c.text, "test.form"); });
        EXPECT_EQ(e.Number(), headless::InvalidFormFile);
        EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("test.form"), std::string::npos) << e.what();
    }
}

// Each refusal names the key at fault (or the document's part) and keeps its
// error number.
TEST(FormFile, RefusesWhatIsNotASavedForm) {
    // The claimed image has 2^60 pixels, far more than could be allocated. Because the checksum is
    // right, the refusal cannot be put down to a damaged header.
    const std::string hugePng = headless::EncodeBase64(PngHeaderClaiming(1u << 30, 1u << 30));
    // Bytes of a real BMP, used below under the type "png": the declared type has to agree with
    // the data.
    const std::string bmpBytes = headless::EncodeBase64(raster::EncodeBmp(raster::PixelImage(2, 2, 0)));
    const struct {
        std::string text;
        // Two numbers are kept apart. A document of the wrong shape, including a picture with a
        // missing or unknown "type", gives InvalidFormFile; a picture of a known type whose data
        // cannot be decoded or loaded gives InvalidPicture.
        int32_t error;
        // Mostly the quoted key. The number 1e999 is too large for a double and is quoted as it
        // was written.
        const char* mentions;
    } cases[] = {
        {R"([1, 2])", headless::InvalidFormFile, "not a JSON object"},
        {R"({"format": "other", "version": 1, "controls": []})", headless::InvalidFormFile, "\"format\""},
        {R"({"format": "velmora-form", "version": 2, "controls": []})", headless::InvalidFormFile, "\"version\""},
        {R"({"format": "velmora-form", "version": 1, "controls": {}})", headless::InvalidFormFile, "\"controls\""},
        {R"({"format": "velmora-form", "version": 1, "controls": [{"class": "Other"}]})", headless::InvalidFormFile,
         "no control of class Velmora1.ctlScrollbar"},
        {FormWith(R"([])"), headless::InvalidFormFile, "\"properties\""},
        {FormWith(R"({"Max": [100]})"), headless::InvalidFormFile, "\"Max\""},
        {FormWith(R"({"Max": 1e999})"), headless::InvalidFormFile, "1e999"},
        {FormWith(R"({"Max": 1, "Min": 2, "Max": 3})"), headless::InvalidFormFile, "\"Max\" occurs twice"},
        {R"({"format": "velmora-form", "format": "velmora-form", "version": 1, "controls": []})",
         headless::InvalidFormFile, "\"format\" occurs twice"},
        {FormWith(R"({"UpButtonNormal": {"data": "AAAA"}})"), headless::InvalidFormFile, "\"UpButtonNormal\""},
        {FormWith(R"({"UpButtonNormal": {"type": "gif", "data": "AAAA"}})"), headless::InvalidFormFile,
         "\"UpButtonNormal\""},
        {FormWith(R"({"UpButtonHover": {"type": "png", "data": "not base64!"}})"),
         host::ErrorNumber::InvalidPicture, "\"UpButtonHover\""},
        {FormWith(R"({"UpButtonDown": {"type": "png", "data": "aGVsbG8="}})"), host::ErrorNumber::InvalidPicture,
         "\"UpButtonDown\""},
        {FormWith(R"({"ThumbButtonDown": {"type": "png", "data": ")" + bmpBytes + "\"}}"),
         host::ErrorNumber::InvalidPicture, "\"ThumbButtonDown\""},
        {FormWith(R"({"BackgroundPicture": {"type": "png", "data": ")" + hugePng + "\"}}"),
         host::ErrorNumber::InvalidPicture, "\"BackgroundPicture\""},
        {FormWith(R"({"Tag": )" + std::string(200, '[') + std::string(200, ']') + "}"), headless::InvalidFormFile,
         "nested deeper"},
    };
    for (const auto& c : cases) {
        // Cut short because the cases with embedded pictures and with 400 brackets would flood the
        // failure output.
        SCOPED_TRACE(c.text.substr(0, 160));
        const host::HostError e = HostErrorOf([&] { headless::ParseForm(c.text, "test.form"); });
        EXPECT_EQ(e.Number(), c.error) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
}

TEST(FormFile, RefusesAFileLargerThanTheLimitBeforeReadingIt) {
    FormFolder folder;
    const std::string path = folder.File("huge.json");
    // resize_file needs an existing file, so an empty one is made first and then grown to one byte
    // past the limit.
    WriteText(path, "");
    fs::resize_file(path, headless::MaxFormFileBytes + 1);  // sparse: nothing is written
    const host::HostError e = HostErrorOf([&] { headless::LoadFormFile(path); });
    EXPECT_EQ(e.Number(), headless::InvalidFormFile);
    EXPECT_NE(std::string(e.what()).find("larger than"), std::string::npos) << e.what();
}

TEST(FormFile, MissingFileIsFileNotFound) {
    FormFolder folder;
    EXPECT_EQ(HostErrorNumberOf([&] { headless::LoadFormFile(folder.File("absent.json")); }),
              host::ErrorNumber::FileNotFound);
}

// A save that fails, before or while writing, leaves the previous form as it
// was and no temporary file behind.
TEST(FormFile, FailedSaveLeavesThePreviousFormIntact) {
    FormFolder folder;
    const std::string path = folder.File("form.json");
    TestBar bar;
    bar->Max(50);
    MemoryPropertyBag first;
    bar->WriteProperties(first);
    headless::SaveFormFile(path, first);
    // The exact bytes are kept, so the checks below notice even a rewrite that would load as the
    // same form.
    const std::string before = ReadText(path);

    // Nothing JSON can hold: an infinite Min.
    {
        MemoryPropertyBag bag = first;
        // JSON has no notation for infinity, so the save must fail with the key's name instead of
        // writing something that cannot be read back.
        bag.Set("Min", -std::numeric_limits<double>::infinity());
        const host::HostError e = HostErrorOf([&] { headless::SaveFormFile(path, bag); });
        EXPECT_NE(std::string(e.what()).find("\"Min\""), std::string::npos) << e.what();
        EXPECT_EQ(ReadText(path), before);
    }

    // The disk refuses the write halfway: files may grow to 4 KiB only, and
    // the new form holds a picture larger than that.
    {
        MemoryPropertyBag bag = first;
        bag.Set("BackgroundPicture", raster::LoadPictureBytes(raster::EncodeBmp(raster::PixelImage(64, 64, 0x123456))));
        // The limit applies to the whole process, including later tests, so the old value is kept
        // and put back after the save.
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with EFBIG, which the save can report. This must come before the limit is
        // lowered.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Lowering the soft limit alone leaves the hard one in place; a process without privileges
        // could not raise the hard limit again.
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const host::HostError e = HostErrorOf([&] { headless::SaveFormFile(path, bag); });
        EXPECT_EQ(e.Number(), host::ErrorNumber::PathFileAccess) << e.what();
        ::setrlimit(RLIMIT_FSIZE, &old);
        // Restored after the limit is lifted, so there is no moment in which a write could meet
        // both the low limit and the deadly default action.
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(ReadText(path), before);
    }

    EXPECT_EQ(folder.Names(), std::vector<std::string>{"form.json"}) << "no temporary file is left";
    EXPECT_EQ(headless::LoadFormFile(path).Entries().size(), first.Entries().size());
}

// If a save puts a new file in place of the old one, the new file starts with a mode of its own,
// so the old mode has to be carried over explicitly.
TEST(FormFile, SaveReplacesTheFileAndKeepsItsPermissions) {
    FormFolder folder;
    const std::string path = folder.File("form.json");
    WriteText(path, "old contents");
    // chmod sets the mode exactly, whereas the mode a file is created with depends on the umask.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    MemoryPropertyBag bag;
    bag.Set("Max", 10.0);
    headless::SaveFormFile(path, bag);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // st_mode also holds the file type; the mask leaves the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::get<double>(*headless::LoadFormFile(path).Find("Max")), 10.0);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"form.json"});
}

// Saving does not create missing folders. The error differs from loading an absent file, which is
// FileNotFound.
TEST(FormFile, SaveIntoAMissingFolderIsAPathError) {
    FormFolder folder;
    MemoryPropertyBag bag;
    EXPECT_EQ(HostErrorNumberOf([&] { headless::SaveFormFile(folder.File("no/such/folder/form.json"), bag); }),
              host::ErrorNumber::PathFileAccess);
}

TEST(FormFile, ValuesJsonCannotHoldFailTheSaveNamingTheKey) {
    // A picture with a size but no pixels and no encoded bytes, so there is nothing to store for
    // it.
    struct Unpainted final : host::Picture {
        int32_t Width() const override { return 100; }
        int32_t Height() const override { return 100; }
        int32_t Handle() const override { return 0; }
        const raster::PixelImage* Pixels() const override { return nullptr; }
    };
    // JSON has no NaN or infinity, and its text is UTF-8, in which the bytes FF and FE never
    // occur.
    const struct {
        const char* key;
        host::Variant value;
    } cases[] = {
        {"Max", std::numeric_limits<double>::quiet_NaN()},
        {"Value", std::numeric_limits<double>::infinity()},
        {"Caption", std::string("\xFF\xFE")},
        {"UpButtonDown", PictureRef(std::make_shared<Unpainted>())},
    };
    for (const auto& c : cases) {
        MemoryPropertyBag bag;
        bag.Set(c.key, c.value);
        // Formatting alone, with no file involved, must already refuse the value.
        const host::HostError e = HostErrorOf([&] { headless::FormatForm(bag); });
        EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.key + "\""), std::string::npos) << e.what();
    }
}

TEST(FormFile, PictureNotFromAFileIsStoredAsPngOfItsPixels) {
    struct Painted final : host::Picture {
        // Not a RasterPicture, so it has no encoded bytes to copy and the pixels are the one
        // source for the saved data. The top byte of the colour is 0.
        raster::PixelImage image{3, 2, 0x00FF8800};
        int32_t Width() const override { return raster::PixelsToHimetric(3); }
        int32_t Height() const override { return raster::PixelsToHimetric(2); }
        int32_t Handle() const override { return 1; }
        const raster::PixelImage* Pixels() const override { return &image; }
    };
    MemoryPropertyBag bag;
    bag.Set("BackgroundPicture", PictureRef(std::make_shared<Painted>()));
    MemoryPropertyBag back = headless::ParseForm(headless::FormatForm(bag));
    const PictureRef picture = std::get<PictureRef>(*back.Find("BackgroundPicture"));
    EXPECT_EQ(AsRaster(picture).Format(), raster::ImageFormat::Png);
    ASSERT_EQ(picture->Pixels()->width, 3);
    // The last pixel of the 3 x 2 image, so swapped or shortened rows would show. The mask leaves
    // the top byte out of the comparison and checks the colour alone.
    EXPECT_EQ(picture->Pixels()->At(2, 1) & 0xFFFFFFu, 0xFF8800u);
}

TEST(FormFile, ValuesKeepTheirKindsThroughText) {
    MemoryPropertyBag bag(false);
    // Written as a subtraction because 2147483648 does not fit an int. It is the lowest Long and
    // must not tip over into a Double.
    bag.Set("Long", int32_t(-2147483647 - 1));
    bag.Set("Integer", int16_t(-5));
    // A whole number in a Double must keep its fraction in the text. Read back as a Long, it would
    // make std::get<double> throw.
    bag.Set("Double", 3.0);
    // The smallest positive double; too few digits or flushing to zero would lose it.
    bag.Set("Tiny", 5e-324);
    bag.Set("True", host::VariantBool{True});
    bag.Set("False", host::VariantBool{False});
    bag.Set("Text", std::string("Grüße \"quoted\""));
    bag.Set("Nothing", host::Variant{});
    // 2^53 + 1, the first whole number a double cannot hold exactly, goes in as text and not as a
    // number.
    bag.Set("Wide", std::string("9007199254740993"));
    MemoryPropertyBag back = headless::ParseForm(headless::FormatForm(bag));
    // Fatal on a mismatch, because the loop below indexes both lists. Equal counts also mean that
    // the empty value keeps its key.
    ASSERT_EQ(back.Entries().size(), bag.Entries().size());
    for (size_t i = 0; i < bag.Entries().size(); ++i)
        EXPECT_EQ(back.Entries()[i].first, bag.Entries()[i].first) << "file order is bag order";
    EXPECT_EQ(std::get<int32_t>(*back.Find("Long")), -2147483647 - 1);
    EXPECT_EQ(std::get<int32_t>(*back.Find("Integer")), -5) << "integers read back as Longs";
    EXPECT_EQ(std::get<double>(*back.Find("Double")), 3.0);
    EXPECT_EQ(std::get<double>(*back.Find("Tiny")), 5e-324);
    EXPECT_EQ(std::get<host::VariantBool>(*back.Find("True")).value, True);
    EXPECT_EQ(std::get<host::VariantBool>(*back.Find("False")).value, False);
    EXPECT_EQ(std::get<std::string>(*back.Find("Text")), "Grüße \"quoted\"");
    EXPECT_TRUE(host::IsEmpty(*back.Find("Nothing")));
    // Integers beyond 32 bits become Doubles.
    MemoryPropertyBag big = headless::ParseForm(FormWith(R"({"A": 4294967296, "B": -4294967296})"));
    // 2^32 has all its low 32 bits clear, so cutting it to a Long would give 0. A double holds it
    // exactly.
    EXPECT_EQ(std::get<double>(*big.Find("A")), 4294967296.0);
    EXPECT_EQ(std::get<double>(*big.Find("B")), -4294967296.0);
}

TEST(FormFile, ControlWithoutPropertiesLoadsTheDefaults) {
    // Both "name" and "properties" may be absent. A "properties" that is present but not an object
    // is refused, as the refusal cases above show.
    MemoryPropertyBag bag = headless::ParseForm(
        R"({"format": "velmora-form", "version": 1, "controls": [{"class": "Velmora1.ctlScrollbar"}]})");
    EXPECT_TRUE(bag.Entries().empty());
}

TEST(Base64, EncodesTheStandardVectors) {
    const struct {
        // The lengths 0 to 6 cover no, one and two padding characters. The last pair yields '/'
        // and '+', the two symbols that are neither letters nor digits.
        std::string bytes, text;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFF\xEF", "/+8="}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(headless::EncodeBase64(bytes), c.text);
        // Empty text is valid and must decode to an empty list, which is a different result from a
        // refusal.
        EXPECT_EQ(headless::DecodeBase64(c.text), bytes) << c.text;
    }
}

TEST(Base64, RefusesAnythingButTheStrictForm) {
    // Besides wrong lengths, misplaced padding, whitespace and the URL alphabet's '-', this covers
    // unused bits: 'h' is 33, binary 100001, and "Zh==" uses its top two bits, so the rest must be
    // zero, as in "Zg==". Thus no two accepted texts stand for the same bytes.
    for (const char* text : {"Zg", "Zg=", "Zh==", "Zm8", "Zm9=", "Z===", "=Zg=", "Zg==Zg==", "Zm 9v", "Zm9v\n",
                             "Zm-v", "Zm9v====", "Zg=a"})
        EXPECT_FALSE(headless::DecodeBase64(text)) << text;
}

}  // namespace velmora::testing
