// Registering and unregistering a component library in the registry file.
#include <exception>
#include <string>

#include <velmora1/runtime/LibraryResources.h>
#include <velmora1/runtime/Registration.h>
#include <velmora1/runtime/Registry.h>

namespace velmora::runtime {
namespace {

std::string Key(std::string_view s) { return std::string(s); }

// Major 2 and minor 1 give "2.1".
std::string TypeLibVersion(const LibraryRegistration& library) {
    return std::to_string(library.typeLibMajor) + "." + std::to_string(library.typeLibMinor);
}

// Each entry is assigned whole, so registering again replaces the earlier one, including a path
// that has changed. Entries of other libraries under other keys are left as they are.
void AddEntries(const LibraryRegistration& library, nlohmann::json& registry) {
    const std::string version = TypeLibVersion(library);
    registry["typeLibs"][Key(library.typeLibGuid)] = {
        {"name", library.libraryName}, {"version", version}, {"path", library.libraryPath}};
    for (const ClassRegistration& c : library.classes) {
        registry["interfaces"][Key(c.defaultInterfaceIid)] = {{"name", c.defaultInterfaceName},
                                                              {"typeLib", library.typeLibGuid}};
        registry["interfaces"][Key(c.eventInterfaceIid)] = {{"name", c.eventInterfaceName},
                                                            {"typeLib", library.typeLibGuid}};
        // RegisteredClass::Open reads "server" from this entry and loads that path.
        registry["classes"][Key(c.clsid)] = {
            {"name", c.className},
            {"progId", c.progId},
            {"server", library.libraryPath},
            {"threadingModel", c.threadingModel},
            {"miscStatus", c.miscStatus},
            {"toolboxBitmap", {{"file", library.libraryPath}, {"resource", c.toolboxBitmapId}}},
            {"typeLib", library.typeLibGuid},
            {"version", version},
            {"defaultInterface", c.defaultInterfaceIid},
            {"eventInterface", c.eventInterfaceIid},
            {"control", true}};
        // An entry another class held under this ProgID is overwritten, so the ProgID leads to the
        // class registered last.
        registry["progIds"][Key(c.progId)] = c.clsid;
    }
}

// Erasing an absent key changes nothing, so a library that is only partly registered can be
// removed too.
void RemoveEntries(const LibraryRegistration& library, nlohmann::json& registry) {
    for (const ClassRegistration& c : library.classes) {
        registry["classes"].erase(Key(c.clsid));
        // A ProgID that another class has taken over since is not ours to remove.
        auto& progIds = registry["progIds"];
        // If class A registered a ProgID and class B took it later, the entry holds B's CLSID and
        // removing A leaves it alone. The is_string test comes first because get would throw on a
        // value of another type.
        if (auto it = progIds.find(Key(c.progId));
            it != progIds.end() && it->is_string() && SameGuid(it->get<std::string>(), c.clsid))
            progIds.erase(it);
        registry["interfaces"].erase(Key(c.defaultInterfaceIid));
        registry["interfaces"].erase(Key(c.eventInterfaceIid));
    }
    registry["typeLibs"].erase(Key(library.typeLibGuid));
}

// Run before the registry is touched. The path must be absolute because it is stored and later
// opened by other processes, whose working directory may differ; a relative one would lead them
// elsewhere.
bool DescribesItself(const LibraryRegistration& library) {
    if (library.libraryPath.empty() || library.libraryPath.front() != '/') return false;
    for (const ClassRegistration& c : library.classes) {
        if (c.clsid.empty() || c.progId.empty()) return false;
        // A control class without its toolbox bitmap cannot be placed from a toolbox.
        if (!FindResource(library.resources, ResourceType::Bitmap, c.toolboxBitmapId)) return false;
    }
    return true;
}

}  // namespace

Result RegisterServer(const LibraryRegistration& library) {
    if (!DescribesItself(library)) return SELFREG_E_CLASS;
    try {
        // AddEntries changes only the copy in memory, which UpdateRegistry writes after the
        // callback returns. An exception thrown before that leaves the registry file as it was.
        UpdateRegistry(RegistryLocation(), [&](nlohmann::json& registry) { AddEntries(library, registry); });
        return S_OK;
    } catch (const std::exception&) {
        // The cause is dropped here: a lock that cannot be taken, a malformed registry and a
        // failed write all give the caller this one code.
        return SELFREG_E_CLASS;
    }
}

Result UnregisterServer(const LibraryRegistration& library) {
    try {
        const auto file = RegistryLocation();
        // Nothing was ever registered: nothing to remove, and no file to create.
        if (!std::filesystem::exists(file)) return S_OK;
        // The entries are removed from the registry as loaded under the lock, so changes another
        // process completed since the existence check are kept.
        UpdateRegistry(file, [&](nlohmann::json& registry) { RemoveEntries(library, registry); });
        return S_OK;
    } catch (const std::exception&) {
        return SELFREG_E_CLASS;
    }
}

}  // namespace velmora::runtime
