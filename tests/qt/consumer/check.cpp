// Built against the installed package only: a bar from code and one from a
// .ui file (through the Designer plugin of the prefix), each clicked once;
// the bar as the own bar of a QPlainTextEdit of 100 000 lines and of a
// QListView, paging each by its page; installSkin on an area made after it.
#include <QApplication>
#include <QFile>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QUiLoader>
#include <cstdio>
#include <functional>
#include <memory>
#include <velmora1/qt/ApplicationSkin.h>
#include <velmora1/qt/ScrollBar.h>

namespace {

void Click(QWidget* bar, QPointF at) {
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, bar->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
}

// The down arrow of a vertical bar, and the track just above it.
void ClickDownArrow(QWidget* bar) { Click(bar, QPointF(bar->width() / 2, bar->height() - 8)); }
void ClickTrackBelowThumb(QWidget* bar) { Click(bar, QPointF(bar->width() / 2, bar->height() - bar->width() - 4)); }

bool Check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    return ok;
}

QStringList Lines(int n) {
    QStringList lines;
    lines.reserve(n);
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("line %1").arg(i);
    return lines;
}

// The area with Qt's bar and then with the drop-in: the same range and page,
// and a track click moves it by that page.
template <class Area>
bool PagesLikeItsOwnBar(const char* what, const std::function<Area*()>& make) {
    std::unique_ptr<Area> own(make()), skinned(make());
    auto* bar = new velmora::qt::ScrollBar(Qt::Vertical);
    skinned->setVerticalScrollBar(bar);
    for (Area* area : {own.get(), skinned.get()}) {
        area->resize(320, 240);
        area->show();
    }
    QApplication::processEvents();
    const QScrollBar* qt = own->verticalScrollBar();
    bool ok = Check(bar->maximum() == qt->maximum() && bar->pageStep() == qt->pageStep() && bar->pageStep() > 1,
                    qPrintable(QStringLiteral("%1: the drop-in has the range and page of Qt's bar (%2, page %3)")
                                   .arg(what)
                                   .arg(bar->maximum())
                                   .arg(bar->pageStep())));
    ClickTrackBelowThumb(bar);
    ok &= Check(bar->value() == bar->pageStep(), qPrintable(QStringLiteral("%1: a track click moves one page").arg(what)));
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

    const QString text = Lines(100000).join(QLatin1Char('\n'));
    ok &= PagesLikeItsOwnBar<QPlainTextEdit>("QPlainTextEdit of 100 000 lines", [&] {
        auto* edit = new QPlainTextEdit(text);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        return edit;
    });
    ok &= PagesLikeItsOwnBar<QListView>("QListView", [] {
        auto* view = new QListView;
        view->setModel(new QStringListModel(Lines(1000), view));
        return view;
    });

    QString error;
    const bool installed = velmora::qt::installSkin(QString::fromUtf8(argv[2]), &error);
    ok &= Check(installed, qPrintable(QStringLiteral("installSkin takes the installed demo skins %1").arg(error)));
    QPlainTextEdit later(QStringLiteral("one\ntwo"));
    later.show();
    ok &= Check(qobject_cast<velmora::qt::ScrollBar*>(later.verticalScrollBar()) != nullptr,
                "installSkin gives an area made after it a velmora bar");
    return ok ? 0 : 1;
}
