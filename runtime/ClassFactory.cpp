// Class objects, the instances they create, and the count of what keeps a
// library loaded.
#include <atomic>
#include <cctype>
#include <new>

#include <velmora1/host/HostError.h>
#include <velmora1/runtime/ClassObject.h>
#include "runtime/CountedControl.h"
#include <velmora1/runtime/Registration.h>

namespace velmora::runtime {
namespace {

// The C structure comes first so that a VelmoraClassObject* is the object.
struct ClassFactory {
    // Its address is what the host holds as the class object, and Self casts that address back to
    // the factory, so this member has to stay at offset zero.
    VelmoraClassObject base;
    // Starts at one for the reference GetClassObject hands to its caller, which is why no AddRef
    // follows the creation.
    std::atomic<uint32_t> refs{1};
    const ClassRegistration* cls;
    // Counters shared with the library and its controls. A factory adds one to objects from its
    // creation in GetClassObject until its last Release.
    ModuleLocks* locks;
};
static_assert(std::is_standard_layout_v<VelmoraClassObject>);

ClassFactory* Self(VelmoraClassObject* self) { return reinterpret_cast<ClassFactory*>(self); }

bool IsClassFactoryInterface(const char* iid) {
    return SameGuid(iid, IID_IUnknown) || SameGuid(iid, IID_IClassFactory);
}

uint32_t AddRef(VelmoraClassObject* self) { return ++Self(self)->refs; }

uint32_t Release(VelmoraClassObject* self) {
    ClassFactory* factory = Self(self);
    const uint32_t left = --factory->refs;
    if (left == 0) {
        // The pointer is copied out first because the factory is gone after the delete. The count
        // falls last, so CanUnloadNow cannot answer S_OK on account of this factory while it is
        // still being destroyed.
        ModuleLocks* locks = factory->locks;
        delete factory;
        --locks->objects;
    }
    return left;
}

int32_t QueryInterface(VelmoraClassObject* self, const char* iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // SameGuid takes string views, and a view must not be built from a null pointer, so null is
    // turned away before the comparison.
    if (!self || !iid) return E_INVALIDARG;
    if (!IsClassFactoryInterface(iid)) return E_NOINTERFACE;
    AddRef(self);
    *out = self;
    return S_OK;
}

const host::ControlDesign* Design(VelmoraClassObject* self) {
    return self ? &Self(self)->cls->design() : nullptr;
}

int32_t CreateInstance(VelmoraClassObject* self, const host::ControlSite* site, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!self || !site) return E_POINTER;
    ClassFactory* factory = Self(self);
    // Nothing may unwind into a host that only speaks result codes.
    try {
        // If create throws, no wrapper has been built and the object count is untouched. On
        // success the wrapper has counted itself, and release passes ownership to the host. The
        // cast matters because the receiver turns the void pointer back into a HostedControl, so
        // exactly that type has to go in.
        auto control = std::make_unique<CountedControl>(factory->cls->create(*site), *factory->locks);
        *out = static_cast<host::HostedControl*>(control.release());
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

int32_t LockServer(VelmoraClassObject* self, int32_t lock) {
    if (!self) return E_POINTER;
    std::atomic<int64_t>& locks = Self(self)->locks->locks;
    if (lock) {
        ++locks;
        return S_OK;
    }
    // An unlock without a lock would leave the count negative and the
    // library pinned for good; it is refused instead.
    int64_t held = locks.load();
    do {
        // With one lock held and two threads unlocking, both may read 1. One swaps it to 0; the
        // other's exchange fails, reloads held as 0 and ends here, so the count cannot drop below
        // zero.
        if (held <= 0) return E_UNEXPECTED;
    } while (!locks.compare_exchange_weak(held, held - 1));
    return S_OK;
}

constexpr VelmoraClassObjectVtbl FactoryVtbl = {QueryInterface, AddRef, Release, Design, CreateInstance, LockServer};

}  // namespace

// Letter case is ignored, so hex digits may be written either way. Everything else is compared as
// plain characters: "{AB}" equals "{ab}", but "AB" without braces does not.
bool SameGuid(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

Result GetClassObject(const LibraryRegistration& library, const char* clsid, const char* iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!clsid || !iid) return E_INVALIDARG;
    for (const ClassRegistration& cls : library.classes) {
        if (!SameGuid(clsid, cls.clsid)) continue;
        // The class is known here, so a wrong interface gets its own code;
        // CLASS_E_CLASSNOTAVAILABLE is left for a CLSID that matches no entry.
        if (!IsClassFactoryInterface(iid)) return E_NOINTERFACE;
        // The factory keeps the address of this registration entry and of the lock counters, so
        // both must outlive it. The object count is raised only after the allocation has
        // succeeded.
        auto* factory = new (std::nothrow) ClassFactory{{&FactoryVtbl}, {1}, &cls, library.locks};
        if (!factory) return E_OUTOFMEMORY;
        ++library.locks->objects;
        *out = &factory->base;
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

// Either count alone keeps the library loaded. If a host has released the factory but still owns
// one control, objects is 1 and the answer is S_FALSE.
Result CanUnloadNow(const LibraryRegistration& library) {
    return library.locks->objects.load() == 0 && library.locks->locks.load() == 0 ? S_OK : S_FALSE;
}

}  // namespace velmora::runtime
