#pragma once
// The saved property set: 23 keys, given their defaults, read and written in
// one fixed order from one table. A row names the key, the record field and
// the default in the kind the key is written as; the field's type fixes how
// a saved value converts to it and in which kind the field is written.
#include <array>
#include <variant>

#include "core/ControlRecord.h"
#include <velmora1/host/Variant.h>

namespace velmora {

using SavedField = std::variant<double ControlRecord::*, EdgeType ControlRecord::*, OrientType ControlRecord::*,
                                OleColor ControlRecord::*, Boolean ControlRecord::*, PictureRef ControlRecord::*>;

struct SavedProperty {
    const char* key;
    SavedField field;
    host::Variant fallback;  // the default, in the kind the key is written as
};

// In the order they are initialised, read and written.
const std::array<SavedProperty, 23>& SavedProperties();

// Converts a saved value to the row's field and stores it; a value that does
// not convert fails with the host's error and leaves the field as it was.
void StoreSaved(ControlRecord& rec, const SavedProperty& property, const host::Variant& value);
// The row's field in the kind the key is written as.
host::Variant SavedValue(const ControlRecord& rec, const SavedProperty& property);

}  // namespace velmora
