// The Qt Designer plugin as Designer and QUiLoader find it: from a plugin
// folder, by file. The plugin and this program load the one widget library,
// so the bars it makes are this program's velmora::qt::ScrollBar, whether
// made by the plugin, QUiLoader or a uic form.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QTest>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>
#include <velmora1/qt/ScrollBar.h>

#include "ui_skinned-bar.h"

using velmora::qt::ScrollBar;

namespace {

// Pictures as the bar hands them back, to compare pixel for pixel.
QImage Pixels(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }
QImage FileImage(const QString& path) {
    QImage image(path);
    if (image.isNull()) qFatal("cannot read %s", qPrintable(path));
    return Pixels(image);
}

// A bar as skinned-bar.ui gives it: the demo skin, its normal thumb from a
// resource and its normal up arrow from a file; the rest is the skin's.
void CheckSkinnedBar(const ScrollBar& bar) {
    QCOMPARE(bar.skinFolder(), QStringLiteral("../../../resources/skins"));
    QCOMPARE(Pixels(bar.thumbNormal()), FileImage(QStringLiteral(":/forms/red-thumb.png")));
    QCOMPARE(Pixels(bar.upButtonNormal()), FileImage(QStringLiteral("green-arrow.png")));
    QCOMPARE(Pixels(bar.downButtonNormal()), FileImage(QStringLiteral("../../../resources/skins/down-normal.png")));
    QCOMPARE(Pixels(bar.thumbHover()), FileImage(QStringLiteral("../../../resources/skins/thumb-hover.png")));
    QVERIFY(bar.usePictureThumb() && bar.usePictureUp());
}

}  // namespace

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
        // Designer writes the skin folder as a path, not as text to translate.
        QVERIFY(plugin->domXml().contains(QStringLiteral("name=\"skinFolder\" notr=\"true\"")));

        std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
        QVERIFY(widget);
        // One meta-object: the plugin's bar is this program's class.
        QVERIFY(qobject_cast<ScrollBar*>(widget.get()));
        QCOMPARE(widget->metaObject(), &ScrollBar::staticMetaObject);
        // Its properties, as the property editor lists them.
        const QMetaObject* meta = widget->metaObject();
        for (const char* name : {"orientation", "value", "minimum", "maximum", "singleStep", "pageStep", "trackColor",
                                 "normalEdge", "hoverEdge", "pressedEdge", "usePictureUp", "usePictureDown",
                                 "usePictureThumb", "proportionalThumb", "backgroundPicture", "upButtonNormal", "upButtonHover",
                                 "upButtonPressed", "downButtonNormal", "downButtonHover", "downButtonPressed",
                                 "thumbNormal", "thumbHover", "thumbPressed", "exactValue", "skinFolder"})
            QVERIFY2(meta->indexOfProperty(name) >= 0, name);
    }

    // Designer's property editor edits a property of a type it knows; a
    // QImage it shows as nothing at all. Every property of the bar's own is
    // one of the types below, writable and designable.
    void everyPropertyOfTheBarIsOneDesignerEdits() {
        const QMetaObject& meta = ScrollBar::staticMetaObject;
        const QList<int> editable = {QMetaType::Bool,   QMetaType::Int,    QMetaType::Double, QMetaType::QString,
                                     QMetaType::QColor, QMetaType::QPixmap};
        QStringList own;
        for (int i = meta.superClass()->propertyCount(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            own << QString::fromLatin1(property.name());
            QVERIFY2(property.isWritable() && property.isDesignable(), property.name());
            QVERIFY2(property.isEnumType() || editable.contains(property.metaType().id()), property.name());
        }
        // The pictures and the skin folder are among them.
        for (const char* name : {"skinFolder", "backgroundPicture", "upButtonNormal", "upButtonHover",
                                 "upButtonPressed", "downButtonNormal", "downButtonHover", "downButtonPressed",
                                 "thumbNormal", "thumbHover", "thumbPressed"})
            QVERIFY2(own.contains(QString::fromLatin1(name)), name);
    }

    // A picture set through its property (as Designer and QUiLoader do) is
    // the one the QImage functions read, and a null pixmap clears it.
    void aPixmapPropertyIsTheBarsPicture() {
        ScrollBar bar;
        const QImage red = FileImage(QStringLiteral(":/forms/red-thumb.png"));
        QVERIFY(bar.setProperty("thumbPressed", QPixmap::fromImage(red)));
        QCOMPARE(Pixels(bar.thumbPressed()), red);
        QCOMPARE(Pixels(bar.property("thumbPressed").value<QPixmap>().toImage()), red);
        QVERIFY(bar.setProperty("thumbPressed", QPixmap()));
        QVERIFY(bar.thumbPressed().isNull());
    }

    // The skin folder loads the skin; a folder that is not there leaves the
    // bar as it was; an empty one, or a skin from code, goes back to none.
    void theSkinFolderPropertyLoadsTheSkin() {
        ScrollBar bar;
        const QImage bevels = bar.controlImage();
        bar.setSkinFolder(QStringLiteral("../../../resources/skins"));
        QCOMPARE(bar.skinFolder(), QStringLiteral("../../../resources/skins"));
        const QImage skinned = bar.controlImage();
        QVERIFY(skinned != bevels);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("skin folder no-such-folder")));
        bar.setSkinFolder(QStringLiteral("no-such-folder"));
        QCOMPARE(bar.skinFolder(), QStringLiteral("../../../resources/skins"));
        QCOMPARE(bar.controlImage(), skinned);
        bar.setSkinFolder(QString());
        QVERIFY(bar.skinFolder().isEmpty());
        QCOMPARE(bar.controlImage(), bevels);
        bar.setSkinFolder(QStringLiteral("../../../resources/skins"));
        bar.clearSkin();
        QVERIFY(bar.skinFolder().isEmpty());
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
        QVERIFY(qobject_cast<ScrollBar*>(upright) && qobject_cast<ScrollBar*>(level));
        QCOMPARE(upright->property("maximum").toDouble(), 200.0);
        QCOMPARE(upright->property("value").toDouble(), 50.0);
        QCOMPARE(upright->property("pageStep").toInt(), 25);
        QCOMPARE(upright->property("hoverEdge").toInt(), 1);  // Sunken
        QCOMPARE(upright->size(), QSize(17, 251));
        QCOMPARE(level->property("orientation").value<Qt::Orientation>(), Qt::Horizontal);
        QCOMPARE(level->property("trackColor").value<QColor>(), QColor(10, 120, 230));
        QCOMPARE(level->size(), QSize(251, 17));
    }

    // Pictures from a resource and from a file, and a skin folder, read by
    // QUiLoader and by uic's code alike.
    void aUiFileGivesPicturesAndASkinFolderToQUiLoaderAndUic() {
        QUiLoader loader;
        QFile file(QStringLiteral(VELMORA_FORMS_DIR "/skinned-bar.ui"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> form(loader.load(&file));
        QVERIFY2(form, qPrintable(loader.errorString()));
        auto* loaded = form->findChild<ScrollBar*>(QStringLiteral("skinned"));
        QVERIFY(loaded);
        CheckSkinnedBar(*loaded);
        if (QTest::currentTestFailed()) return;

        QWidget compiledForm;
        Ui::SkinnedBar ui;
        ui.setupUi(&compiledForm);
        CheckSkinnedBar(*ui.skinned);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ui.skinned->controlImage(), loaded->controlImage());
    }
};

QTEST_MAIN(DesignerPluginTest)
#include "DesignerPluginTest.moc"
