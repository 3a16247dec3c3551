// The four entry points of Velmora1.ocx, the only symbols it exports. Each
// forwards to the host runtime's library-level service with the library's
// registration data.
#include <velmora1/runtime/ClassObject.h>
#include <velmora1/runtime/Registration.h>
#include "library/Velmora1Registration.h"

#define VELMORA_EXPORT extern "C" __attribute__((visibility("default")))

VELMORA_EXPORT int32_t DllRegisterServer() {
    return velmora::runtime::RegisterServer(velmora::library::Registration());
}

VELMORA_EXPORT int32_t DllUnregisterServer() {
    return velmora::runtime::UnregisterServer(velmora::library::Registration());
}

VELMORA_EXPORT int32_t DllGetClassObject(const char* clsid, const char* iid, void** out) {
    return velmora::runtime::GetClassObject(velmora::library::Registration(), clsid, iid, out);
}

VELMORA_EXPORT int32_t DllCanUnloadNow() {
    return velmora::runtime::CanUnloadNow(velmora::library::Registration());
}
