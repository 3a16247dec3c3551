// Processor time of a velmora::qt::ScrollBar and of a QScrollBar (Fusion)
// in the same program, under Qt's own event loop:
//   resting  the pointer moved onto the down arrow, then left there;
//   dragging the thumb dragged by 1000 pointer events a second.
// Each phase runs for the given seconds of wall time; the figure is the
// process's user + system time over that time, in % of one core. Then the
// heap a shown 17 x 251 bar of each kind holds (200 of them, painted once).
// QT_QPA_PLATFORM picks the platform (offscreen unless set; xcb under Xvfb).
//   velmora-qt-cpu [SECONDS]   (default 3)
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleFactory>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <vector>

#include <velmora1/qt/ScrollBar.h>

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    const QPointF at(p);
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Runs the loop for `seconds` while `tick` (if any) runs every millisecond;
// returns the process's processor time over it in % of one core.
double Measure(double seconds, const std::function<void()>& tick) {
    QTimer driver;
    driver.setTimerType(Qt::PreciseTimer);
    if (tick) {
        QObject::connect(&driver, &QTimer::timeout, tick);
        driver.start(1);
    }
    QElapsedTimer wall;
    const double cpu0 = CpuSeconds();
    wall.start();
    // A loop of its own: quitting the application would close the window.
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = CpuSeconds() - cpu0;
    return 100.0 * cpu / (double(wall.nsecsElapsed()) * 1e-9);
}

// The thumb dragged up and down between two points, a move a millisecond.
std::function<void()> Dragger(QWidget* bar, int x, int from, int to, int* moves) {
    return [=, step = 0]() mutable {
        const int span = to - from;
        const int phase = step++ % (2 * span);
        const int y = from + (phase < span ? phase : 2 * span - phase);
        Send(bar, QEvent::MouseMove, QPoint(x, y), Qt::LeftButton);
        ++*moves;
    };
}

// The heap `count` shown bars made by `make` hold, per bar, in bytes.
template <class Make>
double HeapPerBar(int count, Make make) {
    QWidget window;
    window.resize(20 * 17 + 20, 271);
    window.show();
    QApplication::processEvents();
    const size_t before = mallinfo2().uordblks;
    std::vector<QWidget*> bars;
    for (int i = 0; i < count; ++i) {
        QWidget* bar = make(&window);
        bar->setGeometry(10 + (i % 20) * 17, 10, 17, 251);
        bar->show();
        bars.push_back(bar);
    }
    for (QWidget* bar : bars) bar->repaint();
    QApplication::processEvents();
    const size_t after = mallinfo2().uordblks;
    return double(after - before) / count;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;

    QWidget window;
    auto* ours = new velmora::qt::ScrollBar(Qt::Vertical, &window);
    ours->setRange(0, 100);
    ours->setGeometry(10, 10, 17, 251);
    auto* theirs = new QScrollBar(Qt::Vertical, &window);
    theirs->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    theirs->setRange(0, 100);
    theirs->setPageStep(10);
    theirs->setGeometry(40, 10, 17, 251);
    window.resize(80, 280);
    window.show();

    std::printf("%-40s %10s\n", "phase", "% of a core");
    std::printf("%-40s %10.3f\n", "idle, pointer off both bars", Measure(seconds, nullptr));

    Send(ours, QEvent::Enter, QPoint(8, 242), Qt::NoButton);
    Send(ours, QEvent::MouseMove, QPoint(8, 242), Qt::NoButton);
    std::printf("%-40s %10.3f\n", "resting on velmora's down arrow", Measure(seconds, nullptr));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ours, &leave);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(theirs, &enter);
    Send(theirs, QEvent::MouseMove, QPoint(8, 242), Qt::NoButton);
    std::printf("%-40s %10.3f\n", "resting on QScrollBar's down arrow", Measure(seconds, nullptr));
    QApplication::sendEvent(theirs, &leave);

    PaintCounter oursPainted, theirsPainted;
    ours->installEventFilter(&oursPainted);
    theirs->installEventFilter(&theirsPainted);
    int moves = 0;
    Send(ours, QEvent::MouseMove, QPoint(8, 25), Qt::NoButton);
    Send(ours, QEvent::MouseButtonPress, QPoint(8, 25), Qt::LeftButton);
    const double oursDrag = Measure(seconds, Dragger(ours, 8, 25, 200, &moves));
    Send(ours, QEvent::MouseButtonRelease, QPoint(8, 200), Qt::NoButton);
    std::printf("%-40s %10.3f  (%.0f moves, %.0f repaints a second)\n", "dragging velmora's thumb", oursDrag,
                moves / seconds, oursPainted.paints / seconds);

    moves = 0;
    Send(theirs, QEvent::MouseMove, QPoint(8, 30), Qt::NoButton);
    Send(theirs, QEvent::MouseButtonPress, QPoint(8, 30), Qt::LeftButton);
    const double theirDrag = Measure(seconds, Dragger(theirs, 8, 30, 200, &moves));
    Send(theirs, QEvent::MouseButtonRelease, QPoint(8, 200), Qt::NoButton);
    std::printf("%-40s %10.3f  (%.0f moves, %.0f repaints a second)\n", "dragging QScrollBar's thumb", theirDrag,
                moves / seconds, theirsPainted.paints / seconds);
    std::printf("%-40s %10.3f\n", "(the driving timer alone, 1 ms)", Measure(seconds, [] {}));

    const double oursHeap = HeapPerBar(200, [](QWidget* parent) {
        auto* bar = new velmora::qt::ScrollBar(Qt::Vertical, parent);
        bar->setRange(0, 100);
        return bar;
    });
    const double theirHeap = HeapPerBar(200, [](QWidget* parent) {
        auto* bar = new QScrollBar(Qt::Vertical, parent);
        static QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        bar->setStyle(fusion);
        bar->setRange(0, 100);
        return bar;
    });
    std::printf("%-40s %10.0f\n", "heap per velmora bar, bytes", oursHeap);
    std::printf("%-40s %10.0f\n", "heap per QScrollBar (Fusion), bytes", theirHeap);
}
