#pragma once
// The library-level service of the host runtime. An in-process component
// library describes itself once (LibraryRegistration) and forwards each of
// its four entry points to the function of the same name here.
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <velmora1/host/ControlDesign.h>
#include <velmora1/host/ControlSite.h>
#include <velmora1/host/HostedControl.h>
#include <velmora1/runtime/ResultCodes.h>

namespace velmora::runtime {

// OLEMISC flags a control class registers, telling a container how to host it.
namespace MiscStatus {
constexpr uint32_t RecomposeOnResize = 0x1;
constexpr uint32_t CantLinkInside = 0x10;
constexpr uint32_t InsideOut = 0x80;
constexpr uint32_t ActivateWhenVisible = 0x100;
constexpr uint32_t SetClientSiteFirst = 0x20000;
}  // namespace MiscStatus

// What keeps a library loaded: live class objects and instances, and the
// locks hosts take with LockServer. One per library.
struct ModuleLocks {
    std::atomic<int64_t> objects{0};
    std::atomic<int64_t> locks{0};
};

struct ClassRegistration {
    std::string_view className;  // "ctlScrollbar"
    std::string_view progId;     // "Velmora1.ctlScrollbar"
    std::string_view clsid;      // registry form, "{...}"
    std::string_view defaultInterfaceName, defaultInterfaceIid;
    std::string_view eventInterfaceName, eventInterfaceIid;
    uint32_t miscStatus = 0;
    std::string_view threadingModel;  // "Apartment"
    uint32_t toolboxBitmapId = 0;     // a bitmap resource of the library
    const host::ControlDesign& (*design)() = nullptr;
    std::unique_ptr<host::HostedControl> (*create)(const host::ControlSite& site) = nullptr;
};

struct LibraryRegistration {
    std::string libraryPath;        // absolute path of the library file
    std::string_view libraryName;   // the type library's name, "Velmora1"
    std::string_view typeLibGuid;
    uint16_t typeLibMajor = 0, typeLibMinor = 0;
    std::span<const ClassRegistration> classes;
    std::span<const uint8_t> resources;  // the library's resource table (LibraryResources.h)
    ModuleLocks* locks = nullptr;
};

// Records every class, its ProgID, interfaces and type library in the
// registry file. Entries of other libraries are kept. SELFREG_E_CLASS when
// the registry cannot be read or written or a class lacks its toolbox
// bitmap; the registry file is then left as it was.
Result RegisterServer(const LibraryRegistration& library);

// Removes what RegisterServer recorded. A library that is not registered
// unregisters successfully.
Result UnregisterServer(const LibraryRegistration& library);

// A class object (ClassObject.h) for one of the library's classes.
// E_POINTER without an out pointer, CLASS_E_CLASSNOTAVAILABLE for a class
// the library does not have, E_NOINTERFACE for an interface other than the
// unknown or class-factory one.
Result GetClassObject(const LibraryRegistration& library, const char* clsid, const char* iid, void** out);

// S_OK when nothing keeps the library loaded, S_FALSE otherwise.
Result CanUnloadNow(const LibraryRegistration& library);

// Registry-form identifiers compare without regard to case.
bool SameGuid(std::string_view a, std::string_view b);

}  // namespace velmora::runtime
