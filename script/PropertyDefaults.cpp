#include "script/PropertyDefaults.h"

#include "core/ctlScrollbar.h"
#include <velmora1/host/PropertyBag.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"

namespace velmora::script {

namespace {

// Keeps the default that comes with every write.
class DefaultsBag final : public host::PropertyBag {
public:
    host::Variant ReadProperty(const std::string&, const host::Variant& defaultValue) override { return defaultValue; }
    void WriteProperty(const std::string& name, const host::Variant&, const host::Variant& defaultValue) override {
        defaults[name] = defaultValue;
    }
    std::map<std::string, host::Variant> defaults;
};

std::map<std::string, host::Variant> AskAControl() {
    // A control of its own, never initialised: only asked for its defaults.
    headless::Desktop desktop;
    headless::HeadlessSite site(desktop, ctlScrollbar::Design());
    ctlScrollbar control(site.Site());
    site.Attach(&control);
    DefaultsBag bag;
    control.WriteProperties(bag);
    site.Attach(nullptr);
    return bag.defaults;
}

}  // namespace

const std::map<std::string, host::Variant>& PropertyDefaults() {
    static const std::map<std::string, host::Variant> defaults = AskAControl();
    return defaults;
}

}  // namespace velmora::script
