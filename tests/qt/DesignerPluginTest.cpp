// The Qt Designer plugin as Designer and QUiLoader find it: from a plugin
// folder, by file. The widgets it makes are the plugin's own copy of the
// class, so they are looked at through Qt's meta-object system only.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QTest>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

class DesignerPluginTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Where a prefix install puts it, relative to QT_PLUGIN_PATH.
        QCoreApplication::setLibraryPaths({QStringLiteral(VELMORA_PLUGIN_DIR)});
    }

    void loadsWithQPluginLoaderAndDescribesTheWidget() {
        QPluginLoader loader(QStringLiteral(VELMORA_DESIGNER_PLUGIN));
        QObject* instance = loader.instance();
        QVERIFY2(instance, qPrintable(loader.errorString()));
        auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(instance);
        QVERIFY(plugin);
        QCOMPARE(plugin->name(), QStringLiteral("velmora::qt::ScrollBar"));
        QCOMPARE(plugin->group(), QStringLiteral("Velmora1"));
        QCOMPARE(plugin->includeFile(), QStringLiteral("velmora1/qt/ScrollBar.h"));
        QVERIFY(!plugin->isContainer());
        // The toolbox bitmap, 16 x 15.
        const QIcon icon = plugin->icon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes().value(0), QSize(16, 15));
        QVERIFY(plugin->domXml().contains(QStringLiteral("class=\"velmora::qt::ScrollBar\"")));

        std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), "velmora::qt::ScrollBar");
        // Its properties, as the property editor lists them.
        const QMetaObject* meta = widget->metaObject();
        for (const char* name : {"orientation", "value", "minimum", "maximum", "singleStep", "pageStep", "trackColor",
                                 "normalEdge", "hoverEdge", "pressedEdge", "usePictureUp", "usePictureDown",
                                 "usePictureThumb", "backgroundPicture", "upButtonNormal", "upButtonHover",
                                 "upButtonPressed", "downButtonNormal", "downButtonHover", "downButtonPressed",
                                 "thumbNormal", "thumbHover", "thumbPressed", "exactValue"})
            QVERIFY2(meta->indexOfProperty(name) >= 0, name);
    }

    void aUiFileWithTwoBarsLoadsWithTheirProperties() {
        QUiLoader loader;
        QVERIFY(loader.availableWidgets().contains(QStringLiteral("velmora::qt::ScrollBar")));
        QFile file(QStringLiteral(VELMORA_FORMS_DIR "/two-bars.ui"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> form(loader.load(&file));
        QVERIFY2(form, qPrintable(loader.errorString()));

        QWidget* upright = form->findChild<QWidget*>(QStringLiteral("upright"));
        QWidget* level = form->findChild<QWidget*>(QStringLiteral("level"));
        QVERIFY(upright && level);
        QCOMPARE(upright->metaObject()->className(), "velmora::qt::ScrollBar");
        QCOMPARE(upright->property("maximum").toDouble(), 200.0);
        QCOMPARE(upright->property("value").toDouble(), 50.0);
        QCOMPARE(upright->property("pageStep").toInt(), 25);
        QCOMPARE(upright->property("hoverEdge").toInt(), 1);  // Sunken
        QCOMPARE(upright->size(), QSize(17, 251));
        QCOMPARE(level->property("orientation").value<Qt::Orientation>(), Qt::Horizontal);
        QCOMPARE(level->property("trackColor").value<QColor>(), QColor(10, 120, 230));
        QCOMPARE(level->size(), QSize(251, 17));
    }
};

QTEST_MAIN(DesignerPluginTest)
#include "DesignerPluginTest.moc"
