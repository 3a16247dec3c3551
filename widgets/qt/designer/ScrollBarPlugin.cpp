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

// The skin folder is a path, not text to translate: uic then sets it in
// setupUi in the form's order, before the pictures the form gives on top of
// the skin, rather than last, in retranslateUi, over them.
QString ScrollBarPlugin::domXml() const {
    return QStringLiteral(
        "<ui language=\"c++\">\n"
        " <widget class=\"velmora::qt::ScrollBar\" name=\"scrollBar\">\n"
        "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>17</width><height>81</height></rect></property>\n"
        " </widget>\n"
        " <customwidgets>\n"
        "  <customwidget>\n"
        "   <class>velmora::qt::ScrollBar</class>\n"
        "   <propertyspecifications>\n"
        "    <stringpropertyspecification name=\"skinFolder\" notr=\"true\" type=\"singleline\"/>\n"
        "   </propertyspecifications>\n"
        "  </customwidget>\n"
        " </customwidgets>\n"
        "</ui>\n");
}

}  // namespace velmora::qt
