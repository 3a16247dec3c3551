#include <velmora1/Bar.h>

#include <velmora1/Skin.h>

#include <optional>

#include "bar/BarSteps.h"
#include "bar/ImagePictures.h"
#include "bar/LooksOnControl.h"
#include "bar/SkinOnControl.h"
#include "core/Numeric.h"
#include "core/ctlScrollbar.h"
#include "hostkit/ContainerUnits.h"
#include <velmora1/hostkit/ControlPlace.h>
#include <velmora1/host/HostError.h>

namespace velmora {

namespace {

// A bar created without a size is as wide as a bevel-drawn part and as long
// as the control's design.
constexpr int DefaultAcrossPx = BevelPartLengthPx;
static_assert(BevelPartLengthPx == BevelLength, "the bar's bevel length is the control's");
static_assert(FreeTrackLengthPx == MinimumFreeTrackPx, "the bar's free track is the control's");
constexpr int DefaultAlongPx = 81;

// As the control clamps an assigned value: the lower bound first, so that a
// reversed range ends at its upper bound.
double ClampAsAssigned(double v, double lo, double hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

BarEvent BarEventOf(host::ControlEvent event) {
    return event == host::ControlEvent::Scroll ? BarEvent::Scroll : BarEvent::Change;
}

}  // namespace

// The Bar's own entry between the place and the control: every notification
// the host delivers passes through it as a step, and the place reports the
// control's events and property changes, and the wheel, to it.
class Bar::Impl final : public host::HostedControl, public host::PlaceObserver, public host::WheelListener {
public:
    Impl(Bar& owner, host::ControlHost& host, const BarOptions& options);
    ~Impl() override;

    template <class F>
    void Keeping(F&& f) {
        steps_.Run(app::StepKind::KeepsValue, std::forward<F>(f));
    }
    template <class F>
    void Moving(F&& f) {
        steps_.Run(app::StepKind::MovesValue, std::forward<F>(f));
    }

    ctlScrollbar& Control() { return *control_; }
    host::ControlPlace& Place() { return *place_; }
    app::BarSteps& Steps() { return steps_; }
    const host::HostError* CreationError() const { return creationError_ ? &*creationError_ : nullptr; }

    void ApplySkin(const Skin* skin);
    void Turn(Orientation orientation);

    // ---- notifications from the place. The bar runs the start-up itself;
    // a host that delivers it again is passed through.
    void Initialize() override { Moving([&] { control_->Initialize(); }); }
    void InitProperties() override { Moving([&] { control_->InitProperties(); }); }
    void ReadProperties(host::PropertyBag& bag) override { Moving([&] { control_->ReadProperties(bag); }); }
    void WriteProperties(host::PropertyBag& bag) override { Keeping([&] { control_->WriteProperties(bag); }); }
    void Resize() override { Keeping([&] { control_->Resize(); }); }
    void Show() override { Keeping([&] { control_->Show(); }); }
    void AmbientChanged(const std::string& name) override { Keeping([&] { control_->AmbientChanged(name); }); }
    // Interaction moves the value only when it raises an event; a hover
    // repaint keeps it.
    void MouseDown(host::SurfaceIndex s, int16_t b, int16_t shift, Single x, Single y) override {
        Keeping([&] { control_->MouseDown(s, b, shift, x, y); });
    }
    void MouseMove(host::SurfaceIndex s, int16_t b, int16_t shift, Single x, Single y) override {
        Keeping([&] { control_->MouseMove(s, b, shift, x, y); });
    }
    void MouseUp(host::SurfaceIndex s, int16_t b, int16_t shift, Single x, Single y) override {
        Keeping([&] { control_->MouseUp(s, b, shift, x, y); });
    }
    void DblClick(host::SurfaceIndex s) override { Keeping([&] { control_->DblClick(s); }); }
    void TimerTick(host::TimerIndex t) override { Keeping([&] { control_->TimerTick(t); }); }

    void EventRaised(host::ControlEvent event) override {
        steps_.EventRaised(BarEventOf(event));
        if (owner_.onRawEvent) owner_.onRawEvent(BarEventOf(event));
    }
    void PropertyChanged(const std::string&) override {}
    void WheelTurned(int notches, int linesPerNotch) override { owner_.Wheel(notches, linesPerNotch); }

private:
    void Create(const BarOptions& options);
    void Detach() {
        place_->SetWheelListener(nullptr);
        place_->SetObserver(nullptr);
        place_->Attach(nullptr);
    }
    double Restore(double kept);
    void Deliver(BarEvent event, double value);

    Bar& owner_;
    app::BarSteps steps_;
    std::unique_ptr<host::ControlPlace> place_;
    std::unique_ptr<ctlScrollbar> control_;
    std::optional<Skin> skin_;
    // The last value put back and what the control showed for it: a kept
    // value the control rounds (a bound between whole units) is not put
    // back again at every step.
    std::optional<double> restoredTarget_;
    double restoredShown_ = 0;
    std::optional<host::HostError> creationError_;
};

Bar::Impl::Impl(Bar& owner, host::ControlHost& host, const BarOptions& options)
    : owner_(owner),
      steps_({[this] { return control_->Value(); }, [this](double kept) { return Restore(kept); },
              [this](BarEvent e, double v) { Deliver(e, v); },
              [this](double v) {
                  if (owner_.onValueChanged) owner_.onValueChanged(v);
              }},
             options.valueRule) {
    host::CheckClientSize(options.widthPx, options.heightPx);
    const bool horizontal = options.orientation == Orientation::Horizontal;
    const bool sized = options.widthPx > 0 && options.heightPx > 0;
    const int width = options.widthPx > 0 ? options.widthPx : horizontal ? DefaultAlongPx : DefaultAcrossPx;
    const int height = options.heightPx > 0 ? options.heightPx : horizontal ? DefaultAcrossPx : DefaultAlongPx;
    place_ = host.CreatePlace(ctlScrollbar::Design(), width, height);
    control_ = std::make_unique<ctlScrollbar>(place_->Site());
    place_->Attach(this);
    place_->SetObserver(this);
    place_->SetWheelListener(this);
    try {
        Create(options);
    } catch (const host::HostError& e) {
        if (options.failedCreation != FailedCreation::KeepsControl) {
            Detach();
            throw;
        }
        creationError_ = e;
        steps_.Settle(control_->Value());
    } catch (...) {
        Detach();
        throw;
    }
    steps_.SetLaidOut(sized);
}

Bar::Impl::~Impl() {
    Detach();
    control_.reset();
    place_.reset();
}

// The life of a newly placed (or loaded) control: Initialize, the defaults
// or the saved form, then Resize and Show. A horizontal bar is turned before
// its first Resize, which would otherwise lengthen it to the minimum of a
// vertical one. The range, steps, skin and value are set once the bar has
// its layout, so that the value lands on the track it is shown on.
void Bar::Impl::Create(const BarOptions& options) {
    double value = options.value;
    Moving([&] {
        control_->Initialize();
        if (options.savedForm) {
            control_->ReadProperties(*options.savedForm);
            value = control_->Value();
        } else {
            control_->InitProperties();
            if (options.orientation == Orientation::Horizontal) control_->Orientation(Horizontal);
        }
        control_->Resize();
        control_->Show();
        // Only what differs from the defaults: each setter repaints.
        if (!options.savedForm) {
            if (control_->Min() != options.minimum) control_->Min(options.minimum);
            if (control_->Max() != options.maximum) control_->Max(options.maximum);
            const int16_t smallChange = numeric::ToInteger(options.smallChange);
            const int16_t largeChange = numeric::ToInteger(options.largeChange);
            if (control_->SmallChange() != smallChange) control_->SmallChange(smallChange);
            if (control_->LargeChange() != largeChange) control_->LargeChange(largeChange);
        }
        if (options.skin) ApplySkin(options.skin);
        if (control_->Value() != value) control_->Value(value);
    });
    steps_.Settle(control_->Value());
}

double Bar::Impl::Restore(double kept) {
    const double target = ClampAsAssigned(kept, control_->Min(), control_->Max());
    const double shown = control_->Value();
    if (shown == target || (restoredTarget_ == target && shown == restoredShown_)) return target;
    control_->Value(target);
    restoredTarget_ = target;
    restoredShown_ = control_->Value();
    return target;
}

void Bar::Impl::Deliver(BarEvent event, double value) {
    const auto& callback = event == BarEvent::Scroll ? owner_.onScroll : owner_.onChange;
    if (callback) callback(value);
}

void Bar::Impl::ApplySkin(const Skin* skin) {
    if (skin) skin_ = *skin;
    else skin_.reset();
    const bool horizontal = control_->Orientation() != Verticle;
    if (skin_) app::SetSkinPictures(*control_, horizontal ? skin_->horizontal : skin_->vertical);
    else app::ClearSkinPictures(*control_);
}

void Bar::Impl::Turn(Orientation orientation) {
    control_->Orientation(orientation == Orientation::Horizontal ? Horizontal : Verticle);
    if (skin_) app::SetSkinPictures(*control_, orientation == Orientation::Horizontal ? skin_->horizontal : skin_->vertical);
}

// ---- Bar

Bar::Bar(host::ControlHost& host, const BarOptions& options) : impl_(std::make_unique<Impl>(*this, host, options)) {}
Bar::~Bar() = default;

const host::HostError* Bar::CreationError() const { return impl_->CreationError(); }

double Bar::Value() const { return impl_->Control().Value(); }
void Bar::SetValue(double value) {
    impl_->Moving([&] { impl_->Control().Value(value); });
}
double Bar::Minimum() const { return impl_->Control().Min(); }
double Bar::Maximum() const { return impl_->Control().Max(); }
void Bar::SetMinimum(double minimum) {
    impl_->Keeping([&] { impl_->Control().Min(minimum); });
}
void Bar::SetMaximum(double maximum) {
    impl_->Keeping([&] { impl_->Control().Max(maximum); });
}
void Bar::SetRange(double minimum, double maximum) {
    impl_->Keeping([&] {
        impl_->Control().Min(minimum);
        impl_->Control().Max(maximum);
    });
}
int Bar::SmallChange() const { return impl_->Control().SmallChange(); }
int Bar::LargeChange() const { return impl_->Control().LargeChange(); }
void Bar::SetSmallChange(int step) {
    impl_->Keeping([&] { impl_->Control().SmallChange(numeric::ToInteger(step)); });
}
void Bar::SetLargeChange(int step) {
    impl_->Keeping([&] { impl_->Control().LargeChange(numeric::ToInteger(step)); });
}
void Bar::Wheel(double notches, int linesPerNotch) {
    impl_->Moving([&] {
        ctlScrollbar& control = impl_->Control();
        const double step = numeric::Multiply(notches * linesPerNotch, control.Record().SmallChange);
        const double target = ClampAsAssigned(numeric::Add(control.Value(), step), control.Min(), control.Max());
        if (target == control.Value()) return;
        // Raised through the host as the control raises its own: before the
        // step, so that the host's handler and onRawEvent see the value
        // before it, and onChange the value after.
        impl_->Place().Site().container.RaiseEvent(host::ControlEvent::Change);
        control.Value(target);
    });
}
ValueRule Bar::Rule() const { return impl_->Steps().Rule(); }
void Bar::SetValueRule(ValueRule rule) { impl_->Steps().SetRule(rule); }

bool Bar::IsHorizontal() const { return impl_->Control().Orientation() != Verticle; }
void Bar::SetOrientation(Orientation orientation) {
    impl_->Keeping([&] { impl_->Turn(orientation); });
}
int Bar::WidthPx() const { return impl_->Place().ClientWidthPx(); }
int Bar::HeightPx() const { return impl_->Place().ClientHeightPx(); }
void Bar::Resize(int widthPx, int heightPx) {
    // The place delivers Resize, which comes back through the Impl as a
    // step of its own, nested in this one.
    impl_->Keeping([&] { impl_->Place().ResizeClient(widthPx, heightPx); });
    impl_->Steps().SetLaidOut(true);
}
void Bar::SetSkin(const Skin& skin) {
    impl_->Keeping([&] { impl_->ApplySkin(&skin); });
}
void Bar::ClearSkin() {
    impl_->Keeping([&] { impl_->ApplySkin(nullptr); });
}

uint32_t Bar::TrackColor() const { return app::TrackColorOn(impl_->Control()); }
void Bar::SetTrackColor(uint32_t rgb) {
    impl_->Keeping([&] { app::SetTrackColorOn(impl_->Control(), rgb); });
}
Edge Bar::EdgeOf(BarLook look) const { return app::EdgeOn(impl_->Control(), look); }
void Bar::SetEdge(BarLook look, Edge edge) {
    impl_->Keeping([&] { app::SetEdgeOn(impl_->Control(), look, edge); });
}
Image Bar::Picture(BarPart part, BarLook look) const {
    return app::ImageOfPicture(app::PictureOn(impl_->Control(), part, look));
}
// The image becomes a picture before the step, so that one refused changes
// nothing.
void Bar::SetPicture(BarPart part, BarLook look, const Image& image) {
    PictureRef picture = app::PictureOfImage(image);
    impl_->Keeping([&] { app::SetPictureOn(impl_->Control(), part, look, std::move(picture)); });
}
Image Bar::TrackPicture() const { return app::ImageOfPicture(impl_->Control().BackgroundPicture()); }
void Bar::SetTrackPicture(const Image& image) {
    PictureRef picture = app::PictureOfImage(image);
    impl_->Keeping([&] { impl_->Control().BackgroundPicture(std::move(picture)); });
}
bool Bar::UsesPictures(BarPart part) const { return app::UsesPicturesOn(impl_->Control(), part); }
void Bar::SetUsesPictures(BarPart part, bool use) {
    impl_->Keeping([&] { app::SetUsesPicturesOn(impl_->Control(), part, use); });
}

void Bar::Save(host::PropertyBag& bag) { impl_->WriteProperties(bag); }

void Bar::Update(const std::function<void(ctlScrollbar&)>& change) {
    impl_->Keeping([&] { change(impl_->Control()); });
}

ctlScrollbar& Bar::Control() { return impl_->Control(); }
const ctlScrollbar& Bar::Control() const { return impl_->Control(); }
host::ControlPlace& Bar::Place() { return impl_->Place(); }

namespace {
BarSpan AlongOf(const host::Surface& surface, bool horizontal, int offset = 0) {
    const double start = horizontal ? surface.Left() : surface.Top();
    const double length = horizontal ? surface.Width() : surface.Height();
    return {offset + static_cast<int>(start), static_cast<int>(length)};
}
}  // namespace

BarSpan Bar::Span(BarPart part) const {
    const host::ControlSite site = impl_->Place().Site();
    const bool horizontal = IsHorizontal();
    switch (part) {
        case BarPart::FirstArrow: return AlongOf(site.Picture1, horizontal);
        case BarPart::SecondArrow: return AlongOf(site.Picture3, horizontal);
        case BarPart::Thumb: break;
    }
    // The thumb is a child of the track: its place is the track's plus its own.
    return AlongOf(site.Picture2, horizontal, TrackSpan().start);
}

BarSpan Bar::TrackSpan() const { return AlongOf(impl_->Place().Site().Picture4, IsHorizontal()); }

}  // namespace velmora
