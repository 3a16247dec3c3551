#include <velmora1/qt/ScrollBar.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <limits>
#include <optional>

#include <velmora1/host/HostError.h>
#include "widgets/qt/QtConversions.h"
#include "widgets/qt/ScrollBarAccessible.h"
#include <velmora1/embedded/EmbeddedHost.h>

#include <velmora1/Bar.h>
#include <velmora1/Skin.h>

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

int16_t ToInt16(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

}  // namespace

struct ScrollBar::Impl {
    ScrollBar& q;
    QElapsedTimer monotonic;
    std::function<qint64()> clock;
    qint64 clockOffset = 0;  // the host's time less the given clock's
    embedded::EmbeddedHost host;
    Bar bar;
    QTimer wake;
    int wheelEighths = 0;
    std::optional<QPoint> pointer;  // as last reported to the host

    Impl(ScrollBar& owner, Qt::Orientation orientation)
        : q(owner),
          monotonic(Started()),
          host(monotonic.elapsed()),
          // No size yet: the widget's layout gives it with the first resize.
          bar(host, BarOptions{.orientation = orientation == Qt::Horizontal ? Orientation::Horizontal
                                                                             : Orientation::Vertical}) {
        // Each runs once the step that raised it has finished, with the
        // value the bar then shows.
        bar.onScroll = [this](double v) { emit q.scrolled(v); };
        bar.onChange = [this](double v) { emit q.changed(v); };
        bar.onValueChanged = [this](double v) {
            if (QAccessible::isActive()) {
                QAccessibleValueChangeEvent event(&q, v);
                QAccessible::updateAccessibility(&event);
            }
            emit q.valueChanged(v);
        };
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        QObject::connect(&wake, &QTimer::timeout, &q, [this] { Call([] {}); });
    }

    static QElapsedTimer Started() {
        QElapsedTimer t;
        t.start();
        return t;
    }

    // On the host's clock, which never runs back.
    qint64 Now() const { return clock ? clock() + clockOffset : monotonic.elapsed(); }

    // Runs one call into the host or the bar, then shows what it did: the
    // pixels to repaint and the next wake-up. A host error ends the call
    // alone, as a failed handler does on the other hosts.
    template <class F>
    void Call(F&& f) {
        try {
            host.FireDue(Now());
            f();
        } catch (const host::HostError& e) {
            qWarning("velmora::qt::ScrollBar: error %d: %s", e.Number(), e.what());
        }
        const embedded::Rect changed = host.TakeChanged();
        if (!changed.Empty()) q.update(changed.x, changed.y, changed.width, changed.height);
        Reschedule();
    }

    // The host's one image of the bar, without a copy.
    QImage Shown() {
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

    void Wheel(QWheelEvent* event) {
        const QPoint delta = event->angleDelta();
        // In 64 bits: a delta near the int limits, turned round or added to
        // what is left of a notch, stays exact.
        int64_t eighths = q.orientation() == Qt::Vertical ? delta.y() : delta.x();
        if (eighths == 0) eighths = delta.y() != 0 ? delta.y() : delta.x();
        if (event->inverted()) eighths = -eighths;
        // Fine-grained wheels report parts of a notch; they add up.
        const int64_t total = wheelEighths + eighths;
        const int64_t notches = total / WheelNotch;
        wheelEighths = static_cast<int>(total % WheelNotch);
        if (notches == 0) return;
        // Turned away from the user, the wheel moves towards the minimum,
        // as a page scrolled by it goes up.
        Call([&] { bar.Wheel(-static_cast<double>(notches), QApplication::wheelScrollLines()); });
    }
};

ScrollBar::ScrollBar(QWidget* parent) : ScrollBar(Qt::Vertical, parent) {}

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), d_(std::make_unique<Impl>(*this, orientation)) {
    InstallScrollBarAccessibility();
    // The bar's own size until a layout gives it another.
    d_->Call([&] { d_->bar.Resize(sizeHint().width(), sizeHint().height()); });
    setMouseTracking(true);  // hover looks need moves without a button
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(orientation == Qt::Vertical ? QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding)
                                              : QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
    resize(SizeFor(orientation, DefaultLengthPx));
}

ScrollBar::~ScrollBar() = default;

// ---- properties --------------------------------------------------------

Qt::Orientation ScrollBar::orientation() const { return d_->bar.IsHorizontal() ? Qt::Horizontal : Qt::Vertical; }
void ScrollBar::setOrientation(Qt::Orientation orientation) {
    if (orientation == this->orientation()) return;
    d_->Call([&] { d_->bar.SetOrientation(orientation == Qt::Horizontal ? Orientation::Horizontal : Orientation::Vertical); });
    QSizePolicy policy = sizePolicy();
    policy.transpose();
    setSizePolicy(policy);
    updateGeometry();
}

double ScrollBar::value() const { return d_->bar.Value(); }
void ScrollBar::setValue(double value) { d_->Call([&] { d_->bar.SetValue(value); }); }
double ScrollBar::minimum() const { return d_->bar.Minimum(); }
void ScrollBar::setMinimum(double minimum) { d_->Call([&] { d_->bar.SetMinimum(minimum); }); }
double ScrollBar::maximum() const { return d_->bar.Maximum(); }
void ScrollBar::setMaximum(double maximum) { d_->Call([&] { d_->bar.SetMaximum(maximum); }); }
void ScrollBar::setRange(double minimum, double maximum) { d_->Call([&] { d_->bar.SetRange(minimum, maximum); }); }
int ScrollBar::singleStep() const { return d_->bar.SmallChange(); }
void ScrollBar::setSingleStep(int step) { d_->Call([&] { d_->bar.SetSmallChange(ToInt16(step)); }); }
int ScrollBar::pageStep() const { return d_->bar.LargeChange(); }
void ScrollBar::setPageStep(int step) { d_->Call([&] { d_->bar.SetLargeChange(ToInt16(step)); }); }

QColor ScrollBar::trackColor() const { return ColorFromRgb(d_->bar.TrackColor()); }
void ScrollBar::setTrackColor(const QColor& color) { d_->Call([&] { d_->bar.SetTrackColor(RgbFrom(color)); }); }

// The widget's edges are the bar's, number for number.
ScrollBar::Edge ScrollBar::normalEdge() const { return Edge(d_->bar.EdgeOf(BarLook::Normal)); }
void ScrollBar::setNormalEdge(Edge edge) { d_->Call([&] { d_->bar.SetEdge(BarLook::Normal, velmora::Edge(edge)); }); }
ScrollBar::Edge ScrollBar::hoverEdge() const { return Edge(d_->bar.EdgeOf(BarLook::Hover)); }
void ScrollBar::setHoverEdge(Edge edge) { d_->Call([&] { d_->bar.SetEdge(BarLook::Hover, velmora::Edge(edge)); }); }
ScrollBar::Edge ScrollBar::pressedEdge() const { return Edge(d_->bar.EdgeOf(BarLook::Pressed)); }
void ScrollBar::setPressedEdge(Edge edge) { d_->Call([&] { d_->bar.SetEdge(BarLook::Pressed, velmora::Edge(edge)); }); }

bool ScrollBar::usePictureUp() const { return d_->bar.UsesPictures(BarPart::FirstArrow); }
void ScrollBar::setUsePictureUp(bool use) { d_->Call([&] { d_->bar.SetUsesPictures(BarPart::FirstArrow, use); }); }
bool ScrollBar::usePictureDown() const { return d_->bar.UsesPictures(BarPart::SecondArrow); }
void ScrollBar::setUsePictureDown(bool use) { d_->Call([&] { d_->bar.SetUsesPictures(BarPart::SecondArrow, use); }); }
bool ScrollBar::usePictureThumb() const { return d_->bar.UsesPictures(BarPart::Thumb); }
void ScrollBar::setUsePictureThumb(bool use) { d_->Call([&] { d_->bar.SetUsesPictures(BarPart::Thumb, use); }); }

QImage ScrollBar::backgroundPicture() const { return QImageFrom(d_->bar.TrackPicture()); }
void ScrollBar::setBackgroundPicture(const QImage& image) {
    d_->Call([&] { d_->bar.SetTrackPicture(BarImageFrom(image)); });
}

#define VELMORA_QT_PICTURE(getter, setter, part, look)                                                \
    QImage ScrollBar::getter() const { return QImageFrom(d_->bar.Picture(BarPart::part, BarLook::look)); } \
    void ScrollBar::setter(const QImage& image) {                                                      \
        d_->Call([&] { d_->bar.SetPicture(BarPart::part, BarLook::look, BarImageFrom(image)); });      \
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
    d_->Call([&] { d_->bar.SetSkin(skin); });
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
    d_->Call([&] { d_->bar.ClearSkin(); });
}

QSize ScrollBar::sizeHint() const { return SizeFor(orientation(), DefaultLengthPx); }
QSize ScrollBar::minimumSizeHint() const { return SizeFor(orientation(), 2 * BevelPartLengthPx + 1); }

QImage ScrollBar::controlImage() const { return d_->Shown().copy(); }

// ---- time --------------------------------------------------------------

void ScrollBar::setClock(std::function<qint64()> nowMs) {
    d_->clock = std::move(nowMs);
    // The host's time goes on from where it is, at the given clock's pace.
    if (d_->clock) d_->clockOffset = d_->host.NowMs() - d_->clock();
    d_->Reschedule();
}

qint64 ScrollBar::nextDeadline() const {
    const std::optional<int64_t> due = d_->host.NextDeadline();
    if (!due) return -1;
    return d_->clock ? *due - d_->clockOffset : *due;
}

void ScrollBar::fireDue() { d_->Call([] {}); }

// ---- events ------------------------------------------------------------

void ScrollBar::paintEvent(QPaintEvent* event) {
    const QImage image = d_->Shown();
    QPainter painter(this);
    // One control pixel a logical pixel: at a device-pixel ratio of n each
    // becomes an n x n block (no smoothing is asked for).
    const QRect area = event->rect() & image.rect();
    painter.drawImage(area, image, area);
    // Beyond the control's own pixels (while a resize is on its way).
    const QRegion rest = QRegion(event->rect()) - QRegion(image.rect());
    for (const QRect& r : rest) painter.fillRect(r, palette().window());
}

void ScrollBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d_->Call([&] { d_->bar.Resize(width(), height()); });
    update();
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
    const std::optional<embedded::Button> button = ButtonOf(event->button());
    if (!button) return QWidget::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    d_->Call([&] {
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
        d_->pointer.reset();
    });
}

void ScrollBar::wheelEvent(QWheelEvent* event) {
    d_->Wheel(event);
    event->accept();
}

}  // namespace velmora::qt
