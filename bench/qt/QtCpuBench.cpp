// Processor time of a velmora::qt::ScrollBar and of a QScrollBar (Fusion)
// in the same program, under Qt's own event loop:
//   resting  the pointer moved onto the down arrow, then left there;
//   dragging the thumb dragged by 1000 pointer events a second, alone and
//            as the vertical bar of a QPlainTextEdit of 100 000 lines (the
//            same area for both, each bar in an area of its own).
// Each phase runs for the given seconds of wall time; the figure is the
// process's user + system time over that time, in % of one core, and for a
// drag also per motion event. With VELMORA_SERVER_PID set (the X server's
// or the Wayland compositor's), that process's time over each drag too, as
// it composes what the program pushes. Then the heap a shown 17 x 251 bar of
// each kind holds (200 of them, painted once).
// QT_QPA_PLATFORM picks the platform (offscreen unless set; xcb under Xvfb,
// wayland under weston).
//   velmora-qt-cpu [SECONDS]   (default 3)
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleFactory>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <malloc.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <velmora1/qt/ScrollBar.h>

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The user + system time of another process (the display server), from
// /proc; 0 where none is named or it cannot be read.
double ServerCpuSeconds() {
    static const QByteArray pid = qgetenv("VELMORA_SERVER_PID");
    if (pid.isEmpty()) return 0;
    std::ifstream file("/proc/" + pid.toStdString() + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The fields after the command's closing parenthesis; utime and stime
    // are the 14th and 15th of the whole line.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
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

// Runs the loop for `seconds` while `tick` (if any) runs every intervalMs;
// returns the process's processor time over it in % of one core, and the
// server's in *server.
double Measure(double seconds, const std::function<void()>& tick, double* server = nullptr, int intervalMs = 1) {
    QTimer driver;
    driver.setTimerType(Qt::PreciseTimer);
    if (tick) {
        QObject::connect(&driver, &QTimer::timeout, tick);
        driver.start(intervalMs);
    }
    QElapsedTimer wall;
    const double cpu0 = CpuSeconds();
    const double server0 = ServerCpuSeconds();
    wall.start();
    // A loop of its own: quitting the application would close the window.
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = CpuSeconds() - cpu0;
    const double elapsed = double(wall.nsecsElapsed()) * 1e-9;
    if (server) *server = 100.0 * (ServerCpuSeconds() - server0) / elapsed;
    return 100.0 * cpu / elapsed;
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

// A drag of `bar`'s thumb from (x, from) to `to` and back, a move every
// intervalMs for `seconds`, then the release; prints the process's and the
// server's time, in % of a core and per motion, and the bar's paints.
void DragPhase(const char* name, QWidget* bar, int x, int from, int to, double seconds, int intervalMs = 1) {
    PaintCounter painted;
    bar->installEventFilter(&painted);
    int moves = 0;
    double server = 0;
    Send(bar, QEvent::MouseMove, QPoint(x, from), Qt::NoButton);
    Send(bar, QEvent::MouseButtonPress, QPoint(x, from), Qt::LeftButton);
    const double cpu = Measure(seconds, Dragger(bar, x, from, to, &moves), &server, intervalMs);
    Send(bar, QEvent::MouseButtonRelease, QPoint(x, to), Qt::NoButton);
    bar->removeEventFilter(&painted);
    const double perMoveUs = moves > 0 ? cpu / 100.0 * seconds / moves * 1e6 : 0;
    const double serverPerMoveUs = moves > 0 ? server / 100.0 * seconds / moves * 1e6 : 0;
    std::printf("%-40s %10.3f  (%.1f us a motion; server %.3f %%, %.1f us a motion; %.0f moves, %.0f repaints a second)\n",
                name, cpu, perMoveUs, server, serverPerMoveUs, moves / seconds, painted.paints / seconds);
}

// A QPlainTextEdit of `lines` lines, shown, with `bar` (if any) as its own
// vertical bar, 300 x 260 at `left`.
QPlainTextEdit* TextArea(QWidget* window, int left, QScrollBar* bar, int lines) {
    QStringList text;
    text.reserve(lines);
    for (int i = 0; i < lines; ++i) text << QStringLiteral("line %1 of the document that the bar scrolls").arg(i);
    auto* area = new QPlainTextEdit(text.join('\n'), window);
    if (bar) area->setVerticalScrollBar(bar);
    area->setGeometry(left, 10, 300, 260);
    return area;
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

    DragPhase("dragging velmora's thumb", ours, 8, 25, 200, seconds);
    DragPhase("dragging QScrollBar's thumb", theirs, 8, 30, 200, seconds);
    std::printf("%-40s %10.3f\n", "(the driving timer alone, 1 ms)", Measure(seconds, [] {}));
    window.hide();

    // The same scroll area for both: a QPlainTextEdit of 100 000 lines, its
    // vertical bar the drop-in or a Fusion QScrollBar. Each drag starts on
    // its bar's thumb at the top and sweeps 180 px, a move every 4 ms: each
    // moves the text, and at a move a millisecond the loop would fall
    // behind and merge repaints.
    QWidget areas;
    auto* fusionBar = new QScrollBar(Qt::Vertical);
    fusionBar->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPlainTextEdit* oursArea = TextArea(&areas, 10, new velmora::qt::ScrollBar(Qt::Vertical), 100000);
    TextArea(&areas, 320, fusionBar, 100000);
    areas.resize(630, 280);
    areas.show();
    Measure(0.5, nullptr);  // laid out and painted
    QScrollBar* oursInArea = oursArea->verticalScrollBar();
    std::printf("%-40s %d..%d, page %d; Fusion's %d..%d, page %d\n", "(the areas' ranges)", oursInArea->minimum(),
                oursInArea->maximum(), oursInArea->pageStep(), fusionBar->minimum(), fusionBar->maximum(),
                fusionBar->pageStep());
    const int x = oursInArea->width() / 2;
    DragPhase("dragging velmora's thumb on the area", oursInArea, x, 25, 205, seconds, 4);
    DragPhase("dragging QScrollBar's thumb on the area", fusionBar, x, 22, 202, seconds, 4);
    areas.hide();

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
