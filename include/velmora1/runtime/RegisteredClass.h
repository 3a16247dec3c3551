#pragma once
// The host side of the registry: find a control class by ProgID or CLSID,
// load the library that serves it, and create controls through its class
// object.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <velmora1/host/ControlDesign.h>
#include <velmora1/host/ControlSite.h>
#include <velmora1/host/HostedControl.h>
#include <velmora1/runtime/ClassObject.h>
#include <velmora1/runtime/Registry.h>

namespace velmora::runtime {

class RegisteredClass {
public:
    // Throws std::runtime_error saying what is missing: the class in the
    // registry, its library file, an entry point, or the class object.
    static std::unique_ptr<RegisteredClass> Open(std::string_view progIdOrClsid,
                                                 const std::filesystem::path& registry = RegistryLocation());
    // Releases the class object, and unloads the library once it says
    // nothing keeps it loaded; a control still alive keeps it mapped.
    ~RegisteredClass();
    RegisteredClass(const RegisteredClass&) = delete;
    RegisteredClass& operator=(const RegisteredClass&) = delete;

    const std::string& Clsid() const { return clsid_; }
    const std::string& Server() const { return server_; }
    const host::ControlDesign& Design() const { return *design_; }

    // A new control on the site, before any notification. Throws
    // std::runtime_error with the library's result code when it refuses.
    std::unique_ptr<host::HostedControl> CreateInstance(const host::ControlSite& site);

private:
    RegisteredClass() = default;

    std::string clsid_, server_;
    void* handle_ = nullptr;
    DllCanUnloadNowFn canUnloadNow_ = nullptr;
    VelmoraClassObject* factory_ = nullptr;
    const host::ControlDesign* design_ = nullptr;
};

}  // namespace velmora::runtime
