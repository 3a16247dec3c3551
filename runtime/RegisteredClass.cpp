/*
 * Turns a ProgID or CLSID into a loaded component class that can create controls. Open resolves
 * the name through the registry, loads the library it names, and obtains the class object and its
 * design; CreateInstance then goes through that class object. Both report failure by throwing a
 * runtime_error that names the library or class. The destructor gives the class object back before
 * it asks whether the library may be unloaded.
 */
#include <velmora1/runtime/RegisteredClass.h>

#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>

#include <velmora1/runtime/Registration.h>
#include <velmora1/runtime/ResultCodes.h>

namespace velmora::runtime {
namespace {

// The cast to unsigned shows negative codes in their usual form: -1 becomes 0xFFFFFFFF. The ten
// characters and the terminator fit the buffer.
std::string Hex(Result r) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(r));
    return text;
}

// The CLSID of a ProgID, or the CLSID itself when that is what was given.
std::string ClassIdOf(const nlohmann::json& registry, std::string_view name) {
    // Indexing a const json object requires the key to exist; LoadRegistry guarantees this by
    // filling in absent sections.
    const auto& progIds = registry["progIds"];
    if (auto it = progIds.find(std::string(name)); it != progIds.end() && it->is_string())
        return it->get<std::string>();
    // A ProgID must match exactly, but a CLSID matches in either letter case. The registry's own
    // spelling is returned, because Open uses it as an exact key.
    for (const auto& [clsid, entry] : registry["classes"].items()) {
        if (SameGuid(clsid, name)) return clsid;
    }
    throw std::runtime_error("no class " + std::string(name) + " is registered");
}

}  // namespace

std::unique_ptr<RegisteredClass> RegisteredClass::Open(std::string_view progIdOrClsid,
                                                       const std::filesystem::path& registryFile) {
    const nlohmann::json registry = LoadRegistry(registryFile);
    // Owned from the start, so a throw at any later step runs the destructor, which releases
    // whatever has been acquired by then.
    std::unique_ptr<RegisteredClass> cls(new RegisteredClass);
    cls->clsid_ = ClassIdOf(registry, progIdOrClsid);
    // A ProgID may name a CLSID that has no class entry. The empty object used in its place leads
    // to the error about a missing library below.
    const auto& entry = registry["classes"].value(cls->clsid_, nlohmann::json::object());
    if (!entry.contains("server") || !entry["server"].is_string())
        throw std::runtime_error("the class " + cls->clsid_ + " has no library registered");
    cls->server_ = entry["server"].get<std::string>();

    // RTLD_NOW makes unresolved functions fail here and not at some later call. RTLD_LOCAL keeps
    // the library's symbols, whose entry points have the same names in each component library, out
    // of the lookups of others.
    cls->handle_ = dlopen(cls->server_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!cls->handle_) throw std::runtime_error("cannot load " + cls->server_ + ": " + dlerror());
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(cls->handle_, "DllGetClassObject"));
    cls->canUnloadNow_ = reinterpret_cast<DllCanUnloadNowFn>(dlsym(cls->handle_, "DllCanUnloadNow"));
    if (!getClassObject || !cls->canUnloadNow_)
        throw std::runtime_error(cls->server_ + " is not a component library");

    void* out = nullptr;
    if (const Result r = getClassObject(cls->clsid_.c_str(), IID_IClassFactory, &out); r != S_OK || !out)
        throw std::runtime_error(cls->server_ + " gives no class object for " + cls->clsid_ + " (" + Hex(r) + ")");
    cls->factory_ = static_cast<VelmoraClassObject*>(out);
    cls->design_ = cls->factory_->vtbl->Design(cls->factory_);
    if (!cls->design_) throw std::runtime_error(cls->server_ + " gives no design for " + cls->clsid_);
    return cls;
}

RegisteredClass::~RegisteredClass() {
    // The class object itself counts as a live object, so it must be released before canUnloadNow_
    // can answer S_OK. If controls are still alive, the library stays loaded, since their code is
    // in it.
    if (factory_) factory_->vtbl->Release(factory_);
    if (handle_ && (!canUnloadNow_ || canUnloadNow_() == S_OK)) dlclose(handle_);
}

std::unique_ptr<host::HostedControl> RegisteredClass::CreateInstance(const host::ControlSite& site) {
    void* out = nullptr;
    if (const Result r = factory_->vtbl->CreateInstance(factory_, &site, &out); r != S_OK || !out)
        throw std::runtime_error(server_ + " could not create " + clsid_ + " (" + Hex(r) + ")");
    // The caller becomes the owner. Deleting the control is what lowers the library's object
    // count.
    return std::unique_ptr<host::HostedControl>(static_cast<host::HostedControl*>(out));
}

}  // namespace velmora::runtime
