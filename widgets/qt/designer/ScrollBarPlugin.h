#pragma once
// velmora::qt::ScrollBar in Qt Designer: in the widget box under "Velmora1"
// with the toolbox bitmap as its icon, its properties in the property editor.
// QUiLoader finds it the same way, so .ui files that hold it load.
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace velmora::qt {

class ScrollBarPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit ScrollBarPlugin(QObject* parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

private:
    bool initialized_ = false;
};

}  // namespace velmora::qt
