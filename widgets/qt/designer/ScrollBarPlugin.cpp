#include "ScrollBarPlugin.h"

#include <QIcon>

#include <velmora1/qt/ScrollBar.h>

namespace velmora::qt {

ScrollBarPlugin::ScrollBarPlugin(QObject* parent) : QObject(parent) {}

QString ScrollBarPlugin::name() const { return QStringLiteral("velmora::qt::ScrollBar"); }
QString ScrollBarPlugin::group() const { return QStringLiteral("Velmora1"); }
QString ScrollBarPlugin::toolTip() const { return QStringLiteral("Skinnable scrollbar"); }
QString ScrollBarPlugin::whatsThis() const {
    return QStringLiteral("A scrollbar whose arrows, thumb and track are drawn as bevels or with pictures.");
}
QString ScrollBarPlugin::includeFile() const { return QStringLiteral("velmora1/qt/ScrollBar.h"); }
QIcon ScrollBarPlugin::icon() const { return QIcon(QStringLiteral(":/velmora1/designer/toolbox.bmp")); }
bool ScrollBarPlugin::isContainer() const { return false; }
QWidget* ScrollBarPlugin::createWidget(QWidget* parent) { return new ScrollBar(parent); }
bool ScrollBarPlugin::isInitialized() const { return initialized_; }
void ScrollBarPlugin::initialize(QDesignerFormEditorInterface*) { initialized_ = true; }

QString ScrollBarPlugin::domXml() const {
    return QStringLiteral(
        "<ui language=\"c++\">\n"
        " <widget class=\"velmora::qt::ScrollBar\" name=\"scrollBar\">\n"
        "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>17</width><height>81</height></rect></property>\n"
        " </widget>\n"
        "</ui>\n");
}

}  // namespace velmora::qt
