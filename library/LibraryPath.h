#pragma once
#include <string>

namespace velmora::library {

// Absolute path of the shared library that holds `address`, or empty when it
// cannot be found out. The registry records this path, so it must not depend
// on the working folder the library was loaded from.
std::string LibraryPathOf(const void* address);

}  // namespace velmora::library
