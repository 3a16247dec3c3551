#pragma once
// A velmora::qt::ScrollBar shown in a window of its own, on the test's
// clock, with the pointer and the wheel as the platform delivers them.
#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <velmora1/qt/ScrollBar.h>

namespace {

using velmora::qt::ScrollBar;

// A palette in the classic scheme's colours, in which the bar shows the
// headless host's pixels.
inline QPalette ClassicPalette() {
    QPalette p;
    p.setColor(QPalette::Button, QColor(212, 208, 200));
    p.setColor(QPalette::Dark, QColor(128, 128, 128));
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Shadow, QColor(64, 64, 64));
    p.setColor(QPalette::Midlight, QColor(212, 208, 200));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Highlight, QColor(10, 36, 106));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    return p;
}

// A bar in a window of its own, shown, on the test's clock.
struct Shown {
    QWidget window;
    ScrollBar* bar;
    qint64 now = 1000;
    explicit Shown(QSize size, Qt::Orientation orientation = Qt::Vertical) {
        bar = new ScrollBar(orientation, &window);
        // The headless bar's range and colours, for the pixels to compare.
        bar->setRange(0, 100);
        bar->setPalette(ClassicPalette());
        bar->setGeometry(QRect(QPoint(10, 10), size));
        window.resize(size + QSize(20, 20));
        window.show();
        bar->setClock([this] { return now; });
    }
    bool Exposed() { return QTest::qWaitForWindowExposed(&window); }
    void Wait(int ms) {
        // Every tick fires at its own time, as a real loop would wake.
        const qint64 until = now + ms;
        for (qint64 due = bar->nextDeadline(); due >= 0 && due <= until; due = bar->nextDeadline()) {
            now = due;
            bar->fireDue();
        }
        now = until;
        bar->fireDue();
    }
    // Through the window, as the platform delivers them: QTest's widget
    // overload of a move sets the cursor, which Wayland does not allow.
    QWindow* Handle() { return window.windowHandle(); }
    QPoint InWindow(QPoint p) { return bar->mapTo(&window, p); }
    void Move(QPoint p) { QTest::mouseMove(Handle(), InWindow(p)); }
    void Press(QPoint p) { QTest::mousePress(Handle(), Qt::LeftButton, {}, InWindow(p)); }
    void Release(QPoint p) { QTest::mouseRelease(Handle(), Qt::LeftButton, {}, InWindow(p)); }
    void Leave() {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(bar, &leave);
    }
    void Wheel(int eighths, bool inverted = false, Qt::KeyboardModifiers modifiers = {}, QPoint pixels = {}) {
        const QPointF at(8, 40);
        QWheelEvent wheel(at, bar->mapToGlobal(at), pixels, QPoint(0, eighths), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, inverted);
        QApplication::sendEvent(bar, &wheel);
    }
    // The widget's pixels at one per control pixel.
    QImage Grab() {
        QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = image.devicePixelRatio();
        if (dpr != 1) image = image.scaled(image.size() / dpr, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        return image;
    }
};

}  // namespace
