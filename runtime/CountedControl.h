/*
 * Wraps another control and passes every host call on to it unchanged, adding nothing but the
 * bookkeeping of its own lifetime. The constructor raises the object count and the destructor
 * lowers it, so the two must stay paired. A method added to the HostedControl interface needs a
 * forwarding override here as well, or the wrapped control will not receive the call.
 */
#pragma once
// A control created through a class object, counted among the objects that
// keep its library loaded until the host deletes it.
#include <memory>
#include <string>

#include <velmora1/host/HostedControl.h>
#include <velmora1/runtime/Registration.h>

namespace velmora::runtime {

class CountedControl final : public host::HostedControl {
public:
    CountedControl(std::unique_ptr<host::HostedControl> control, ModuleLocks& locks)
        : control_(std::move(control)), locks_(locks) {
        ++locks_.objects;
    }
    // The control goes first: its code lives in the library the count protects.
    ~CountedControl() override {
        // Members are destroyed only after the destructor body has run, so without this explicit
        // reset the count would fall while the wrapped control still had its destructor to run.
        control_.reset();
        --locks_.objects;
    }
    // A copy would not pass through the counting constructor, yet its destructor would still lower
    // the count.
    CountedControl(const CountedControl&) = delete;
    CountedControl& operator=(const CountedControl&) = delete;

    void Initialize() override { control_->Initialize(); }
    void InitProperties() override { control_->InitProperties(); }
    void ReadProperties(host::PropertyBag& bag) override { control_->ReadProperties(bag); }
    void WriteProperties(host::PropertyBag& bag) override { control_->WriteProperties(bag); }
    void Resize() override { control_->Resize(); }
    void Show() override { control_->Show(); }
    void AmbientChanged(const std::string& propertyName) override { control_->AmbientChanged(propertyName); }
    void MouseDown(host::SurfaceIndex s, int16_t button, int16_t shift, host::Single x, host::Single y) override {
        control_->MouseDown(s, button, shift, x, y);
    }
    void MouseMove(host::SurfaceIndex s, int16_t buttons, int16_t shift, host::Single x, host::Single y) override {
        control_->MouseMove(s, buttons, shift, x, y);
    }
    void MouseUp(host::SurfaceIndex s, int16_t button, int16_t shift, host::Single x, host::Single y) override {
        control_->MouseUp(s, button, shift, x, y);
    }
    void DblClick(host::SurfaceIndex s) override { control_->DblClick(s); }
    void TimerTick(host::TimerIndex timer) override { control_->TimerTick(timer); }

private:
    std::unique_ptr<host::HostedControl> control_;
    // Held by reference, so the counters must outlive every wrapper.
    ModuleLocks& locks_;
};

}  // namespace velmora::runtime
