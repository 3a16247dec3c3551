// Creating controls through the class object of the loaded Velmora1.ocx, and
// the count of what keeps the library loaded.
#include <gtest/gtest.h>

#include <memory>

#include "LibraryTestSupport.h"
#include "core/Automation.h"
#include <velmora1/host/HostedControl.h>
#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include "forms/MemoryPropertyBag.h"
#include <velmora1/runtime/ResultCodes.h>

namespace velmora::testing {
namespace {

using host::SurfaceIndex;
using namespace runtime;

// Kept as a std::string because the entry points take null-terminated char pointers.
const std::string Clsid(automation::ClassGuid);

// Each test starts with the library open and one reference to its class object in factory. A test
// that releases that reference itself must set factory to null, or TearDown releases it a second
// time.
class ClassObject : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(ocx.GetClassObject, nullptr) << dlerror();
        void* out = nullptr;
        ASSERT_EQ(ocx.GetClassObject(Clsid.c_str(), IID_IClassFactory, &out), S_OK);
        factory = static_cast<VelmoraClassObject*>(out);
        ASSERT_NE(factory, nullptr);
    }
    // This runs even when an ASSERT in SetUp failed and the test body was skipped, so factory may
    // still be null here.
    void TearDown() override {
        if (factory) factory->vtbl->Release(factory);
    }

    // A control the way a host makes one: a site built from the class's own
    // design, then the instance on it.
    std::unique_ptr<host::HostedControl> Create(headless::HeadlessSite& site) {
        // This local ends when Create returns, while the control lives on, so the pointer passed
        // to CreateInstance is good for the duration of that call only.
        const host::ControlSite controlSite = site.Site();
        void* out = nullptr;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one. A refused creation leaves out null, and the caller gets a
        // null control.
        EXPECT_EQ(factory->vtbl->CreateInstance(factory, &controlSite, &out), S_OK);
        std::unique_ptr<host::HostedControl> control(static_cast<host::HostedControl*>(out));
        site.Attach(control.get());
        return control;
    }

    // The window's origin is converted to screen coordinates because the pointer moves in those.
    // Press and release happen at the same point, so they make one full click on the part.
    void ClickCentreOf(headless::HeadlessSite& site, SurfaceIndex part) {
        const headless::Window& w = site.Surface(part).GetWindow();
        const host::POINT origin = desktop.ScreenOrigin(w);
        desktop.MovePointer(origin.x + w.width / 2, origin.y + w.height / 2);
        desktop.PressButton(host::MouseButton::Left);
        desktop.ReleaseButton(host::MouseButton::Left);
    }

    // Members are destroyed in reverse order, so the library, declared first, outlives desktop.
    // Controls are locals of the test bodies and are gone before any member, which matters because
    // their code lives in the library.
    LoadedLibrary ocx{VELMORA_OCX_PATH};
    VelmoraClassObject* factory = nullptr;
    headless::Desktop desktop;
};

TEST_F(ClassObject, CreatesAControlThatLoadsStepsAndSavesOnAHeadlessSite) {
    const host::ControlDesign* design = factory->vtbl->Design(factory);
    ASSERT_NE(design, nullptr);
    headless::HeadlessSite site(desktop, *design, 17, 81);
    auto control = Create(site);
    ASSERT_NE(control, nullptr);

    // Only Max and Value are stored, so the step size is left to its default. The click then takes
    // Value from 50 to 51, and Max must come back as the 200 that was loaded.
    headless::MemoryPropertyBag saved;
    saved.Set("Max", 200.0);
    saved.Set("Value", 50.0);
    control->Initialize();
    control->ReadProperties(saved);
    control->Show();

    ClickCentreOf(site, SurfaceIndex::Picture3);  // the down arrow steps once, on release
    EXPECT_EQ(site.EventCount(host::ControlEvent::Change), 1);

    headless::MemoryPropertyBag bag(/*omitDefaults=*/false);
    control->WriteProperties(bag);
    ASSERT_NE(bag.Find("Max"), nullptr);
    EXPECT_EQ(host::VariantToDouble(*bag.Find("Max")), 200.0);
    EXPECT_EQ(host::VariantToDouble(*bag.Find("Value")), 51.0);
    // The control is declared after the site and so is destroyed before it. Detaching first keeps
    // the site from holding a pointer to a dead control.
    site.Attach(nullptr);
}

TEST_F(ClassObject, ANewlyPlacedControlTakesItsDefaults) {
    headless::HeadlessSite site(desktop, *factory->vtbl->Design(factory));
    auto control = Create(site);
    control->Initialize();
    control->InitProperties();
    control->Resize();
    control->Show();

    // This bag leaves out values equal to their defaults, so a single remaining entry means
    // InitProperties set something that WriteProperties does not regard as the default.
    headless::MemoryPropertyBag bag(/*omitDefaults=*/true);
    control->WriteProperties(bag);
    EXPECT_TRUE(bag.Entries().empty()) << bag.Entries().size() << " keys differ from their defaults";
    site.Attach(nullptr);
}

// Takes away one holder at a time and asks after each step: class object and instance, instance
// alone, nothing, then a server lock alone.
TEST_F(ClassObject, TheLibraryStaysLoadedWhileAnyClassObjectInstanceOrLockLives) {
    headless::HeadlessSite site(desktop, *factory->vtbl->Design(factory));
    auto control = Create(site);
    EXPECT_EQ(ocx.CanUnloadNow(), S_FALSE) << "class object and instance alive";

    factory->vtbl->Release(factory);
    // Stops TearDown from releasing the reference given up above.
    factory = nullptr;
    EXPECT_EQ(ocx.CanUnloadNow(), S_FALSE) << "instance alive";

    control->Initialize();
    site.Attach(nullptr);
    control.reset();
    EXPECT_EQ(ocx.CanUnloadNow(), S_OK);

    void* out = nullptr;
    ASSERT_EQ(ocx.GetClassObject(Clsid.c_str(), IID_IUnknown, &out), S_OK);
    auto* second = static_cast<VelmoraClassObject*>(out);
    EXPECT_EQ(second->vtbl->LockServer(second, 1), S_OK);
    // With this reference gone, the lock is the only thing left that can hold the library.
    second->vtbl->Release(second);
    EXPECT_EQ(ocx.CanUnloadNow(), S_FALSE) << "server lock held";

    // The lock belongs to the library and not to the object that took it, so a newly fetched class
    // object can undo it.
    ASSERT_EQ(ocx.GetClassObject(Clsid.c_str(), IID_IClassFactory, &out), S_OK);
    second = static_cast<VelmoraClassObject*>(out);
    EXPECT_EQ(second->vtbl->LockServer(second, 0), S_OK);
    // An unlock without a lock is refused instead of pinning the library for good.
    EXPECT_EQ(second->vtbl->LockServer(second, 0), E_UNEXPECTED);
    second->vtbl->Release(second);
    EXPECT_EQ(ocx.CanUnloadNow(), S_OK);
}

TEST_F(ClassObject, QueryInterfaceAddsAReferenceForTheFactoryInterfacesOnly) {
    void* out = nullptr;
    EXPECT_EQ(factory->vtbl->QueryInterface(factory, IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, factory);
    // The query raised the count from 1 to 2, so this release returns 1 and the fixture's own
    // reference stays valid for the calls below.
    EXPECT_EQ(factory->vtbl->Release(factory), 1u);

    // Starts as a non-null pointer, so the null check below proves that a refused query clears it.
    out = factory;
    EXPECT_EQ(factory->vtbl->QueryInterface(factory, std::string(automation::DefaultInterfaceGuid).c_str(), &out),
              E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->vtbl->QueryInterface(factory, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ClassObject, RefusesToCreateWithoutASiteOrAnOutPointer) {
    void* out = factory;
    EXPECT_EQ(factory->vtbl->CreateInstance(factory, nullptr, &out), E_POINTER);
    EXPECT_EQ(out, nullptr);
    headless::HeadlessSite site(desktop, *factory->vtbl->Design(factory));
    const host::ControlSite controlSite = site.Site();
    EXPECT_EQ(factory->vtbl->CreateInstance(factory, &controlSite, nullptr), E_POINTER);
    // Gives up the fixture's only reference, so anything still counted could only come from the
    // two refused calls.
    factory->vtbl->Release(factory);
    factory = nullptr;
    EXPECT_EQ(ocx.CanUnloadNow(), S_OK) << "a refused creation left something counted";
}

// Uses no fixture, since a class object held by one would keep the final CanUnloadNow from
// answering S_OK.
TEST(ClassObjectLookup, AnswersWithTheResultAHostExpects) {
    LoadedLibrary ocx{VELMORA_OCX_PATH};
    ASSERT_NE(ocx.GetClassObject, nullptr) << dlerror();
    std::string lowerClsid = Clsid;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    // The lowered copy shows that class ids match whatever their case.
    for (char& c : lowerClsid) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string defaultIid(automation::DefaultInterfaceGuid);
    struct Case {
        const char* clsid;
        const char* iid;
        bool withOut;
        Result expected;
    } cases[] = {
        {Clsid.c_str(), IID_IClassFactory, true, S_OK},
        {lowerClsid.c_str(), IID_IUnknown, true, S_OK},
        {"{00000000-0000-0000-0000-000000000000}", IID_IClassFactory, true, CLASS_E_CLASSNOTAVAILABLE},
        {"Velmora1.ctlScrollbar", IID_IClassFactory, true, CLASS_E_CLASSNOTAVAILABLE},
        {Clsid.c_str(), defaultIid.c_str(), true, E_NOINTERFACE},
        {Clsid.c_str(), IID_IClassFactory, false, E_POINTER},
        {nullptr, IID_IClassFactory, true, E_INVALIDARG},
        {Clsid.c_str(), nullptr, true, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        // A non-null marker that is never dereferenced: if a failed lookup left the pointer alone,
        // the null check below would catch it.
        void* out = reinterpret_cast<void*>(0x1);
        const Result r = ocx.GetClassObject(c.clsid, c.iid, c.withOut ? &out : nullptr);
        EXPECT_EQ(static_cast<uint32_t>(r), static_cast<uint32_t>(c.expected))
            << (c.clsid ? c.clsid : "null") << " " << (c.iid ? c.iid : "null");
        if (!c.withOut) continue;
        if (r == S_OK) {
            ASSERT_NE(out, nullptr);
            auto* object = static_cast<VelmoraClassObject*>(out);
            // Each successful lookup hands out a reference, which must be returned for the unload
            // check after the loop to hold.
            object->vtbl->Release(object);
        } else {
            EXPECT_EQ(out, nullptr);
        }
    }
    EXPECT_EQ(ocx.CanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace velmora::testing
