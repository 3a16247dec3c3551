// The Qt widget under QTest, on whichever platform QT_QPA_PLATFORM names
// (offscreen, wayland). Time is the test's own clock: it moves only when a
// test moves it, and ticks fire only through fireDue().
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include <velmora1/Bar.h>

#include "hosts/headless/Desktop.h"
#include "hosts/headless/HeadlessSite.h"
#include <velmora1/qt/ScrollBar.h>
#include "tests/qt/ShownBar.h"

using velmora::qt::ScrollBar;

namespace {

// The same bar on the headless host, driven by the same pointer.
struct Reference {
    velmora::headless::Desktop desktop;
    velmora::Bar bar;
    Reference(QSize size, bool horizontal)
        : bar(desktop, velmora::BarOptions{.orientation = horizontal ? velmora::Orientation::Horizontal
                                                                     : velmora::Orientation::Vertical,
                                           .widthPx = size.width(),
                                           .heightPx = size.height()}) {}
    void MoveTo(QPoint p) {
        desktop.MovePointer(velmora::headless::HeadlessSite::ClientScreenX + p.x(),
                            velmora::headless::HeadlessSite::ClientScreenY + p.y());
    }
    velmora::raster::PixelImage Shot() { return dynamic_cast<velmora::headless::HeadlessSite&>(bar.Place()).Screenshot(); }
};

std::vector<double> Values(const QSignalSpy& spy) {
    std::vector<double> v;
    for (const QList<QVariant>& args : spy) v.push_back(args.at(0).toDouble());
    return v;
}

bool SamePixels(const QImage& image, const velmora::raster::PixelImage& shot) {
    if (image.width() != shot.width || image.height() != shot.height) return false;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != shot.At(x, y)) return false;
    return true;
}

}  // namespace

class QtScrollBarTest : public QObject {
    Q_OBJECT

private slots:
    void aClickStepsOnceAndAHoldRepeats() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        QSignalSpy changed(s.bar, &ScrollBar::changed);
        QSignalSpy valueChanged(s.bar, &ScrollBar::exactValueChanged);
        const QPoint downArrow(8, 242);
        s.Move(downArrow);
        s.Press(downArrow);
        s.Release(downArrow);
        QCOMPARE(Values(changed), (std::vector<double>{1}));  // the value after the step
        QCOMPARE(s.bar->value(), 1);
        // Held: a step at 100, 200 and 300 ms, one more at the release.
        s.Press(downArrow);
        s.Wait(350);
        s.Release(downArrow);
        QCOMPARE(Values(changed), (std::vector<double>{1, 2, 3, 4, 5}));
        QCOMPARE(Values(valueChanged), (std::vector<double>{1, 2, 3, 4, 5}));
    }

    void pagingStepsByThePageTowardsThePointer() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        QSignalSpy changed(s.bar, &ScrollBar::changed);
        const QPoint track(8, 200);
        s.Move(track);
        s.Press(track);
        s.Release(track);
        QCOMPARE(Values(changed), (std::vector<double>{10}));
        s.bar->setValue(100);
        s.Move(QPoint(8, 40));
        s.Press(QPoint(8, 40));
        s.Release(QPoint(8, 40));
        QCOMPARE(Values(changed), (std::vector<double>{10, 90}));
    }

    void aDragScrollsWithTheValueOfEachMove() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        QSignalSpy scrolled(s.bar, &ScrollBar::scrolled);
        QSignalSpy changed(s.bar, &ScrollBar::changed);
        s.Move(QPoint(8, 25));  // on the thumb
        s.Press(QPoint(8, 25));
        s.Move(QPoint(8, 75));  // 50 pixels down: 25 units
        s.Move(QPoint(60, 95));  // off the bar sideways: the capture keeps it
        s.Release(QPoint(60, 95));
        QCOMPARE(Values(scrolled), (std::vector<double>{25, 35}));
        QCOMPARE(s.bar->value(), 35);
        QCOMPARE(changed.count(), 0);
    }

    // A drag's moves within one display refresh are one frame: what they
    // changed is painted once, when the refresh comes, and only the pixels
    // that changed. Each move is delivered and handled in a loop pass of its
    // own; neither the bar nor QAbstractSlider's value may paint sooner.
    void aDragPaintsOnceARefreshAndOnlyWhatChanged() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        struct Paints : QObject {
            QList<QRegion> regions;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) regions.append(static_cast<QPaintEvent*>(e)->region());
                return false;
            }
        } paints;
        s.bar->installEventFilter(&paints);
        s.Wait(100);  // a quiet refresh: the next change goes out at once
        s.Move(QPoint(8, 25));
        s.Press(QPoint(8, 25));
        QApplication::processEvents();
        const qsizetype pressed = paints.regions.size();
        const QImage before = s.bar->controlImage();

        QSignalSpy values(s.bar, &QAbstractSlider::valueChanged);
        for (int y = 26; y <= 45; ++y) {
            s.Move(QPoint(8, y));
            QApplication::processEvents();
        }
        QCOMPARE(values.count(), 10);  // the value followed every other pixel
        QCOMPARE(paints.regions.size(), pressed);
        QVERIFY(s.bar->nextDeadline() >= 0);  // the frame that waits

        s.Wait(50);  // a refresh later, at 24 Hz or more
        QApplication::processEvents();
        QCOMPARE(paints.regions.size(), pressed + 1);
        // The frame holds every changed pixel and not the arrows, which did not change.
        const QImage after = s.bar->controlImage();
        QRect changed;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        QVERIFY(!changed.isEmpty());
        const QRect painted = paints.regions.last().boundingRect();
        QVERIFY2(painted.contains(changed), qPrintable(QString("painted %1,%2 %3x%4").arg(painted.x()).arg(painted.y())
                                                           .arg(painted.width()).arg(painted.height())));
        QVERIFY(painted.top() >= 17 && painted.bottom() < 251 - 17);
        QCOMPARE(s.Grab(), after);
        s.Release(QPoint(8, 45));
    }

    void hoverLooksComeAndGoAndARestingPointerHasNothingDue() {
        Shown s(QSize(17, 81));
        QVERIFY(s.Exposed());
        s.bar->setHoverEdge(ScrollBar::Sunken);
        const QImage normal = s.Grab();
        s.Move(QPoint(8, 8));
        QVERIFY(s.Grab() != normal);
        s.Wait(20);  // the watch's one tick after the move, and the frame that shows the look
        QCOMPARE(s.bar->nextDeadline(), qint64(-1));
        s.Wait(10'000);
        QVERIFY(s.Grab() != normal);
        // Off to another widget: the next tick paints it normal again.
        s.Leave();
        QVERIFY(s.bar->nextDeadline() >= 0);
        s.Wait(1);
        QCOMPARE(s.Grab(), normal);
        QCOMPARE(s.bar->nextDeadline(), qint64(-1));
    }

    // Qt's wheel: lines per notch times singleStep, parts of a notch adding
    // up, Ctrl or Shift a page, and never more than a page an event.
    void theWheelScrollsAsQScrollBarDoes_data() {
        QTest::addColumn<QList<int>>("eighths");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("moved");
        QTest::addColumn<bool>("touchpad");  // a pixel delta beside the angle, as a touchpad gives
        const int lines = QApplication::wheelScrollLines();
        QTest::newRow("a notch towards the user") << QList<int>{-120} << Qt::KeyboardModifiers() << 2 * lines << false;
        QTest::newRow("a notch away") << QList<int>{120} << Qt::KeyboardModifiers() << -2 * lines << false;
        QTest::newRow("eighths of a notch add up") << QList<int>{-15, -15, -15, -15, -15, -15, -15, -15}
                                                   << Qt::KeyboardModifiers() << 2 * lines << false;
        QTest::newRow("half a notch, then turned back")
            << QList<int>{-60, 60} << Qt::KeyboardModifiers() << 0 << false;
        QTest::newRow("ten notches in one event: a page") << QList<int>{-1200} << Qt::KeyboardModifiers() << 10 << false;
        QTest::newRow("Ctrl pages") << QList<int>{-120} << Qt::KeyboardModifiers(Qt::ControlModifier) << 10 << false;
        QTest::newRow("Shift pages") << QList<int>{120} << Qt::KeyboardModifiers(Qt::ShiftModifier) << -10 << false;
        QTest::newRow("Ctrl, ten notches in one event: a page") << QList<int>{-1200}
                                                                << Qt::KeyboardModifiers(Qt::ControlModifier) << 10 << false;
        QTest::newRow("a touchpad's quarters of a notch add up") << QList<int>{-30, -30, -30, -30}
                                                                 << Qt::KeyboardModifiers() << 2 * lines << true;
        QTest::newRow("INT_MAX: a page") << QList<int>{INT_MAX} << Qt::KeyboardModifiers() << -10 << false;
        QTest::newRow("-INT_MAX: a page") << QList<int>{-INT_MAX} << Qt::KeyboardModifiers() << 10 << false;
    }
    void theWheelScrollsAsQScrollBarDoes() {
        QFETCH(QList<int>, eighths);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, moved);
        QFETCH(bool, touchpad);
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        s.bar->setSingleStep(2);
        s.bar->setValue(50);
        QSignalSpy changed(s.bar, &ScrollBar::changed);
        int moves = 0;
        for (int e : eighths) {
            const int before = s.bar->value();
            s.Wheel(e, false, modifiers, touchpad ? QPoint(0, e / 3) : QPoint());
            QCOMPARE(s.bar->exactValue(), double(s.bar->value()));
            if (s.bar->value() != before) ++moves;
        }
        QCOMPARE(s.bar->value(), 50 + moved);
        // One changed for each event that moved the value, with the value.
        QCOMPARE(changed.count(), moves);
        if (moved != 0) QCOMPARE(Values(changed).back(), 50.0 + moved);
        // The bar itself moved: its thumb is where a bar given the value has it.
        Shown given(QSize(17, 251));
        QVERIFY(given.Exposed());
        given.bar->setExactValue(50 + moved);
        QCOMPARE(s.bar->controlImage(), given.bar->controlImage());
    }

    // A picture past the size limit is refused before its pixels are read:
    // these are a reservation that faults on any read.
    void aPictureTooLargeIsRefusedBeforeAnyPixelIsRead() {
        constexpr int Side = 12000;
        const size_t bytes = size_t(Side) * Side * 4;
        void* reserved = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        QVERIFY(reserved != MAP_FAILED);
        {
            const QImage huge(static_cast<const uchar*>(reserved), Side, Side, Side * 4, QImage::Format_ARGB32);
            QVERIFY(!huge.isNull());
            ScrollBar bar;
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("error 481: .*12000 x 12000"));
            bar.setThumbNormal(huge);
            QVERIFY(bar.thumbNormal().isNull());
        }
        munmap(reserved, bytes);
    }

    // loadSkin gives every failure as its reason and throws none, and
    // prints the warnings of a skin it loads.
    void loadSkinGivesTheReasonAndThePrintedWarnings() {
        const auto folder = std::filesystem::temp_directory_path() / ("velmora-qt-skin-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink("loop", folder / "loop");
        ScrollBar bar;
        QString why;
        QVERIFY(!bar.loadSkin(QString::fromStdString((folder / "loop").string()), &why));
        QVERIFY2(why.contains("loop"), qPrintable(why));
        std::filesystem::create_symlink("up-normal.png", folder / "up-normal.png");
        QVERIFY(!bar.loadSkin(QString::fromStdString(folder.string()), &why));
        QVERIFY2(why.contains("up-normal.png"), qPrintable(why));
        std::filesystem::remove(folder / "up-normal.png");
        QImage(16, 16, QImage::Format_RGB32).save(QString::fromStdString((folder / "up-pressed.png").string()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skin: .*up-pressed.png"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skin: .*no picture"));
        QVERIFY(bar.loadSkin(QString::fromStdString(folder.string()), &why));
        std::filesystem::remove_all(folder);
    }

    // The same interaction on the headless host gives the same pixels.
    void grabShowsTheHeadlessHostsPixels_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QPoint>("press");
        QTest::newRow("vertical, down arrow held") << QSize(17, 251) << false << QPoint(8, 242);
        QTest::newRow("vertical, thumb held") << QSize(17, 251) << false << QPoint(8, 25);
        QTest::newRow("horizontal, right arrow held") << QSize(251, 17) << true << QPoint(242, 8);
        QTest::newRow("short, track held") << QSize(17, 81) << false << QPoint(8, 60);
    }
    void grabShowsTheHeadlessHostsPixels() {
        QFETCH(QSize, size);
        QFETCH(bool, horizontal);
        QFETCH(QPoint, press);
        Shown s(size, horizontal ? Qt::Horizontal : Qt::Vertical);
        QVERIFY(s.Exposed());
        Reference reference(size, horizontal);
        reference.bar.SetValue(30);
        s.bar->setValue(30);
        QVERIFY(SamePixels(s.Grab(), reference.Shot()));
        s.Move(press);
        reference.MoveTo(press);
        QVERIFY(SamePixels(s.Grab(), reference.Shot()));
        s.Press(press);
        reference.desktop.PressButton(velmora::host::MouseButton::Left);
        s.Wait(250);
        reference.desktop.Advance(250);
        QVERIFY(SamePixels(s.Grab(), reference.Shot()));
        QVERIFY(SamePixels(s.bar->controlImage().convertToFormat(QImage::Format_RGB32), reference.Shot()));
        s.Release(press);
        reference.desktop.ReleaseButton(velmora::host::MouseButton::Left);
        QVERIFY(SamePixels(s.Grab(), reference.Shot()));
    }

    // At a device-pixel ratio of n each control pixel is an n x n block
    // (run with QT_SCALE_FACTOR=2 as well as without).
    void crispAtIntegerDevicePixelRatios() {
        Shown s(QSize(17, 81));
        QVERIFY(s.Exposed());
        s.bar->setValue(40);
        const QImage raw = s.bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int n = qRound(raw.devicePixelRatio());
        QCOMPARE(raw.devicePixelRatio(), qreal(n));
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) QCOMPARE(n, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
        QCOMPARE(raw.size(), QSize(17 * n, 81 * n));
        const QImage control = s.bar->controlImage();
        for (int y = 0; y < raw.height(); ++y)
            for (int x = 0; x < raw.width(); ++x)
                if ((raw.pixel(x, y) & 0xFFFFFFu) != (control.pixel(x / n, y / n) & 0xFFFFFFu))
                    QFAIL(qPrintable(QString("pixel %1,%2 at ratio %3: %4 for %5")
                                         .arg(x)
                                         .arg(y)
                                         .arg(n)
                                         .arg(raw.pixel(x, y), 0, 16)
                                         .arg(control.pixel(x / n, y / n), 0, 16)));
    }

    void everyPropertyReadsBackWhatWasWritten_data() {
        QImage picture(17, 17, QImage::Format_ARGB32);
        picture.fill(QColor(200, 40, 10, 128));
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("written");
        QTest::newRow("orientation") << "orientation" << QVariant::fromValue(Qt::Horizontal);
        QTest::newRow("minimum") << "minimum" << QVariant(-50);
        QTest::newRow("maximum") << "maximum" << QVariant(500);
        QTest::newRow("value") << "value" << QVariant(60);
        QTest::newRow("exactValue") << "exactValue" << QVariant(70.0);
        QTest::newRow("singleStep") << "singleStep" << QVariant(7);
        QTest::newRow("pageStep") << "pageStep" << QVariant(25);
        QTest::newRow("trackColor") << "trackColor" << QVariant(QColor(10, 120, 230));
        QTest::newRow("normalEdge") << "normalEdge" << QVariant::fromValue(ScrollBar::Bump);
        QTest::newRow("hoverEdge") << "hoverEdge" << QVariant::fromValue(ScrollBar::Etched);
        QTest::newRow("pressedEdge") << "pressedEdge" << QVariant::fromValue(ScrollBar::FlatSunken);
        for (const char* flag : {"usePictureUp", "usePictureDown", "usePictureThumb", "proportionalThumb"})
            QTest::newRow(flag) << flag << QVariant(true);
        for (const char* image :
             {"backgroundPicture", "upButtonNormal", "upButtonHover", "upButtonPressed", "downButtonNormal",
              "downButtonHover", "downButtonPressed", "thumbNormal", "thumbHover", "thumbPressed"})
            QTest::newRow(image) << image << QVariant(picture);
    }
    void everyPropertyReadsBackWhatWasWritten() {
        QFETCH(QString, name);
        QFETCH(QVariant, written);
        ScrollBar bar;
        const QByteArray key = name.toLatin1();
        QVERIFY(bar.metaObject()->indexOfProperty(key) >= 0);
        QVERIFY(bar.property(key) != written);
        QVERIFY(bar.setProperty(key, written));
        const QVariant read = bar.property(key);
        // A picture property is a pixmap, whose pixels are premultiplied: it
        // reads back as the pixmap of what was written.
        if (written.typeId() == QMetaType::QImage)
            QCOMPARE(read.value<QPixmap>().toImage(), QPixmap::fromImage(written.value<QImage>()).toImage());
        else if (written.metaType().flags() & QMetaType::IsEnumeration)
            QCOMPARE(read.toInt(), written.toInt());
        else
            QCOMPARE(read, written);
    }

    void theBarsPropertiesAreQtPropertiesBesideQScrollBars() {
        const QMetaObject& meta = ScrollBar::staticMetaObject;
        QCOMPARE(meta.superClass(), &QScrollBar::staticMetaObject);
        // QAbstractSlider's six and the bar's own seventeen, with the exact value, the
        // skin folder and the proportional thumb.
        QCOMPARE(meta.propertyCount() - QAbstractSlider::staticMetaObject.propertyCount(), 20);
        for (const char* name : {"orientation", "value", "minimum", "maximum", "singleStep", "pageStep"})
            QCOMPARE(meta.property(meta.indexOfProperty(name)).enclosingMetaObject(), &QAbstractSlider::staticMetaObject);
    }

    // The bar keeps its steps in 16 bits; QAbstractSlider keeps the step it
    // was given, and a value beyond the range is clamped on both sides.
    void largeStepsAreClampedForTheBarAndValuesToTheRange() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        s.bar->setRange(0, 100000);
        s.bar->setSingleStep(40000);
        QCOMPARE(s.bar->singleStep(), 40000);
        s.Move(QPoint(8, 242));
        s.Press(QPoint(8, 242));
        s.Release(QPoint(8, 242));
        // The bar stepped its 32767; QAbstractSlider's action its own step.
        QCOMPARE(s.bar->value(), 40000);
        QCOMPARE(s.bar->exactValue(), 40000.0);
        s.bar->setExactValue(1e9);
        QCOMPARE(s.bar->value(), 100000);
        s.bar->setValue(-5);
        QCOMPARE(s.bar->exactValue(), 0.0);
    }

    void accessibilityReportsAScrollBarWithItsValue() {
        Shown s(QSize(17, 251));
        s.bar->setRange(10, 90);
        s.bar->setSingleStep(3);
        s.bar->setValue(40);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s.bar);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::ScrollBar);
        QAccessibleValueInterface* v = a->valueInterface();
        QVERIFY(v);
        QCOMPARE(v->currentValue().toDouble(), 40.0);
        QCOMPARE(v->minimumValue().toDouble(), 10.0);
        QCOMPARE(v->maximumValue().toDouble(), 90.0);
        QCOMPARE(v->minimumStepSize().toInt(), 3);
        v->setCurrentValue(55.0);
        QCOMPARE(s.bar->exactValue(), 55.0);
        QCOMPARE(s.bar->value(), 55);
    }

    // Every skin the project ships loads without a warning and draws its
    // pictures in both orientations, a vertical-only skin turned for a
    // horizontal bar.
    void everyShippedSkinLoadsInBothOrientations_data() {
        QTest::addColumn<QString>("folder");
        const QString skins = QStringLiteral(VELMORA_SOURCE_DIR "/resources/skins");
        QTest::newRow("demo") << skins;
        for (const char* gallery : {"slate", "pebble", "contrast"}) QTest::newRow(gallery) << skins + "/" + gallery;
    }
    void everyShippedSkinLoadsInBothOrientations() {
        QFETCH(QString, folder);
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings << message; });
        for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            ScrollBar bar(orientation);
            QString why;
            QVERIFY2(bar.loadSkin(folder, &why), qPrintable(why));
            for (const QImage& picture : {bar.upButtonNormal(), bar.downButtonNormal(), bar.thumbNormal()})
                QVERIFY(!picture.isNull());
            const QSize thumb = bar.thumbNormal().size();
            QVERIFY2(orientation == Qt::Vertical ? thumb.height() > thumb.width() : thumb.width() > thumb.height(),
                     qPrintable(QStringLiteral("thumb %1 x %2").arg(thumb.width()).arg(thumb.height())));
        }
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join("; ")));
    }
};

QTEST_MAIN(QtScrollBarTest)
#include "QtScrollBarTest.moc"
