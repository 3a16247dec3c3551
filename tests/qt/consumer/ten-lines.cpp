/*
 * Stacks a horizontal scroll bar over a label that shows its value, from 0 to 200.
 */
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <velmora1/qt/ScrollBar.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* bar = new velmora::qt::ScrollBar(Qt::Horizontal);
    auto* label = new QLabel("0");
    bar->setRange(0, 200);
    QObject::connect(bar, &QScrollBar::valueChanged, label, [label](int v) { label->setNum(v); });
    auto* layout = new QVBoxLayout(&window);
    // Adding the widgets gives them to the window, which then deletes them.
    layout->addWidget(bar);
    layout->addWidget(label);
    window.show();
    return app.exec();
}
