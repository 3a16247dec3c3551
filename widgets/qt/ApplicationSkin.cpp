#include <velmora1/qt/ApplicationSkin.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <exception>
#include <vector>

#include <velmora1/Skin.h>
#include <velmora1/qt/ScrollBar.h>

namespace velmora::qt {

namespace {

// Watches every object of the application for the polish of a scroll area,
// which comes before the area is first shown, and gives it velmora bars. It
// lives as a child of the application, so it ends with it.
class AreaSkinner : public QObject {
public:
    explicit AreaSkinner(const velmora::Skin& skin) : QObject(qApp), skin_(skin) {
        qApp->installEventFilter(this);
        // The areas first: giving one bars deletes its old ones, which the
        // list of all widgets still holds.
        std::vector<QPointer<QAbstractScrollArea>> areas;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) areas.emplace_back(area);
        for (const QPointer<QAbstractScrollArea>& area : areas)
            if (area) GiveBars(area);
    }

    void UseSkin(const velmora::Skin& skin) {
        skin_ = skin;
        for (const QPointer<ScrollBar>& bar : given_)
            if (bar) bar->setSkin(skin_);
    }

    // Qt's own bars back, the area handing each its range and value.
    void GiveBarsBack() {
        for (const QPointer<ScrollBar>& bar : given_) {
            if (!bar) continue;
            auto* area = AreaOf(bar);
            if (!area) continue;
            if (bar->orientation() == Qt::Vertical) area->setVerticalScrollBar(new QScrollBar(Qt::Vertical));
            else area->setHorizontalScrollBar(new QScrollBar(Qt::Horizontal));
        }
        given_.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* area = qobject_cast<QAbstractScrollArea*>(watched)) GiveBars(area);
        return false;
    }

private:
    // An area's bar sits in a container the area owns.
    static QAbstractScrollArea* AreaOf(QWidget* bar) {
        for (QWidget* w = bar->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
        return nullptr;
    }

    void GiveBars(QAbstractScrollArea* area) {
        // The area copies its old bar's range, page, step, value and
        // visibility into the new one, then deletes the old one.
        if (!qobject_cast<ScrollBar*>(area->verticalScrollBar()))
            area->setVerticalScrollBar(Made(Qt::Vertical));
        if (!qobject_cast<ScrollBar*>(area->horizontalScrollBar()))
            area->setHorizontalScrollBar(Made(Qt::Horizontal));
    }

    ScrollBar* Made(Qt::Orientation orientation) {
        auto* bar = new ScrollBar(orientation);
        bar->setSkin(skin_);
        // Bars of areas already gone leave null pointers; drop them as new
        // ones come, so the list follows the areas there are.
        std::erase_if(given_, [](const QPointer<ScrollBar>& p) { return p.isNull(); });
        given_.emplace_back(bar);
        return bar;
    }

    velmora::Skin skin_;
    std::vector<QPointer<ScrollBar>> given_;
};

QPointer<AreaSkinner>& Installed() {
    static QPointer<AreaSkinner> installed;
    return installed;
}

}  // namespace

void installSkin(const velmora::Skin& skin) {
    if (!qApp) {
        qWarning("velmora::qt::installSkin: no QApplication");
        return;
    }
    if (Installed()) Installed()->UseSkin(skin);
    else Installed() = new AreaSkinner(skin);
}

bool installSkin(const QString& folder, QString* error) {
    try {
        const velmora::Skin skin = velmora::Skin::FromFolder(folder.toStdString());
        for (const std::string& warning : skin.warnings) qWarning("velmora::qt::installSkin: %s", warning.c_str());
        installSkin(skin);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
}

void uninstallSkin() {
    if (!Installed()) return;
    Installed()->GiveBarsBack();
    delete Installed();
}

}  // namespace velmora::qt
