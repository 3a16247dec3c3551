// Built against the installed package only: a bar from code and one from a
// .ui file (through the Designer plugin of the prefix), each clicked once.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QUiLoader>
#include <cstdio>
#include <memory>
#include <velmora1/qt/ScrollBar.h>

namespace {

// A click on the down arrow of a 17-pixel-wide vertical bar.
void ClickDownArrow(QWidget* bar) {
    const QPointF at(8, bar->height() - 8);
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, bar->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
}

bool Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bool ok = true;

    velmora::qt::ScrollBar fromCode;
    fromCode.resize(17, 251);
    fromCode.show();
    int changes = 0;
    QObject::connect(&fromCode, &velmora::qt::ScrollBar::changed, [&](double v) { changes += v == 1 ? 1 : 100; });
    ClickDownArrow(&fromCode);
    ok &= Check(fromCode.value() == 1 && changes == 1, "a bar made in code steps once with changed(1)");

    QFile file(argv[1]);
    file.open(QIODevice::ReadOnly);
    QUiLoader loader;
    std::unique_ptr<QWidget> form(loader.load(&file));
    ok &= Check(form != nullptr, "the .ui file loads");
    if (form) form->show();
    // The plugin and this program share the widget library, so the bar is
    // this program's class.
    auto* fromUi = form ? qobject_cast<velmora::qt::ScrollBar*>(form->findChild<QWidget*>("upright")) : nullptr;
    ok &= Check(fromUi != nullptr, "its bar is a velmora::qt::ScrollBar to qobject_cast");
    ok &= Check(fromUi && fromUi->value() == 50, "with the value the file gives");
    if (fromUi) {
        ClickDownArrow(fromUi);
        ok &= Check(fromUi->value() == 51, "and steps when clicked");
    }
    return ok ? 0 : 1;
}
