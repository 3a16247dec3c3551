/*
 * Shows a control that lives in an embedded host as a Qt widget. Property setters, mouse, wheel
 * and resize events and timer ticks go through Impl::Call, which lets the host fire what is due,
 * runs the request and then settles: repaint, signals, next wake-up. The control's events are
 * gathered while it runs and emitted as signals once it has finished. Painting stays outside this
 * path and copies the host's image to the screen.
 */
#include "velmora1/qt/ScrollBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <limits>
#include <vector>

#include "core/ctlScrollbar.h"
#include "host/HostError.h"
#include "host/qt/QtConversions.h"
#include "host/qt/ScrollBarAccessible.h"
#include "velmora1/embedded/EmbeddedHost.h"

namespace velmora::qt {

namespace {

constexpr int ThicknessPx = 17;
constexpr int DefaultLengthPx = 81;
// Qt reports the wheel in eighths of a degree; a notch is 15 degrees.
constexpr int WheelNotch = 120;

QSize SizeFor(Qt::Orientation orientation, int length) {
    return orientation == Qt::Vertical ? QSize(ThicknessPx, length) : QSize(length, ThicknessPx);
}

std::optional<embedded::Button> ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return embedded::Button::Left;
        case Qt::RightButton: return embedded::Button::Right;
        case Qt::MiddleButton: return embedded::Button::Middle;
        default: return std::nullopt;
    }
}

// A step of 40000 becomes 32767; a bare cast would wrap it to a negative number.
int16_t ToInt16(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

}  // namespace

struct ScrollBar::Impl {
    ScrollBar& q;
    // Declared before bar: bar is built from the host's site, and members are destroyed in
    // reverse, so the host outlives it.
    embedded::EmbeddedHost host;
    ctlScrollbar bar;
    // Events the control raised during the current call, reported once it
    // has finished, with the value then shown.
    std::vector<host::ControlEvent> raised;
    double reportedValue = 0;
    QElapsedTimer monotonic;
    // When set, replaces the monotonic clock and keeps the wake timer off.
    std::function<qint64()> clock;
    QTimer wake;
    // Wheel travel short of a full notch, carried to the next event.
    int wheelEighths = 0;
    std::optional<QPoint> pointer;  // as last reported to the host

    // Reports the pointer where Qt says it is, unless the host knows already:
    // a press or a release comes with a position but no motion.
    void PointerAt(QPoint p) {
        if (pointer == p) return;
        pointer = p;
        host.PointerMoved(p.x(), p.y());
    }

    Impl(ScrollBar& owner, Qt::Orientation orientation)
        : q(owner),
          host(ctlScrollbar::Design(), SizeFor(orientation, DefaultLengthPx).width(),
               SizeFor(orientation, DefaultLengthPx).height(), 0),
          bar(host.Site()) {
        monotonic.start();
        host.FireDue(Now());
        host.onEvent = [this](host::ControlEvent event) { raised.push_back(event); };
        host.Attach(&bar);
        // A new bar: the container's notifications in order, turned before
        // its first layout so that a horizontal one is never laid out upright.
        bar.Initialize();
        bar.InitProperties();
        if (orientation == Qt::Horizontal) bar.Orientation(Horizontal);
        bar.Resize();
        bar.Show();
        // Setting up is not news to anyone: its events are dropped and the starting value counts
        // as reported, so the first later call emits no signal for them.
        raised.clear();
        reportedValue = bar.Value();
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        // The empty call is enough: Call fires what is due and Settle arms the single-shot timer
        // again.
        QObject::connect(&wake, &QTimer::timeout, &q, [this] { Call([] {}); });
    }
    // Detaches while bar still exists; members are destroyed after this body.
    ~Impl() { host.Attach(nullptr); }

    qint64 Now() const { return clock ? clock() : monotonic.elapsed(); }

    // Runs one call into the host or the control, then reports what it did:
    // the events, a changed value, the pixels to repaint, the next wake-up.
    template <class F>
    void Call(F&& f) {
        // A HostError from a due tick skips f, and one from f ends it midway. Either way it is
        // logged and Settle still runs, so what had changed by then is shown and announced.
        try {
            host.FireDue(Now());
            f();
        } catch (const host::HostError& e) {
            qWarning("velmora::qt::ScrollBar: error %d: %s", e.Number(), e.what());
        }
        Settle();
    }

    void Settle() {
        // Taken out before any signal goes out: a slot may call a setter, which comes back here
        // through Call and must not find the same events again. The clear makes sure the
        // moved-from vector is empty.
        const std::vector<host::ControlEvent> events = std::move(raised);
        raised.clear();
        const embedded::Rect changed = host.TakeChanged();
        if (!changed.Empty()) q.update(changed.x, changed.y, changed.width, changed.height);
        for (host::ControlEvent e : events) {
            if (e == host::ControlEvent::Scroll) emit q.scrolled(bar.Value());
            else emit q.changed(bar.Value());
        }
        // The new value is stored before the signal, so a slot that sets another value starts a
        // nested round that compares with this one. Setting the same number twice is announced
        // once.
        if (bar.Value() != reportedValue) {
            reportedValue = bar.Value();
            emit q.valueChanged(reportedValue);
        }
        Reschedule();
    }

    // No timer while nothing is due: a resting pointer wakes nothing.
    void Reschedule() {
        const std::optional<int64_t> due = host.NextDeadline();
        // With a clock of the caller's, a real timer would measure another time; the caller uses
        // nextDeadline and fireDue instead.
        if (!due || clock) {
            wake.stop();
            return;
        }
        // Due at 1500 with 1480 now waits 20 ms; a deadline already past gives 0, which fires on
        // the next turn of the event loop.
        wake.start(static_cast<int>(std::clamp<int64_t>(*due - Now(), 0, std::numeric_limits<int>::max())));
    }

    void Wheel(QWheelEvent* event) {
        const QPoint delta = event->angleDelta();
        int eighths = (q.orientation() == Qt::Vertical ? delta.y() : delta.x());
        // A wheel that turns only across the bar's axis still scrolls it.
        if (eighths == 0) eighths = delta.y() != 0 ? delta.y() : delta.x();
        if (event->inverted()) eighths = -eighths;
        wheelEighths += eighths;
        // Fine-grained wheels send parts of a notch: three events of 50 add up to 150, which gives
        // one notch and leaves 30. Division truncates towards zero, so -150 gives -1 and leaves
        // -30.
        const int notches = wheelEighths / WheelNotch;
        wheelEighths %= WheelNotch;
        if (notches == 0) return;
        // Away from the user (a positive delta) moves towards the minimum,
        // as a page scrolled by the wheel goes up.
        const double step = double(bar.SmallChange()) * QApplication::wheelScrollLines() * notches;
        // With a small change of 2, three lines a notch and one notch, the step is 6.
        Call([&] {
            bar.Value(bar.Value() - step);
            // Added by hand, after the value is set: changed is emitted even when the value ends
            // where it was, and not when setting it throws.
            raised.push_back(host::ControlEvent::Change);
        });
    }

    template <class Setter>
    void Set(Setter&& setter) {
        Call(std::forward<Setter>(setter));
    }
};

ScrollBar::ScrollBar(QWidget* parent) : ScrollBar(Qt::Vertical, parent) {}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), d_(std::make_unique<Impl>(*this, orientation)) {
    InstallScrollBarAccessibility();
    setMouseTracking(true);  // hover looks need moves without a button
    // Qt then leaves the background unerased, so paintEvent has to cover the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(orientation == Qt::Vertical ? QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding)
                                              : QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
    resize(SizeFor(orientation, DefaultLengthPx));
}

ScrollBar::~ScrollBar() = default;

// ---- properties --------------------------------------------------------

Qt::Orientation ScrollBar::orientation() const {
    return d_->bar.Orientation() == Horizontal ? Qt::Horizontal : Qt::Vertical;
}
void ScrollBar::setOrientation(Qt::Orientation orientation) {
    // Transposing the size policy twice would undo it, so a call that changes nothing must stop
    // here.
    if (orientation == this->orientation()) return;
    d_->Set([&] { d_->bar.Orientation(orientation == Qt::Horizontal ? Horizontal : Verticle); });
    QSizePolicy policy = sizePolicy();
    policy.transpose();
    setSizePolicy(policy);
    updateGeometry();
}

double ScrollBar::value() const { return d_->bar.Value(); }
void ScrollBar::setValue(double value) { d_->Set([&] { d_->bar.Value(value); }); }
double ScrollBar::minimum() const { return d_->bar.Min(); }
void ScrollBar::setMinimum(double minimum) { d_->Set([&] { d_->bar.Min(minimum); }); }
double ScrollBar::maximum() const { return d_->bar.Max(); }
void ScrollBar::setMaximum(double maximum) { d_->Set([&] { d_->bar.Max(maximum); }); }
void ScrollBar::setRange(double minimum, double maximum) {
    // Both limits are set in one call, so that slots hear of the final value and not of one
    // between the two.
    d_->Set([&] {
        d_->bar.Min(minimum);
        d_->bar.Max(maximum);
    });
}
int ScrollBar::singleStep() const { return d_->bar.SmallChange(); }
void ScrollBar::setSingleStep(int step) { d_->Set([&] { d_->bar.SmallChange(ToInt16(step)); }); }
int ScrollBar::pageStep() const { return d_->bar.LargeChange(); }
void ScrollBar::setPageStep(int step) { d_->Set([&] { d_->bar.LargeChange(ToInt16(step)); }); }

QColor ScrollBar::trackColor() const { return ColorFromOle(d_->bar.TrackColor()); }
void ScrollBar::setTrackColor(const QColor& color) { d_->Set([&] { d_->bar.TrackColor(OleColorFrom(color)); }); }

// The casts between Edge and EdgeType carry the number over, so the two enumerations must keep
// equal values.
ScrollBar::Edge ScrollBar::normalEdge() const { return Edge(d_->bar.StateNormal()); }
void ScrollBar::setNormalEdge(Edge edge) { d_->Set([&] { d_->bar.StateNormal(EdgeType(edge)); }); }
ScrollBar::Edge ScrollBar::hoverEdge() const { return Edge(d_->bar.StateOver()); }
void ScrollBar::setHoverEdge(Edge edge) { d_->Set([&] { d_->bar.StateOver(EdgeType(edge)); }); }
ScrollBar::Edge ScrollBar::pressedEdge() const { return Edge(d_->bar.StateDown()); }
void ScrollBar::setPressedEdge(Edge edge) { d_->Set([&] { d_->bar.StateDown(EdgeType(edge)); }); }

bool ScrollBar::usePictureUp() const { return d_->bar.UsePictureUp() != False; }
void ScrollBar::setUsePictureUp(bool use) { d_->Set([&] { d_->bar.UsePictureUp(host::ToBoolean(use)); }); }
bool ScrollBar::usePictureDown() const { return d_->bar.UsePictureDown() != False; }
void ScrollBar::setUsePictureDown(bool use) { d_->Set([&] { d_->bar.UsePictureDown(host::ToBoolean(use)); }); }
bool ScrollBar::usePictureThumb() const { return d_->bar.UsePictureThumb() != False; }
void ScrollBar::setUsePictureThumb(bool use) { d_->Set([&] { d_->bar.UsePictureThumb(host::ToBoolean(use)); }); }

// The last argument names the control's property; what the widget calls pressed is Down there.
#define VELMORA_QT_PICTURE(getter, setter, Property)                                                      \
    QImage ScrollBar::getter() const { return ImageFromPicture(d_->bar.Property()); }                     \
    void ScrollBar::setter(const QImage& image) {                                                          \
        d_->Set([&] { d_->bar.Property(PictureFromImage(image)); });                                       \
    }
VELMORA_QT_PICTURE(backgroundPicture, setBackgroundPicture, BackgroundPicture)
VELMORA_QT_PICTURE(upButtonNormal, setUpButtonNormal, UpButtonNormal)
VELMORA_QT_PICTURE(upButtonHover, setUpButtonHover, UpButtonHover)
VELMORA_QT_PICTURE(upButtonPressed, setUpButtonPressed, UpButtonDown)
VELMORA_QT_PICTURE(downButtonNormal, setDownButtonNormal, DownButtonNormal)
VELMORA_QT_PICTURE(downButtonHover, setDownButtonHover, DownButtonHover)
VELMORA_QT_PICTURE(downButtonPressed, setDownButtonPressed, DownButtonDown)
VELMORA_QT_PICTURE(thumbNormal, setThumbNormal, ThumbButtonNormal)
VELMORA_QT_PICTURE(thumbHover, setThumbHover, ThumbButtonHover)
VELMORA_QT_PICTURE(thumbPressed, setThumbPressed, ThumbButtonDown)
#undef VELMORA_QT_PICTURE

QSize ScrollBar::sizeHint() const { return SizeFor(orientation(), DefaultLengthPx); }
QSize ScrollBar::minimumSizeHint() const { return SizeFor(orientation(), 2 * BevelLength + 1); }

QImage ScrollBar::controlImage() const {
    const embedded::ImageView view = d_->host.Image();
    // The QImage only borrows the host's pixels, four bytes each with no padding between rows;
    // copy gives the caller an image that outlives the next change.
    return QImage(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height, view.width * 4,
                  QImage::Format_RGB32)
        .copy();
}

// ---- time --------------------------------------------------------------

void ScrollBar::setClock(std::function<qint64()> nowMs) {
    d_->clock = std::move(nowMs);
    // Arms or stops the wake timer to suit: an empty function brings back the widget's own clock.
    d_->Reschedule();
}

qint64 ScrollBar::nextDeadline() const {
    const std::optional<int64_t> due = d_->host.NextDeadline();
    return due ? *due : -1;
}

void ScrollBar::fireDue() { d_->Call([] {}); }

// ---- events ------------------------------------------------------------

void ScrollBar::paintEvent(QPaintEvent* event) {
    const embedded::ImageView view = d_->host.Image();
    const QImage image(reinterpret_cast<const uchar*>(view.pixels), view.width, view.height, view.width * 4,
                       QImage::Format_RGB32);
    QPainter painter(this);
    // One control pixel a logical pixel: at a device-pixel ratio of n each
    // becomes an n x n block (no smoothing is asked for).
    const QRect area = event->rect() & QRect(0, 0, view.width, view.height);
    painter.drawImage(area, image, area);
    // Beyond the control's own pixels (while a resize is on its way).
    const QRegion rest = QRegion(event->rect()) - QRegion(0, 0, view.width, view.height);
    for (const QRect& r : rest) painter.fillRect(r, palette().window());
}

void ScrollBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d_->Call([&] { d_->host.ResizeClient(width(), height()); });
    update();
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
    const std::optional<embedded::Button> button = ButtonOf(event->button());
    // Other buttons go to QWidget, which ignores the event so that it can reach the parent.
    if (!button) return QWidget::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    d_->Call([&] {
        // The position goes first, so the press lands where the pointer is.
        d_->PointerAt(p);
        d_->host.ButtonPressed(*button);
    });
}

void ScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<embedded::Button> button = ButtonOf(event->button());
    if (!button) return QWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    d_->Call([&] {
        d_->PointerAt(p);
        d_->host.ButtonReleased(*button);
    });
}

void ScrollBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    d_->Call([&] { d_->PointerAt(p); });
}

// The host tells a double click by its own rule, from the presses.
void ScrollBar::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ScrollBar::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    d_->Call([&] {
        d_->host.PointerLeft();
        // Forgotten, so that coming back at the very same point is reported as a move again.
        d_->pointer.reset();
    });
}

void ScrollBar::wheelEvent(QWheelEvent* event) {
    d_->Wheel(event);
    // Accepted even short of a notch, or a scroll area around the bar would move in the meantime.
    event->accept();
}

}  // namespace velmora::qt
