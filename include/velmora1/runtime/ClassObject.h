#pragma once
// The class object a component library hands out from DllGetClassObject: a
// plain C structure of function pointers, so that a host and a library built
// apart agree on it without sharing C++ type information. A host asks it for
// the control's design, builds the surfaces and timers of that design, and
// then has it create the control on them.
//
// A class object is reference counted. While any class object, any instance
// it created or any server lock is alive, the library answers S_FALSE to
// DllCanUnloadNow and must stay loaded.
#include <cstdint>

namespace velmora::host {
struct ControlDesign;
struct ControlSite;
class HostedControl;
}  // namespace velmora::host

extern "C" {

struct VelmoraClassObject;

struct VelmoraClassObjectVtbl {
    // S_OK with *out set to the object (one more reference) for the unknown
    // and class-factory interface identifiers; E_NOINTERFACE otherwise.
    int32_t (*QueryInterface)(VelmoraClassObject* self, const char* iid, void** out);
    uint32_t (*AddRef)(VelmoraClassObject* self);
    uint32_t (*Release)(VelmoraClassObject* self);  // the count left; 0 frees the object

    // The surfaces and timers the host creates for every instance. Lives as
    // long as the library stays loaded.
    const velmora::host::ControlDesign* (*Design)(VelmoraClassObject* self);

    // Builds a control on the site, which must outlive it. On S_OK *out holds
    // a velmora::host::HostedControl* that the host deletes when it is done;
    // the control has had no notification yet. On failure *out is null.
    int32_t (*CreateInstance)(VelmoraClassObject* self, const velmora::host::ControlSite* site, void** out);

    // A non-zero lock keeps the library loaded without any object; zero
    // takes one lock back.
    int32_t (*LockServer)(VelmoraClassObject* self, int32_t lock);
};

struct VelmoraClassObject {
    const VelmoraClassObjectVtbl* vtbl;
};

// The four entry points every in-process component library exports.
using DllRegisterServerFn = int32_t (*)();
using DllUnregisterServerFn = int32_t (*)();
using DllGetClassObjectFn = int32_t (*)(const char* clsid, const char* iid, void** out);
using DllCanUnloadNowFn = int32_t (*)();

}  // extern "C"

namespace velmora::runtime {

// Interface identifiers a class object answers to, in registry form.
inline constexpr const char* IID_IUnknown = "{00000000-0000-0000-C000-000000000046}";
inline constexpr const char* IID_IClassFactory = "{00000001-0000-0000-C000-000000000046}";

}  // namespace velmora::runtime
