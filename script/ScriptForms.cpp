// 'load' and 'save': the control's properties through a saved-form file.
#include "script/ScriptHost.h"
#include "forms/FormFile.h"
#include "hosts/headless/HeadlessPicture.h"

namespace velmora::script {

void ScriptHost::Load(const std::string& path, int width, int height) {
    // The file is read before anything is replaced: a form that cannot be
    // read leaves the previous control as it was.
    const headless::MemoryPropertyBag bag = headless::LoadFormFile(path);
    Place(width, height, &bag);
}

void ScriptHost::Save(const std::string& path) {
    // A write the bag refuses ends the save there, and no file is written.
    headless::MemoryPropertyBag bag(true, &Faults());
    Control().WriteProperties(bag);
    const auto entries = bag.Entries();
    for (const auto& [name, value] : entries)
        if (const auto* picture = std::get_if<host::PictureRef>(&value)) bag.Set(name, headless::Unwrap(*picture));
    headless::SaveFormFile(path, bag);
}

}  // namespace velmora::script
