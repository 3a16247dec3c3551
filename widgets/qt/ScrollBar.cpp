#include <velmora1/qt/ScrollBar.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

#include <velmora1/host/HostError.h>
#include "widgets/qt/ProportionalThumb.h"
#include "widgets/qt/QtConversions.h"
#include "widgets/qt/ScrollBarAccessible.h"
#include <velmora1/embedded/EmbeddedHost.h>

#include <velmora1/Bar.h>
#include <velmora1/Skin.h>

namespace velmora::qt {

namespace {

constexpr int DefaultLengthPx = 81;

QSize SizeFor(Qt::Orientation orientation, int thickness, int length) {
    return orientation == Qt::Vertical ? QSize(thickness, length) : QSize(length, thickness);
}

std::optional<embedded::Button> ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return embedded::Button::Left;
        case Qt::RightButton: return embedded::Button::Right;
        case Qt::MiddleButton: return embedded::Button::Middle;
        default: return std::nullopt;
    }
}

// The palette's colours in the roles of the system colours the bar draws
// in: its bevels, arrow glyphs and default track.
embedded::EmbeddedHost::SystemColors ColorsOf(const QPalette& palette, QPalette::ColorGroup group) {
    using Index = embedded::EmbeddedHost::SystemColor;
    embedded::EmbeddedHost::SystemColors colors = embedded::EmbeddedHost::ClassicSystemColors();
    auto rgb = [&](QPalette::ColorGroup g, QPalette::ColorRole role) { return palette.color(g, role).rgb() & 0xFFFFFFu; };
    colors[Index::ScrollBar] = rgb(group, QPalette::Button);
    colors[Index::Window] = rgb(group, QPalette::Base);
    colors[Index::WindowText] = rgb(group, QPalette::Text);
    colors[Index::Highlight] = rgb(group, QPalette::Highlight);
    colors[Index::HighlightText] = rgb(group, QPalette::HighlightedText);
    colors[Index::ButtonFace] = rgb(group, QPalette::Button);
    colors[Index::ButtonShadow] = rgb(group, QPalette::Dark);
    colors[Index::GrayText] = rgb(QPalette::Disabled, QPalette::Text);
    colors[Index::ButtonText] = rgb(group, QPalette::ButtonText);  // the arrow glyphs
    colors[Index::Highlight3D] = rgb(group, QPalette::Light);      // the default track
    colors[Index::DarkShadow3D] = rgb(group, QPalette::Shadow);
    colors[Index::Light3D] = rgb(group, QPalette::Midlight);
    return colors;
}

int16_t ToInt16(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

}  // namespace

struct ScrollBar::Impl {
    // What the bar reported during a step, given to Qt once the step is over.
    struct Report {
        enum Kind { Scroll, Change, Exact } kind;
        double value;
    };

    ScrollBar& q;
    QElapsedTimer monotonic;
    std::function<qint64()> clock;
    qint64 clockOffset = 0;  // the host's time less the given clock's
    embedded::EmbeddedHost host;
    // The bar itself, made when it is first needed: at the widget's first
    // paint, at the first pointer event, or when a program asks it for
    // something. Until then QAbstractSlider holds the range, steps and value
    // and the widget its size, and the bar is made with them in one step,
    // drawn at that size rather than at every setter; a bar out of sight in
    // a scroll area is not made until it is scrolled into view.
    mutable std::optional<Bar> made;
    // The value, in QAbstractSlider's terms, that the bar would show if it
    // were made: its changes are reported as the bar's own would be.
    double unmadeExact = 0;
    QTimer wake;
    // Frames: what changed is given to Qt's update() at most once a display
    // refresh, however many moves arrive; the first change after a quiet
    // refresh goes at once. `damage` waits for the frame that `frame` times.
    QTimer frame;
    QRect damage;
    std::optional<qint64> lastFrameMs;
    std::optional<QPoint> pointer;  // as last reported to the host
    std::deque<Report> reports;
    // QAbstractSlider's own state as the bar last took it: neither tells of
    // a change to it.
    bool shownInverted = false;
    bool shownMirrored = false;
    // The slider is down because the pointer pressed the thumb, not because
    // the program holds it (setSliderDown): only that press ends with it.
    bool pointerHoldsSlider = false;
    // The proportional thumb: while it shows, its pictures stand in for the
    // thumb's bevel, and the thumb's own pictures wait here.
    bool proportional = false;
    std::optional<std::array<Image, 3>> heldThumb;
    std::optional<ThumbBevel> shownBevel;
    // The system colours the host draws in, from the widget's palette.
    embedded::EmbeddedHost::SystemColors colors = embedded::EmbeddedHost::ClassicSystemColors();

    explicit Impl(ScrollBar& owner)
        : q(owner),
          monotonic(Started()),
          host(monotonic.elapsed()) {
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        QObject::connect(&wake, &QTimer::timeout, &q, [this] { Call([] {}); });
        frame.setSingleShot(true);
        frame.setTimerType(Qt::PreciseTimer);
        QObject::connect(&frame, &QTimer::timeout, &q, [this] { ShowFrameIfDue(); });
    }

    // One display refresh, in whole milliseconds (a 60 Hz screen: 16 ms).
    qint64 FrameIntervalMs() const {
        const QScreen* screen = q.screen();
        const qreal hz = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60.0;
        return std::max<qint64>(1, qint64(1000.0 / std::clamp<qreal>(hz, 24.0, 1000.0)));
    }
    std::optional<qint64> NextFrameMs() const {
        if (damage.isEmpty()) return std::nullopt;
        return lastFrameMs ? *lastFrameMs + FrameIntervalMs() : Now();
    }

    // The bar's changed pixels, for the next frame.
    void Damage(const QRect& r) {
        damage |= r;
        ShowFrameIfDue();
    }
    void ShowFrameIfDue() {
        const std::optional<qint64> due = NextFrameMs();
        if (!due) return;
        const qint64 now = Now();
        if (now < *due) {
            // The caller's clock times the frame through fireDue().
            if (!clock && !frame.isActive()) frame.start(int(*due - now));
            return;
        }
        frame.stop();
        q.update(damage);
        damage = QRect();
        lastFrameMs = now;
    }

    static QElapsedTimer Started() {
        QElapsedTimer t;
        t.start();
        return t;
    }

    // On the host's clock, which never runs back.
    qint64 Now() const { return clock ? clock() + clockOffset : monotonic.elapsed(); }

    // The bar, made now if it is not yet: at the widget's size, in the
    // palette's colours (the host has them already), with QAbstractSlider's
    // orientation, range, steps and value. It reports nothing of its own
    // making; what follows it is reported as usual.
    Bar& bar() const { return made ? *made : Make(q.width(), q.height()); }
    Bar& Make(int widthPx, int heightPx) const {
        const bool sized = widthPx > 0 && heightPx > 0;
        auto* self = const_cast<Impl*>(this);
        made.emplace(self->host,
                     BarOptions{.orientation = q.orientation() == Qt::Horizontal ? Orientation::Horizontal
                                                                                 : Orientation::Vertical,
                                .widthPx = sized ? widthPx : 0,
                                .heightPx = sized ? heightPx : 0,
                                .minimum = double(q.minimum()),
                                .maximum = double(q.maximum()),
                                .value = ToBar(std::clamp(q.value(), q.minimum(), q.maximum())),
                                .smallChange = ToInt16(q.singleStep()),
                                .largeChange = ToInt16(q.pageStep())});
        Bar& b = *made;
        // An empty client area is the bar's too (0 above means its own size).
        if (!sized) b.Resize(widthPx, heightPx);
        b.onScroll = [self](double v) { self->reports.push_back({Report::Scroll, v}); };
        b.onChange = [self](double v) { self->reports.push_back({Report::Change, v}); };
        b.onValueChanged = [self](double v) { self->reports.push_back({Report::Exact, v}); };
        self->shownInverted = Inverted();
        self->shownMirrored = Mirrored();
        return b;
    }
    // The bar made for a paint or a pointer event at hand, its thumb
    // fitted: the paint that follows shows all of it, so what its making
    // changed is not a frame to come.
    void MakeOnScreen() {
        if (made) return;
        Absorbing([&] {
            bar();
            FitThumb();
        });
        host.TakeChanged();
    }

    // ---- QAbstractSlider's integers and the bar's value. Inverted, the
    // bar's top or left end is QAbstractSlider's maximum.
    bool Inverted() const { return q.invertedAppearance(); }
    // The same reflection takes either way.
    double Exact(double v) const { return Inverted() ? double(q.minimum()) + double(q.maximum()) - v : v; }
    int ToQt(double v) const { return static_cast<int>(std::clamp<double>(std::round(Exact(v)), q.minimum(), q.maximum())); }
    double ToBar(double v) const { return Exact(v); }
    // Right to left, a horizontal bar is mirrored: its minimum on the right.
    bool Mirrored() const { return q.orientation() == Qt::Horizontal && q.layoutDirection() == Qt::RightToLeft; }
    QPoint ToBar(QPoint p) const { return Mirrored() ? QPoint(q.width() - 1 - p.x(), p.y()) : p; }
    QRect ToWidget(QRect r) const { return Mirrored() ? QRect(q.width() - r.x() - r.width(), r.y(), r.width(), r.height()) : r; }
    int Along(QPoint p) const { return q.orientation() == Qt::Horizontal ? p.x() : p.y(); }

    // Takes on what QAbstractSlider changes without telling: its
    // orientation, inversion and (through the widget) direction.
    void TakeQtState() {
        // A bar not made yet takes them when it is.
        if (!made) return;
        const Orientation o = q.orientation() == Qt::Horizontal ? Orientation::Horizontal : Orientation::Vertical;
        if ((o == Orientation::Horizontal) != bar().IsHorizontal()) {
            // A skin turns with the bar: the thumb's own pictures go back first.
            PutBackThumb();
            bar().SetOrientation(o);
            q.updateGeometry();
        }
        if (shownInverted != Inverted()) {
            shownInverted = Inverted();
            bar().SetValue(ToBar(q.sliderPosition()));
        }
        if (shownMirrored != Mirrored()) {
            shownMirrored = Mirrored();
            q.update();
        }
    }

    template <class F>
    static void Absorbing(F&& f) {
        try {
            f();
        } catch (const host::HostError& e) {
            qWarning("velmora::qt::ScrollBar: error %d: %s", e.Number(), e.what());
        }
    }

    // Runs one call into the host or the bar, then shows what it did (the
    // pixels to repaint, the next wake-up) and gives Qt what the bar
    // reported. A host error ends the call alone, as a failed handler does
    // on the other hosts. False when a slot deleted the widget: the caller
    // then touches nothing of it.
    template <class F>
    bool Call(F&& f, bool report = true) {
        Absorbing([&] {
            host.FireDue(Now());
            TakeQtState();
            f();
        });
        // Whatever the call changed, or failed to.
        Absorbing([&] { FitThumb(); });
        const embedded::Rect changed = host.TakeChanged();
        if (!changed.Empty()) Damage(ToWidget(QRect(changed.x, changed.y, changed.width, changed.height)));
        else ShowFrameIfDue();
        Reschedule();
        return report ? Deliver() : true;
    }

    // The bar's reports as QAbstractSlider's steps and the widget's
    // signals, in order; a slot may delete the widget, and then nothing of
    // it is touched again.
    bool Deliver() {
        const QPointer<ScrollBar> alive(&q);
        while (!reports.empty()) {
            const Report r = reports.front();
            reports.pop_front();
            switch (r.kind) {
                case Report::Scroll: Dragged(r.value); break;
                case Report::Change: Stepped(r.value); break;
                case Report::Exact:
                    if (QAccessible::isActive()) {
                        QAccessibleValueChangeEvent event(&q, Exact(r.value));
                        QAccessible::updateAccessibility(&event);
                    }
                    emit q.exactValueChanged(Exact(r.value));
                    if (!alive) return false;
                    // A value the program gave the bar: QAbstractSlider's
                    // follows (a drag's waits for the release without
                    // tracking).
                    if (made && !q.isSliderDown() && ToQt(bar().Value()) != q.sliderPosition())
                        q.setValue(ToQt(bar().Value()));
                    break;
            }
            if (!alive) return false;
        }
        return true;
    }

    // An arrow or a page step of the bar, as QAbstractSlider's action:
    // actionTriggered comes before value() moves, and a slot may change
    // sliderPosition there, as with QScrollBar.
    void Stepped(double v) {
        const QPointer<ScrollBar> alive(&q);
        const int delta = ToQt(v) - q.value();
        if (delta != 0) {
            // Towards an end the step may be cut short; a step longer than
            // an arrow's was a page.
            const bool page = std::abs(delta) > q.singleStep();
            q.triggerAction(delta > 0 ? (page ? SliderPageStepAdd : SliderSingleStepAdd)
                                      : (page ? SliderPageStepSub : SliderSingleStepSub));
            if (!alive) return;
        }
        emit q.changed(Exact(v));
    }

    // A drag of the thumb: sliderMoved, then (tracking) the value follows.
    void Dragged(double v) {
        const QPointer<ScrollBar> alive(&q);
        const int position = ToQt(v);
        if (position != q.sliderPosition()) {
            {
                // Moves the position alone; the signals are sent below, each
                // after the widget is known to live.
                const QSignalBlocker quiet(&q);
                const bool tracking = q.hasTracking();
                q.setTracking(false);
                // Without tracking QAbstractSlider repaints the whole widget
                // for the new position, a frame of every pixel per value; the
                // bar's own changed pixels go out with the next frame instead.
                // (The attribute alone, not setUpdatesEnabled(), which
                // repaints everything when updates come back on.)
                const bool updatesWereOff = q.testAttribute(Qt::WA_UpdatesDisabled);
                q.setAttribute(Qt::WA_UpdatesDisabled, true);
                q.setSliderPosition(position);
                q.setAttribute(Qt::WA_UpdatesDisabled, updatesWereOff);
                q.setTracking(tracking);
            }
            if (q.isSliderDown()) emit q.sliderMoved(position);
            if (!alive) return;
            if (q.hasTracking()) q.triggerAction(SliderMove);
            if (!alive) return;
        }
        emit q.scrolled(Exact(v));
    }

    // The press on the thumb is over: without tracking the value follows
    // now, and sliderReleased comes last.
    void SliderUp() {
        pointerHoldsSlider = false;
        const QPointer<ScrollBar> alive(&q);
        if (q.sliderPosition() != q.value()) q.triggerAction(SliderMove);
        if (!alive) return;
        {
            const QSignalBlocker quiet(&q);
            q.setSliderDown(false);
        }
        emit q.sliderReleased();
    }

    // The thumb shows QAbstractSlider's position, which a program may move
    // apart from the value (setSliderPosition without tracking); Qt then
    // only repaints. True when the bar moved: its reports wait for the loop,
    // since a slot must not run inside a paint.
    bool ShowSliderPosition() {
        if (!reports.empty() || ToQt(bar().Value()) == q.sliderPosition()) return false;
        Absorbing([&] { bar().SetValue(ToBar(q.sliderPosition())); });
        return true;
    }

    // The host's one image of the bar, without a copy.
    QImage Shown() {
        bar();
        const embedded::ImageView view = host.Image();
        return QImage(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height, view.width * 4,
                      QImage::Format_RGB32);
    }

    // No timer while nothing is due: a resting pointer wakes nothing.
    void Reschedule() {
        const std::optional<int64_t> due = host.NextDeadline();
        if (!due || clock) {
            wake.stop();
            return;
        }
        wake.start(static_cast<int>(std::clamp<int64_t>(*due - Now(), 0, std::numeric_limits<int>::max())));
    }

    // Reports the pointer where Qt says it is, unless the host knows already:
    // a press or a release comes with a position but no motion.
    void PointerAt(QPoint p) {
        if (pointer == p) return;
        pointer = p;
        host.PointerMoved(p.x(), p.y());
    }

    // The widget's palette, its disabled colours while disabled.
    void TakePalette() {
        const QPalette::ColorGroup group = q.isEnabled() ? QPalette::Active : QPalette::Disabled;
        colors = ColorsOf(q.palette(), group);
        // Before the bar is made there is nothing to draw again: it is made
        // in these colours.
        if (!made) return Absorbing([&] { host.SetSystemColors(colors); });
        Call([&] { host.SetSystemColors(colors); });
    }

    // Hidden, disabled or without the pointer: a press ends at once, with no
    // step and no more repeats.
    bool EndPress() {
        if (!Call([&] { host.CaptureLost(); })) return false;
        // Disabled, QAbstractSlider has let the slider go itself.
        if (pointerHoldsSlider && !q.isSliderDown()) pointerHoldsSlider = false;
        if (pointerHoldsSlider) SliderUp();
        return true;
    }

    // ---- the thumb's pictures as the program set them, whether or not the
    // proportional thumb stands in for them.
    bool UsesOwnPictures(BarPart part) const { return !(part == BarPart::Thumb && heldThumb) && bar().UsesPictures(part); }
    Image OwnPicture(BarPart part, BarLook look) const {
        if (part == BarPart::Thumb && heldThumb) return (*heldThumb)[static_cast<size_t>(look)];
        return bar().Picture(part, look);
    }
    // A change of the thumb's own pictures or of the skin, made on them.
    template <class F>
    void OnOwnThumb(F&& f) {
        Call([&] {
            PutBackThumb();
            f();
        });
    }

    void PutBackThumb() {
        if (!heldThumb) return;
        const std::array<Image, 3> own = std::move(*heldThumb);
        heldThumb.reset();
        shownBevel.reset();
        bar().SetUsesPictures(BarPart::Thumb, false);
        for (size_t i = 0; i < own.size(); ++i) bar().SetPicture(BarPart::Thumb, ThumbLooks[i], own[i]);
    }

    ThumbBevel WantedBevel() const {
        const bool horizontal = bar().IsHorizontal();
        ThumbBevel bevel;
        bevel.lengthPx = ProportionalThumbLengthPx(bar().TrackSpan().length, double(q.maximum()) - q.minimum(), q.pageStep());
        bevel.thicknessPx = horizontal ? bar().HeightPx() : bar().WidthPx();
        bevel.horizontal = horizontal;
        for (size_t i = 0; i < ThumbLooks.size(); ++i) bevel.edges[i] = bar().EdgeOf(ThumbLooks[i]);
        bevel.colors = colors;
        return bevel;
    }

    // After every step: with the proportional thumb on and the thumb drawn as
    // a bevel, its pictures fit the page, the track, the looks and the
    // colours; off, or with pictures of its own, the thumb is its own again.
    void FitThumb() {
        if (!made) return;
        if (!proportional || (!heldThumb && bar().UsesPictures(BarPart::Thumb))) return PutBackThumb();
        const ThumbBevel wanted = WantedBevel();
        if (shownBevel == wanted) return;
        if (!heldThumb) {
            std::array<Image, 3> own;
            for (size_t i = 0; i < own.size(); ++i) own[i] = bar().Picture(BarPart::Thumb, ThumbLooks[i]);
            heldThumb = std::move(own);
        }
        const std::array<Image, 3> pictures = ThumbBevelPictures(wanted);
        for (size_t i = 0; i < pictures.size(); ++i) bar().SetPicture(BarPart::Thumb, ThumbLooks[i], pictures[i]);
        bar().SetUsesPictures(BarPart::Thumb, true);
        shownBevel = wanted;
    }

    // The thickness the bar's parts ask for: the widest picture a part
    // shows, the bevel's otherwise.
    int Thickness() const {
        // Made with no pictures, the bar's parts are bevels.
        if (!made) return BevelPartLengthPx;
        int widest = 0;
        const bool vertical = q.orientation() == Qt::Vertical;
        for (BarPart part : {BarPart::FirstArrow, BarPart::Thumb, BarPart::SecondArrow}) {
            if (!UsesOwnPictures(part)) continue;
            for (BarLook look : {BarLook::Normal, BarLook::Hover, BarLook::Pressed}) {
                const Image image = OwnPicture(part, look);
                widest = std::max(widest, vertical ? image.width : image.height);
            }
        }
        return widest > 0 ? widest : BevelPartLengthPx;
    }
};

ScrollBar::ScrollBar(QWidget* parent) : ScrollBar(Qt::Vertical, parent) {}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), d_(std::make_unique<Impl>(*this)) {
    InstallScrollBarAccessibility();
    // What a step of the program left for Qt's own signals to carry.
    connect(this, &QAbstractSlider::valueChanged, this, [this] { d_->Deliver(); });
    connect(this, &QAbstractSlider::rangeChanged, this, [this] { d_->Deliver(); });
    // The widget starts at its size hint's size until a layout gives it
    // another; the bar is made at the first of them that Qt delivers.
    d_->TakePalette();
    setMouseTracking(true);  // hover looks need moves without a button
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

ScrollBar::~ScrollBar() = default;

// ---- properties --------------------------------------------------------

double ScrollBar::exactValue() const { return d_->Exact(d_->bar().Value()); }
void ScrollBar::setExactValue(double value) { d_->Call([&] { d_->bar().SetValue(d_->ToBar(value)); }); }

void ScrollBar::sliderChange(SliderChange change) {
    // QAbstractSlider's own answer is update() of the whole widget, a frame
    // of every pixel for every value a drag passes; the bar says which
    // pixels changed, and they go out with the next frame.
    // Qt's signal for the change comes once this returns: the bar's reports
    // wait for it (the constructor's connections). A bar not made yet is
    // made with QAbstractSlider's state as it then is.
    if (!d_->made && change != SliderOrientationChange) {
        // The value the bar would take, reported as its step would be.
        const double v = std::clamp(value(), minimum(), maximum());
        if (v != d_->unmadeExact) {
            d_->unmadeExact = v;
            d_->reports.push_back({Impl::Report::Exact, d_->ToBar(v)});
        }
        return;
    }
    switch (change) {
        case SliderRangeChange:
            d_->Call(
                [&] {
                    d_->bar().SetRange(minimum(), maximum());
                    // Where the range left it already, nothing to set.
                    const double v = d_->ToBar(std::clamp(value(), minimum(), maximum()));
                    if (d_->bar().Value() != v) d_->bar().SetValue(v);
                },
                false);
            break;
        case SliderStepsChange:
            d_->Call(
                [&] {
                    d_->bar().SetSmallChange(ToInt16(singleStep()));
                    d_->bar().SetLargeChange(ToInt16(pageStep()));
                },
                false);
            break;
        case SliderValueChange:
            if (d_->ToQt(d_->bar().Value()) != value()) d_->Call([&] { d_->bar().SetValue(d_->ToBar(value())); }, false);
            break;
        case SliderOrientationChange:
            d_->Call([] {}, false);
            update();
            break;
    }
}

QColor ScrollBar::trackColor() const { return ColorFromRgb(d_->bar().TrackColor()); }
void ScrollBar::setTrackColor(const QColor& color) { d_->Call([&] { d_->bar().SetTrackColor(RgbFrom(color)); }); }

// The widget's edges are the bar's, number for number.
ScrollBar::Edge ScrollBar::normalEdge() const { return Edge(d_->bar().EdgeOf(BarLook::Normal)); }
void ScrollBar::setNormalEdge(Edge edge) { d_->Call([&] { d_->bar().SetEdge(BarLook::Normal, velmora::Edge(edge)); }); }
ScrollBar::Edge ScrollBar::hoverEdge() const { return Edge(d_->bar().EdgeOf(BarLook::Hover)); }
void ScrollBar::setHoverEdge(Edge edge) { d_->Call([&] { d_->bar().SetEdge(BarLook::Hover, velmora::Edge(edge)); }); }
ScrollBar::Edge ScrollBar::pressedEdge() const { return Edge(d_->bar().EdgeOf(BarLook::Pressed)); }
void ScrollBar::setPressedEdge(Edge edge) { d_->Call([&] { d_->bar().SetEdge(BarLook::Pressed, velmora::Edge(edge)); }); }

bool ScrollBar::usePictureUp() const { return d_->bar().UsesPictures(BarPart::FirstArrow); }
void ScrollBar::setUsePictureUp(bool use) { d_->Call([&] { d_->bar().SetUsesPictures(BarPart::FirstArrow, use); }); }
bool ScrollBar::usePictureDown() const { return d_->bar().UsesPictures(BarPart::SecondArrow); }
void ScrollBar::setUsePictureDown(bool use) { d_->Call([&] { d_->bar().SetUsesPictures(BarPart::SecondArrow, use); }); }
bool ScrollBar::usePictureThumb() const { return d_->UsesOwnPictures(BarPart::Thumb); }
void ScrollBar::setUsePictureThumb(bool use) { d_->OnOwnThumb([&] { d_->bar().SetUsesPictures(BarPart::Thumb, use); }); }

bool ScrollBar::proportionalThumb() const { return d_->proportional; }
void ScrollBar::setProportionalThumb(bool on) {
    d_->proportional = on;
    d_->Call([] {});
}

QImage ScrollBar::backgroundPicture() const { return QImageFrom(d_->bar().TrackPicture()); }
void ScrollBar::setBackgroundPicture(const QImage& image) {
    d_->Call([&] { d_->bar().SetTrackPicture(BarImageFrom(image)); });
}

#define VELMORA_QT_PICTURE(getter, setter, part, look)                                                \
    QImage ScrollBar::getter() const { return QImageFrom(d_->OwnPicture(BarPart::part, BarLook::look)); } \
    void ScrollBar::setter(const QImage& image) {                                                      \
        d_->OnOwnThumb([&] { d_->bar().SetPicture(BarPart::part, BarLook::look, BarImageFrom(image)); }); \
    }
VELMORA_QT_PICTURE(upButtonNormal, setUpButtonNormal, FirstArrow, Normal)
VELMORA_QT_PICTURE(upButtonHover, setUpButtonHover, FirstArrow, Hover)
VELMORA_QT_PICTURE(upButtonPressed, setUpButtonPressed, FirstArrow, Pressed)
VELMORA_QT_PICTURE(downButtonNormal, setDownButtonNormal, SecondArrow, Normal)
VELMORA_QT_PICTURE(downButtonHover, setDownButtonHover, SecondArrow, Hover)
VELMORA_QT_PICTURE(downButtonPressed, setDownButtonPressed, SecondArrow, Pressed)
VELMORA_QT_PICTURE(thumbNormal, setThumbNormal, Thumb, Normal)
VELMORA_QT_PICTURE(thumbHover, setThumbHover, Thumb, Hover)
VELMORA_QT_PICTURE(thumbPressed, setThumbPressed, Thumb, Pressed)
#undef VELMORA_QT_PICTURE

void ScrollBar::setSkin(const velmora::Skin& skin) {
    skinFolder_.clear();
    d_->OnOwnThumb([&] { d_->bar().SetSkin(skin); });
}

bool ScrollBar::loadSkin(const QString& folder, QString* error) {
    // Whatever stops the load is the reason given: an exception that left
    // here would end the application.
    try {
        const velmora::Skin skin = velmora::Skin::FromFolder(folder.toStdString());
        for (const std::string& warning : skin.warnings)
            qWarning("velmora::qt::ScrollBar: skin: %s", warning.c_str());
        setSkin(skin);
        skinFolder_ = folder;
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
}

void ScrollBar::clearSkin() {
    skinFolder_.clear();
    d_->OnOwnThumb([&] { d_->bar().ClearSkin(); });
}

QSize ScrollBar::sizeHint() const { return SizeFor(orientation(), d_->Thickness(), DefaultLengthPx); }
QSize ScrollBar::minimumSizeHint() const { return SizeFor(orientation(), d_->Thickness(), 2 * BevelPartLengthPx + 1); }

QImage ScrollBar::controlImage() const { return d_->Shown().copy(); }

// ---- time --------------------------------------------------------------

void ScrollBar::setClock(std::function<qint64()> nowMs) {
    d_->clock = std::move(nowMs);
    // The host's time goes on from where it is, at the given clock's pace.
    if (d_->clock) d_->clockOffset = d_->host.NowMs() - d_->clock();
    d_->Reschedule();
}

qint64 ScrollBar::nextDeadline() const {
    std::optional<int64_t> due = d_->host.NextDeadline();
    if (const std::optional<qint64> frame = d_->NextFrameMs()) due = due ? std::min<int64_t>(*due, *frame) : *frame;
    if (!due) return -1;
    return d_->clock ? *due - d_->clockOffset : *due;
}

void ScrollBar::fireDue() { d_->Call([] {}); }

// ---- events ------------------------------------------------------------

bool ScrollBar::event(QEvent* event) {
    switch (event->type()) {
        // Another took the pointer, or the window went to the background
        // with a button held: the press is over.
        case QEvent::UngrabMouse:
        case QEvent::WindowDeactivate:
            if (!d_->EndPress()) return true;
            break;
        case QEvent::LayoutDirectionChange:
            d_->Call([] {});
            update();
            break;
        default: break;
    }
    return QScrollBar::event(event);
}

void ScrollBar::changeEvent(QEvent* event) {
    QScrollBar::changeEvent(event);
    switch (event->type()) {
        case QEvent::EnabledChange:
            if (!isEnabled() && !d_->EndPress()) return;
            d_->TakePalette();
            break;
        case QEvent::PaletteChange:
        case QEvent::StyleChange: d_->TakePalette(); break;
        default: break;
    }
}

void ScrollBar::hideEvent(QHideEvent* event) {
    QScrollBar::hideEvent(event);
    d_->EndPress();
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    d_->MakeOnScreen();
    d_->TakeQtState();
    if (d_->ShowSliderPosition())
        QMetaObject::invokeMethod(this, [this] { d_->Call([] {}); }, Qt::QueuedConnection);
    const QImage image = d_->Shown();
    QPainter painter(this);
    if (d_->Mirrored()) {
        // Right to left: the bar's pixels the other way round.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
        painter.drawImage(0, 0, image);
        return;
    }
    // One control pixel a logical pixel: at a device-pixel ratio of n each
    // becomes an n x n block (no smoothing is asked for).
    const QRect area = event->rect() & image.rect();
    painter.drawImage(area, image, area);
    // Beyond the control's own pixels (while a resize is on its way).
    if (image.rect().contains(event->rect())) return;
    const QRegion rest = QRegion(event->rect()) - QRegion(image.rect());
    for (const QRect& r : rest) painter.fillRect(r, palette().window());
}

void ScrollBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A bar not made yet is made at the size the widget has then.
    if (d_->made) d_->Call([&] { d_->made->Resize(width(), height()); });
    update();
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
    d_->MakeOnScreen();
    const std::optional<embedded::Button> button = ButtonOf(event->button());
    if (!button) return QWidget::mousePressEvent(event);
    event->accept();
    const QPoint p = d_->ToBar(event->position().toPoint());
    // A left press on the thumb holds the slider, as on QScrollBar.
    const bool onThumb = *button == embedded::Button::Left && d_->bar().Span(BarPart::Thumb).Contains(d_->Along(p));
    if (!d_->Call([&] {
            d_->PointerAt(p);
            d_->host.ButtonPressed(*button);
        }))
        return;
    if (onThumb && !isSliderDown()) {
        d_->pointerHoldsSlider = true;
        setSliderDown(true);
    }
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    d_->MakeOnScreen();
    const std::optional<embedded::Button> button = ButtonOf(event->button());
    if (!button) return QWidget::mouseReleaseEvent(event);
    event->accept();
    const QPoint p = d_->ToBar(event->position().toPoint());
    if (!d_->Call([&] {
            d_->PointerAt(p);
            d_->host.ButtonReleased(*button);
        }))
        return;
    if (*button == embedded::Button::Left && d_->pointerHoldsSlider) d_->SliderUp();
}

void ScrollBar::mouseMoveEvent(QMouseEvent* event) {
    d_->MakeOnScreen();
    event->accept();
    const QPoint p = d_->ToBar(event->position().toPoint());
    d_->Call([&] { d_->PointerAt(p); });
}

// The host tells a double click by its own rule, from the presses.
void ScrollBar::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ScrollBar::leaveEvent(QEvent* event) {
    d_->MakeOnScreen();
    QWidget::leaveEvent(event);
    d_->Call([&] {
        d_->host.PointerLeft();
        d_->pointer.reset();
    });
}

// Qt's rule, QScrollBar's own: parts of a notch add up to lines, Ctrl or
// Shift pages, and one event moves a page at most.
void ScrollBar::wheelEvent(QWheelEvent* event) {
    const QPointer<ScrollBar> alive(this);
    const int before = value();
    QScrollBar::wheelEvent(event);
    if (alive && value() != before) emit changed(exactValue());
}

QMenu* ScrollBar::createContextMenu(QPoint at) {
    const bool horizontal = orientation() == Qt::Horizontal;
    auto* menu = new QMenu(this);
    const int along = d_->Along(d_->ToBar(at));
    menu->addAction(tr("Scroll here"), this, [this, along] {
        // The thumb's middle under the point, within the track it moves in.
        const BarSpan track = d_->bar().TrackSpan();
        const int thumb = d_->bar().Span(BarPart::Thumb).length;
        const int travel = track.length - thumb;
        if (travel <= 0) return;
        const double share = std::clamp(double(along - track.start - thumb / 2) / travel, 0.0, 1.0);
        const double barValue = minimum() + share * (double(maximum()) - minimum());
        setValue(d_->ToQt(barValue));
    });
    menu->addSeparator();
    menu->addAction(horizontal ? tr("Left edge") : tr("Top"), this, [this] { triggerAction(SliderToMinimum); });
    menu->addAction(horizontal ? tr("Right edge") : tr("Bottom"), this, [this] { triggerAction(SliderToMaximum); });
    menu->addSeparator();
    menu->addAction(horizontal ? tr("Page left") : tr("Page up"), this, [this] { triggerAction(SliderPageStepSub); });
    menu->addAction(horizontal ? tr("Page right") : tr("Page down"), this, [this] { triggerAction(SliderPageStepAdd); });
    menu->addSeparator();
    menu->addAction(horizontal ? tr("Scroll left") : tr("Scroll up"), this, [this] { triggerAction(SliderSingleStepSub); });
    menu->addAction(horizontal ? tr("Scroll right") : tr("Scroll down"), this, [this] { triggerAction(SliderSingleStepAdd); });
    return menu;
}

void ScrollBar::contextMenuEvent(QContextMenuEvent* event) {
    if (!style()->styleHint(QStyle::SH_ScrollBar_ContextMenu, nullptr, this)) return QWidget::contextMenuEvent(event);
    // The menu takes the pointer: the press that opened it is over.
    if (!d_->EndPress()) return;
    const QPointer<QMenu> menu = createContextMenu(event->pos());
    menu->exec(event->globalPos());
    delete menu;
}

}  // namespace velmora::qt
