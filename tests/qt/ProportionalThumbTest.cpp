// The proportional thumb: off by default; on, a bevelled thumb as long as
// the share of the document in view is of the track, while the value, the
// steps and the paging keep the bar's own rules and a thumb with pictures of
// its own keeps them. On the test's clock, offscreen and under Wayland.
#include <QSignalSpy>

#include "tests/qt/ShownBar.h"

namespace {

constexpr int Arrow = 17;  // a bevelled arrow's length along the bar

// The thumb's start and length along the bar: the first to the last pixel
// of the middle line between the arrows that is not the bare track's (the
// classic palette's white unless said).
struct Extent {
    int start = -1;
    int length = 0;
};

Extent ThumbExtent(const ScrollBar& bar, QColor trackColour = Qt::white) {
    const QImage image = bar.controlImage();
    const bool horizontal = bar.orientation() == Qt::Horizontal;
    const int length = horizontal ? image.width() : image.height();
    const int middle = (horizontal ? image.height() : image.width()) / 2;
    const QRgb track = trackColour.rgb() & 0xFFFFFFu;
    auto at = [&](int along) {
        return (horizontal ? image.pixel(along, middle) : image.pixel(middle, along)) & 0xFFFFFFu;
    };
    Extent e;
    for (int along = Arrow; along < length - Arrow; ++along) {
        if (at(along) == track) continue;
        if (e.start < 0) e.start = along;
        e.length = along - e.start + 1;
    }
    return e;
}

QSize BarSize(bool horizontal, int lengthPx, int thicknessPx = 17) {
    return horizontal ? QSize(lengthPx, thicknessPx) : QSize(thicknessPx, lengthPx);
}

QPoint Along(bool horizontal, int along, int across = 8) {
    return horizontal ? QPoint(along, across) : QPoint(across, along);
}

QPalette DarkPalette() {
    QPalette dark = ClassicPalette();
    dark.setColor(QPalette::Button, QColor(40, 40, 48));
    dark.setColor(QPalette::Light, QColor(90, 90, 100));
    dark.setColor(QPalette::Midlight, QColor(60, 60, 70));
    dark.setColor(QPalette::Dark, QColor(20, 20, 24));
    dark.setColor(QPalette::Shadow, QColor(0, 0, 0));
    return dark;
}

QImage Solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

class ProportionalThumbTest : public QObject {
    Q_OBJECT

private slots:
    // Where the document's share is no longer than a bevel, the thumb is the
    // control's own bevelled thumb, pixel for pixel, in each of its looks,
    // for every bevel and in the palette's colours, set after it was on.
    void atABevelsLengthItIsTheControlsOwnThumb_data() {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QList<int>>("edges");  // normal, hover, pressed
        QTest::newRow("as made") << false << false << QList<int>{};
        QTest::newRow("horizontal") << true << false << QList<int>{};
        QTest::newRow("dark palette") << false << true << QList<int>{};
        QTest::newRow("bump, etched, flat sunken") << false << false
                                                   << QList<int>{ScrollBar::Bump, ScrollBar::Etched, ScrollBar::FlatSunken};
        QTest::newRow("flat raised, sunken, raised, dark") << true << true
                                                           << QList<int>{ScrollBar::FlatRaised, ScrollBar::Sunken, ScrollBar::Raised};
    }
    void atABevelsLengthItIsTheControlsOwnThumb() {
        QFETCH(bool, horizontal);
        QFETCH(bool, dark);
        QFETCH(QList<int>, edges);
        const Qt::Orientation orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
        Shown on(BarSize(horizontal, 251), orientation), off(BarSize(horizontal, 251), orientation);
        QVERIFY(on.Exposed() && off.Exposed());
        QVERIFY(!off.bar->proportionalThumb());
        on.bar->setProportionalThumb(true);
        for (Shown* s : {&on, &off}) {
            s->bar->setPageStep(1);  // 2 px of 217: a bevel's 17
            if (dark) s->bar->setPalette(DarkPalette());
            if (!edges.isEmpty()) {
                s->bar->setNormalEdge(ScrollBar::Edge(edges[0]));
                s->bar->setHoverEdge(ScrollBar::Edge(edges[1]));
                s->bar->setPressedEdge(ScrollBar::Edge(edges[2]));
            }
        }
        const QColor track = (dark ? DarkPalette() : ClassicPalette()).color(QPalette::Light);
        QCOMPARE(ThumbExtent(*on.bar, track).length, 17);
        // Each bar at rest, under the pointer and pressed, one after the other.
        const QPoint thumb = Along(horizontal, Arrow + 8);
        auto looks = [&](Shown& s) {
            QList<QImage> images{s.bar->controlImage()};
            // Qt drops a move to where the pointer already is, and both
            // windows lie in one place: the pointer comes from the track.
            s.Move(Along(horizontal, 150));
            s.Move(thumb);
            images << s.bar->controlImage();
            s.Press(thumb);
            images << s.bar->controlImage();
            s.Release(thumb);
            s.Leave();
            return images;
        };
        const QList<QImage> own = looks(off);
        QCOMPARE(own[0] == own[1], edges.isEmpty());  // the looks differ where their bevels do
        QCOMPARE(looks(on), own);
    }

    // The thumb's length is the share of the document in view,
    // pageStep / (maximum - minimum + pageStep), of the track; a bevel's
    // 17 px at least, and 10 px of the track left free at most. It follows
    // the range, the page and the bar's length; off, it is a bevel's again.
    void theThumbIsTheShareOfTheDocumentInView_data() {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("barLength");
        QTest::addColumn<int>("thumbLength");
        // A 251 px bar has a track of 217 px, a 471 px one of 437.
        QTest::newRow("a quarter") << false << 300 << 100 << 251 << 54;         // 54.25
        QTest::newRow("a quarter, longer bar") << false << 300 << 100 << 471 << 109;  // 109.25
        QTest::newRow("a quarter, horizontal") << true << 300 << 100 << 251 << 54;
        QTest::newRow("Qt's defaults") << false << 99 << 10 << 251 << 20;      // 19.9
        QTest::newRow("a sliver: a bevel's") << false << 1000 << 1 << 251 << 17;
        QTest::newRow("more than the range") << false << 10 << 1000 << 251 << 207;
        QTest::newRow("nothing to scroll") << false << 0 << 10 << 251 << 207;
    }
    void theThumbIsTheShareOfTheDocumentInView() {
        QFETCH(bool, horizontal);
        QFETCH(int, maximum);
        QFETCH(int, page);
        QFETCH(int, barLength);
        QFETCH(int, thumbLength);
        Shown s(BarSize(horizontal, 251), horizontal ? Qt::Horizontal : Qt::Vertical);
        QVERIFY(s.Exposed());
        s.bar->setProportionalThumb(true);
        s.bar->setRange(0, maximum);
        s.bar->setPageStep(page);
        s.bar->resize(BarSize(horizontal, barLength));
        const int end = barLength - Arrow;  // where the track ends
        QCOMPARE(ThumbExtent(*s.bar).start, Arrow);
        QCOMPARE(ThumbExtent(*s.bar).length, thumbLength);
        s.bar->setValue(maximum);
        if (maximum > 0) QCOMPARE(ThumbExtent(*s.bar).start, end - thumbLength);
        s.bar->setProportionalThumb(false);
        QCOMPARE(ThumbExtent(*s.bar).length, 17);
    }

    // The thumb is shorter and its travel longer, nothing else: a click on
    // the track still pages, an arrow steps, a drag to the end reaches the
    // maximum, and the value stays where it is when the page changes it.
    void theValueAndItsStepsKeepTheBarsRules() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        s.bar->setRange(0, 300);
        s.bar->setPageStep(100);
        s.bar->setValue(150);
        QSignalSpy ints(s.bar, &QAbstractSlider::valueChanged);
        s.bar->setProportionalThumb(true);
        QCOMPARE(s.bar->value(), 150);
        QCOMPARE(ints.count(), 0);
        const Extent thumb = ThumbExtent(*s.bar);
        QCOMPARE(thumb.length, 54);
        // The track below the thumb, then the down arrow.
        s.Move(QPoint(8, thumb.start + thumb.length + 3));
        s.Press(QPoint(8, thumb.start + thumb.length + 3));
        s.Release(QPoint(8, thumb.start + thumb.length + 3));
        QCOMPARE(s.bar->value(), 250);
        s.Move(QPoint(8, 245));
        s.Press(QPoint(8, 245));
        s.Release(QPoint(8, 245));
        QCOMPARE(s.bar->value(), 251);
        // A new page: a new length, the same value.
        s.bar->setPageStep(50);
        QCOMPARE(ThumbExtent(*s.bar).length, 31);  // 217 * 50 / 350
        QCOMPARE(s.bar->value(), 251);
        QCOMPARE(s.bar->exactValue(), 251.0);
        // Dragged from its middle to below the bar: the maximum.
        const Extent now = ThumbExtent(*s.bar);
        const QPoint grip(8, now.start + now.length / 2);
        s.Move(grip);
        s.Press(grip);
        s.Move(QPoint(8, 400));
        s.Release(QPoint(8, 400));
        QCOMPARE(s.bar->value(), 300);
        QCOMPARE(ThumbExtent(*s.bar).start + ThumbExtent(*s.bar).length, 251 - Arrow);
    }

    // The thumb's own pictures: they read back as set while the
    // proportional thumb stands in for the bevel, take over with
    // usePictureThumb (their own length), and turning the proportional
    // thumb off leaves the bar as one that never had it. The pictures it
    // shows make the bar no thicker.
    void theThumbsOwnPicturesStayTheProgramsOwn() {
        Shown on(QSize(24, 251)), never(QSize(24, 251));
        QVERIFY(on.Exposed() && never.Exposed());
        on.bar->setProportionalThumb(true);
        const QImage red = Solid(QSize(24, 40), Qt::red);
        for (Shown* s : {&on, &never}) {
            s->bar->setRange(0, 300);
            s->bar->setPageStep(100);
            s->bar->setThumbNormal(red);
        }
        QCOMPARE(on.bar->sizeHint().width(), 17);
        QVERIFY(!on.bar->usePictureThumb());
        QCOMPARE(on.bar->thumbNormal().convertToFormat(QImage::Format_RGB32), red);
        QVERIFY(on.bar->thumbHover().isNull());
        QCOMPARE(ThumbExtent(*on.bar).length, 54);

        for (Shown* s : {&on, &never}) s->bar->setUsePictureThumb(true);
        QVERIFY(on.bar->usePictureThumb());
        QCOMPARE(ThumbExtent(*on.bar).length, 40);
        QCOMPARE(on.bar->controlImage(), never.bar->controlImage());
        QCOMPARE(on.bar->sizeHint().width(), 24);

        for (Shown* s : {&on, &never}) s->bar->setUsePictureThumb(false);
        QCOMPARE(ThumbExtent(*on.bar).length, 54);
        // Turned, the thumb lies along the other way, as long.
        for (Shown* s : {&on, &never}) {
            s->bar->setOrientation(Qt::Horizontal);
            s->bar->resize(251, 24);
        }
        QCOMPARE(ThumbExtent(*on.bar).length, 54);
        QCOMPARE(on.bar->thumbNormal().convertToFormat(QImage::Format_RGB32), red);
        on.bar->setProportionalThumb(false);
        QCOMPARE(on.bar->controlImage(), never.bar->controlImage());
        QCOMPARE(on.bar->thumbNormal(), never.bar->thumbNormal());
        QVERIFY(!on.bar->usePictureThumb());
    }
};

QTEST_MAIN(ProportionalThumbTest)
#include "ProportionalThumbTest.moc"
