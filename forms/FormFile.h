#pragma once
// The saved-form file: a host's property bag kept as a JSON document, so that
// a form can be saved, loaded back and read or written by other tools.
//
//   {"format": "velmora-form", "version": 1,
//    "controls": [{"class": "Velmora1.ctlScrollbar", "name": "ctlScrollbar1",
//                  "properties": {"Max": 200.0, "UsePictureUp": true,
//                                 "UpButtonNormal": {"type": "png", "data": "<base64>"}}}]}
//
// Values, both ways:
//   Integer and Long      <-> JSON integer (read: a Long when it fits 32 bits,
//                              otherwise a Double)
//   Double                <-> JSON number with a fraction or exponent ("200.0")
//   Boolean               <-> true / false (read back as True -1 / False 0)
//   String                <-> string; a string in a numeric key is left to
//                              the control's conversion, which reads numeric
//                              text and refuses anything else
//   Empty                 <-> null
//   picture               <-> {"type": "png" | "bmp", "data": base64 of the
//                              image file's own bytes}; a picture that was not
//                              loaded from an image file is stored as PNG of
//                              its pixels
// A form file never refers to other files. Keys hold what the control hands
// over, so a system colour such as 0x80000014 appears as the signed Long
// -2147483628.
//
// Reading takes the first control of class "Velmora1.ctlScrollbar" and keeps
// its properties in file order; other keys of the document and of the
// control are ignored. Reading takes time linear in the size of the text.
// Only pictures under the keys the scrollbar reads as pictures are decoded,
// together at most MaxFormPicturePixels; a picture under any other key is
// checked and kept as its file's bytes. Each property value must be one of the kinds above,
// whatever its key. Refused, with a HostError whose message names the file
// and the key (and the line and column for JSON syntax):
//   - a file larger than MaxFormFileBytes (checked before parsing);
//   - text that is not JSON, or nested deeper than MaxFormDepth;
//   - a key that occurs twice in one object (no silent "last wins");
//   - a wrong "format", a "version" other than 1, no control of the class;
//   - a value of another kind (an array, an object that is not a picture);
//   - a picture whose data is not strict base64 (no line breaks), is not a
//     PNG or BMP, is not of its stated type, or is larger than the image
//     decoder accepts;
//   - pictures that would decode to more than MaxFormPicturePixels together
//     (the message names the key that crosses the budget).
// A refused file gives no bag at all, so nothing of it reaches a control.
//
// Writing replaces the file atomically: the document goes to a temporary file
// in the same folder, which is flushed to disk and then renamed over the old
// one. A save that fails at any point leaves the previous file as it was.
// Values that JSON cannot hold (an infinite or undefined Double, text that is
// not UTF-8, a picture without an image) fail the save and name the key, and
// so does a form that a load would refuse: more picture pixels than the
// budget, or a text larger than MaxFormFileBytes. Nothing is written then.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/MemoryPropertyBag.h"

namespace velmora::headless {

constexpr const char* FormFormatName = "velmora-form";
constexpr int FormFormatVersion = 1;
constexpr const char* ScrollbarClassName = "Velmora1.ctlScrollbar";
constexpr const char* DefaultControlName = "ctlScrollbar1";

constexpr std::size_t MaxFormFileBytes = std::size_t{64} << 20;  // 64 MiB
constexpr int MaxFormDepth = 64;                                  // nested arrays and objects
// Decoded pixels of all the pictures of one form: two pictures at the
// largest size the decoder accepts, 128 MiB of pixels. A skin needs far
// less; without a budget a small file of small, highly compressed pictures
// could claim gigabytes.
constexpr int64_t MaxFormPicturePixels = int64_t{1} << 25;

// The keys the scrollbar reads as pictures.
constexpr std::array<const char*, 10> ScrollbarPictureKeys = {
    "UpButtonNormal",    "UpButtonHover",    "UpButtonDown",    "DownButtonNormal",  "DownButtonHover",
    "DownButtonDown",    "ThumbButtonNormal", "ThumbButtonHover", "ThumbButtonDown", "BackgroundPicture"};

// Error number of a form file that is not a well-formed saved form
// ("Invalid file format"). Pictures that cannot be decoded give 481 (Invalid
// picture), files that cannot be read or written 53 and 75.
constexpr int32_t InvalidFormFile = 321;

// The bag of the first scrollbar in a saved-form file. `sourceName` names
// the document in error messages.
MemoryPropertyBag ParseForm(const std::string& text, const std::string& sourceName = "form");
MemoryPropertyBag LoadFormFile(const std::string& path);

// The document for one control holding the bag's values in bag order.
std::string FormatForm(const MemoryPropertyBag& bag, const std::string& controlName = DefaultControlName);
void SaveFormFile(const std::string& path, const MemoryPropertyBag& bag,
                  const std::string& controlName = DefaultControlName);

}  // namespace velmora::headless
