// Saved-form loading on arbitrary text: the reader refuses with a form-file
// or picture error, or gives a bag that saves to a form reading back the
// same values; a control loads that bag or refuses it with a host error, and
// whatever it loaded saves again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <velmora1/Bar.h>

#include "core/ctlScrollbar.h"
#include <velmora1/host/HostError.h>
#include "hosts/headless/Desktop.h"
#include "forms/FormFile.h"
#include "forms/MemoryPropertyBag.h"
#include "support/FuzzSupport.h"

using namespace velmora;
using headless::MemoryPropertyBag;

namespace {

void CheckSameBags(const MemoryPropertyBag& a, const MemoryPropertyBag& b) {
    fuzz::Check(a.Entries().size() == b.Entries().size(), "a saved bag read back with another number of keys");
    for (size_t i = 0; i < a.Entries().size(); ++i) {
        const auto& [keyA, valueA] = a.Entries()[i];
        const auto& [keyB, valueB] = b.Entries()[i];
        fuzz::Check(keyA == keyB, "a saved bag read back with keys in another order");
        fuzz::Check(fuzz::SameValue(valueA, valueB), "key \"" + keyA + "\" read back as " +
                                                         fuzz::Describe(valueB) + " after " + fuzz::Describe(valueA));
    }
}

MemoryPropertyBag ParseOwnOutput(const std::string& text) {
    try {
        return headless::ParseForm(text, "saved");
    } catch (const host::HostError& e) {
        fuzz::Violation(std::string("a form the writer made is refused by the reader: ") + e.what());
    }
}

// The form text of a bag; the writer refuses only numbers JSON cannot hold.
std::string Format(const MemoryPropertyBag& bag) {
    try {
        return headless::FormatForm(bag);
    } catch (const host::HostError& e) {
        fuzz::Violation(std::string("a bag of loaded values cannot be saved: ") + e.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MemoryPropertyBag bag;
    try {
        bag = headless::ParseForm(text, "fuzz");
    } catch (const host::HostError& e) {
        fuzz::Check(e.Number() == headless::InvalidFormFile || e.Number() == host::ErrorNumber::InvalidPicture,
                    std::string("a refused form has an unexpected error number: ") + e.what());
        return 0;
    }
    CheckSameBags(bag, ParseOwnOutput(Format(bag)));

    // A bar loads it, vertical at first, so that a loaded orientation or
    // skin lays the parts out anew; a load the control refuses (a value of
    // the wrong kind) keeps the keys before it, and the bar keeps the
    // control as the load left it.
    headless::Desktop desktop;
    desktop.MovePointer(0, 0);  // away from the control
    Bar placed(desktop, {.widthPx = 17, .heightPx = 120, .savedForm = &bag, .valueRule = ValueRule::FollowsThumb,
                         .failedCreation = FailedCreation::KeepsControl});
    const bool loaded = placed.CreationError() == nullptr;
    try {
        placed.Resize(120, 17);
    } catch (const host::HostError&) {
    }
    const ctlScrollbar& bar = placed.Control();

    // Whatever a load gave the control saves again, and the saved form reads
    // back to the same values.
    MemoryPropertyBag saved(false);
    placed.Save(saved);
    const ControlRecord& rec = bar.Record();
    const bool finite = std::isfinite(rec.Min) && std::isfinite(rec.Max) && std::isfinite(rec.Value) &&
                        std::isfinite(rec.SmallChange) && std::isfinite(rec.LargeChange);
    if (loaded) fuzz::Check(finite, "a loaded form left a number that cannot be saved");
    if (finite) CheckSameBags(saved, ParseOwnOutput(Format(saved)));
    return 0;
}
