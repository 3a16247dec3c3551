/*
 * Raises the host errors for an unknown member and for a Let or Set that the property's access
 * does not take; neither function returns, so a caller can end on the call.
 */
#pragma once
// The two failures of late-bound access that are not conversion errors.
#include <string>

#include "core/Automation.h"
#include <velmora1/host/HostError.h>

namespace velmora::automation {

[[noreturn]] inline void MemberNotFound(const std::string& what) {
    throw host::HostError(host::ErrorNumber::MemberNotFound,
                          "Object doesn't support this property or method: " + what);
}

// useInstead names the accepted form: a refused Let passes "Set".
[[noreturn]] inline void InvalidAssignment(const Property& property, const char* useInstead) {
    throw host::HostError(ErrorNumber::InvalidPropertyAssignment,
                          "Wrong number of arguments or invalid property assignment: " + std::string(property.name) +
                              " is assigned with " + useInstead);
}

}  // namespace velmora::automation
