#pragma once
// The defaults of the control's properties, by name, as the control itself
// hands them to a property bag when it saves.
#include <map>
#include <string>

#include <velmora1/host/Variant.h>

namespace velmora::script {

const std::map<std::string, host::Variant>& PropertyDefaults();

}  // namespace velmora::script
