/*
 * Describes the library to the host runtime in one object: a single class entry with its factory,
 * the type library's identity, the resource table and the module locks. The object is put together
 * on the first request and then kept, so later calls get the same one.
 */
#include "library/Velmora1Registration.h"

#include <memory>

#include "core/Automation.h"
#include "core/ctlScrollbar.h"
#include "library/LibraryPath.h"
#include "library/LibraryResources.h"

namespace velmora::library {
namespace {

std::unique_ptr<host::HostedControl> CreateScrollbar(const host::ControlSite& site) {
    return std::make_unique<ctlScrollbar>(site);
}

const runtime::ClassRegistration Classes[] = {{
    .className = automation::ClassName,
    .progId = ProgId,
    .clsid = automation::ClassGuid,
    .defaultInterfaceName = automation::DefaultInterfaceName,
    .defaultInterfaceIid = automation::DefaultInterfaceGuid,
    .eventInterfaceName = automation::EventInterfaceName,
    .eventInterfaceIid = automation::EventInterfaceGuid,
    .miscStatus = ControlMiscStatus,
    .threadingModel = ThreadingModel,
    .toolboxBitmapId = ToolboxBitmapId,
    .design = &ctlScrollbar::Design,
    .create = &CreateScrollbar,
}};

runtime::ModuleLocks Locks;

runtime::LibraryRegistration Describe() {
    runtime::LibraryRegistration r;
    // The address of a function compiled into this library leads the lookup to the library's own
    // file, not to the program that loaded it.
    r.libraryPath = LibraryPathOf(reinterpret_cast<const void*>(&Registration));
    r.libraryName = automation::LibraryName;
    r.typeLibGuid = automation::LibraryGuid;
    r.typeLibMajor = automation::LibraryMajorVersion;
    r.typeLibMinor = automation::LibraryMinorVersion;
    r.classes = Classes;
    r.resources = {ResourceTable, ResourceTableSize};
    r.locks = &Locks;
    return r;
}

}  // namespace

const runtime::LibraryRegistration& Registration() {
    // A local static is initialised once even when threads race, so the path is looked up a single
    // time.
    static const runtime::LibraryRegistration registration = Describe();
    return registration;
}

}  // namespace velmora::library
