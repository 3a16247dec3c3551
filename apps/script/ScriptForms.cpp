// 'load' and 'save': the control's properties through a saved-form file.
#include "apps/script/ScriptHost.h"
#include "host/headless/FormFile.h"

namespace velmora::script {

void ScriptHost::Load(const std::string& path, int width, int height) {
    // The file is read before anything is replaced: a form that cannot be
    // read leaves the previous control as it was.
    headless::MemoryPropertyBag bag = headless::LoadFormFile(path);
    Place(width, height, &bag);
}

void ScriptHost::Save(const std::string& path) {
    headless::MemoryPropertyBag bag;
    Bar().WriteProperties(bag);
    headless::SaveFormFile(path, bag);
}

}  // namespace velmora::script
