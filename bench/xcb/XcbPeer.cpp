// velmora-xcb-peer: one vertical bar in a form of its own, for the X server
// comparison (bench/xcb/run-xcb-bench). The form is 380 wide at (100,100),
// the bar 17 x LENGTH at (20,20), range 0..100, steps 1 and 10, and the form
// 49 pixels taller than the bar.
//   velmora-xcb-peer velmora|qscrollbar [--length N] [-style NAME]
// The window title is "xcb peer velmora" or "xcb peer qscrollbar". On
// SIGUSR1 the program prints how many times the bar has painted so far
// (paints=N; each paint of the bar is one flush of the backing store to the
// server); SIGTERM ends it.
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QStyle>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <velmora1/qt/ScrollBar.h>

namespace {

struct PaintCounter : QObject {
    long paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Signals become bytes on a pipe that the event loop reads.
int signalPipe[2];

void OnSignal(int number) {
    const char byte = number == SIGUSR1 ? 'c' : 'q';
    (void)!write(signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // takes -style NAME
    if (argc < 2 || (std::strcmp(argv[1], "velmora") != 0 && std::strcmp(argv[1], "qscrollbar") != 0)) {
        std::fprintf(stderr, "usage: velmora-xcb-peer velmora|qscrollbar [--length N] [-style NAME]\n");
        return 2;
    }
    const bool ours = std::strcmp(argv[1], "velmora") == 0;
    int length = 251;
    for (int i = 2; i < argc; ++i)
        if (!std::strcmp(argv[i], "--length") && i + 1 < argc) length = std::atoi(argv[++i]);

    PaintCounter counter;
    if (pipe(signalPipe) != 0) return 1;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGUSR1, OnSignal);
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        if (read(signalPipe[0], &byte, 1) != 1 || byte == 'q') return QApplication::quit();
        std::printf("paints=%ld\n", counter.paints);
        std::fflush(stdout);
    });

    QWidget form;
    form.setWindowTitle(ours ? "xcb peer velmora" : "xcb peer qscrollbar");
    form.setFixedSize(380, length + 49);
    form.move(100, 100);
    QScrollBar* bar = ours ? new velmora::qt::ScrollBar(Qt::Vertical, &form) : new QScrollBar(Qt::Vertical, &form);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setGeometry(20, 20, 17, length);
    bar->installEventFilter(&counter);
    form.show();
    std::printf("style=%s\n", qPrintable(app.style()->name()));
    std::fflush(stdout);
    return app.exec();
}
