// QWidget::render of velmora::qt::ScrollBar beside a QScrollBar in Qt's
// Fusion style, at the same sizes, in the same run, each into an image of
// the backing store's format. Both are shown on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleFactory>
#include <memory>

#include <velmora1/qt/ScrollBar.h>

namespace {

// The style is created on the first call and shared by later ones. QWidget::setStyle does not take
// ownership, so the object has to outlive each bar that uses it; the static pointer sees to that.
QStyle* Fusion() {
    static QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
    return style;
}

template <class Bar>
void Render(benchmark::State& state, Bar& bar) {
    // Takes the bar's size as it is now, so callers resize before they call. Allocated outside the
    // loop, it stays out of the measured time.
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bar.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A square counts as vertical, since the comparison is strict: 251 x 17 is horizontal, 17 x 81
// vertical.
Qt::Orientation OrientationOf(int w, int h) { return w > h ? Qt::Horizontal : Qt::Vertical; }

void VelmoraBar(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    velmora::qt::ScrollBar bar(OrientationOf(w, h));
    bar.resize(w, h);
    bar.show();
    bar.setRange(0, 100);
    bar.setValue(30);
    Render(state, bar);
}

void QtFusionBar(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    QScrollBar bar(OrientationOf(w, h));
    bar.setStyle(Fusion());
    bar.setRange(0, 100);
    bar.setValue(30);
    bar.resize(w, h);
    bar.show();
    Render(state, bar);
}

// One pointer move of a thumb drag, the event alone (the repaint it asks
// for runs later, in the loop).
template <class Bar>
void DragMoves(benchmark::State& state, Bar& bar, int x, int from) {
    // sendEvent delivers synchronously, so the handler's work falls inside the timed iteration.
    // `held` is the button state after the event, hence NoButton for the release.
    auto send = [&](QEvent::Type type, int y, Qt::MouseButtons held) {
        const QPointF at(x, y);
        QMouseEvent e(type, at, bar.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
        QApplication::sendEvent(&bar, &e);
    };
    send(QEvent::MouseMove, from, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    int step = 0;
    // y runs from `from` to `from` + 99 and then jumps back: 25 to 124, then 25 again.
    for (auto _ : state) send(QEvent::MouseMove, from + (step++ % 100), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from, Qt::NoButton);
}

void VelmoraDragMove(benchmark::State& state) {
    velmora::qt::ScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.resize(17, 251);
    bar.show();
    DragMoves(state, bar, 8, 25);
}

void QtFusionDragMove(benchmark::State& state) {
    QScrollBar bar(Qt::Vertical);
    bar.setStyle(Fusion());
    bar.setRange(0, 100);
    bar.resize(17, 251);
    bar.show();
    // The value stays at QScrollBar's initial 0, so the thumb rests at the top of its travel when
    // the press arrives.
    DragMoves(state, bar, 8, 30);
}

BENCHMARK(VelmoraDragMove);
BENCHMARK(QtFusionDragMove);

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"});
    b->Args({17, 81})->Args({17, 251})->Args({17, 1000})->Args({251, 17});
}

BENCHMARK(VelmoraBar)->Apply(Sizes);
BENCHMARK(QtFusionBar)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform while it is constructed. A value already
    // in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
