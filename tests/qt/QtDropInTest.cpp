// The widget where a Qt program keeps its scroll bars: in every kind of
// scroll area, under QAbstractSlider's contract and QScrollBar's habits
// (keys, menu, inversion, tracking), and ending a press the moment the bar
// is hidden or disabled. On the test's clock, offscreen and under Wayland.
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include <functional>
#include <memory>

#include "tests/qt/ShownBar.h"

namespace {

constexpr int Arrow = 17;  // a bevelled arrow's length along the bar

// One kind of scroll area, filled so that it scrolls a long way, with the
// drop-in as its vertical bar.
struct Area {
    std::unique_ptr<QAbstractScrollArea> widget;
    std::unique_ptr<QObject> keep;  // a model or a scene the area shows
    ScrollBar* bar = nullptr;
    qint64 now = 1000;
};

using AreaMaker = std::function<void(Area&)>;

QStringList Lines(int n) {
    QStringList lines;
    for (int i = 0; i < n; ++i) lines << QStringLiteral("line %1").arg(i);
    return lines;
}

const std::vector<std::pair<const char*, AreaMaker>>& AreaKinds() {
    static const std::vector<std::pair<const char*, AreaMaker>> kinds = {
        {"QPlainTextEdit", [](Area& a) { a.widget = std::make_unique<QPlainTextEdit>(Lines(500).join('\n')); }},
        {"QTextEdit", [](Area& a) { a.widget = std::make_unique<QTextEdit>(Lines(500).join("<br>")); }},
        {"QListView",
         [](Area& a) {
             auto* model = new QStringListModel(Lines(500));
             a.keep.reset(model);
             auto* view = new QListView;
             view->setModel(model);
             a.widget.reset(view);
         }},
        {"QTableView",
         [](Area& a) {
             auto* model = new QStandardItemModel(500, 3);
             a.keep.reset(model);
             auto* view = new QTableView;
             view->setModel(model);
             a.widget.reset(view);
         }},
        {"QTreeView",
         [](Area& a) {
             auto* model = new QStringListModel(Lines(500));
             a.keep.reset(model);
             auto* view = new QTreeView;
             view->setModel(model);
             a.widget.reset(view);
         }},
        {"QScrollArea",
         [](Area& a) {
             auto* area = new QScrollArea;
             auto* inner = new QWidget;
             inner->setFixedSize(200, 5000);
             area->setWidget(inner);
             a.widget.reset(area);
         }},
        {"QGraphicsView",
         [](Area& a) {
             auto* scene = new QGraphicsScene(0, 0, 200, 5000);
             a.keep.reset(scene);
             a.widget = std::make_unique<QGraphicsView>(scene);
         }},
    };
    return kinds;
}

// The area shown, with the drop-in in place of its own vertical bar.
std::unique_ptr<Area> MakeArea(const AreaMaker& make) {
    auto a = std::make_unique<Area>();
    make(*a);
    a->bar = new ScrollBar;
    a->bar->setClock([p = a.get()] { return p->now; });
    a->widget->setVerticalScrollBar(a->bar);
    a->widget->resize(300, 220);
    a->widget->show();
    return a;
}

void Click(QWidget* bar, QPoint p) {
    QWindow* window = bar->window()->windowHandle();
    const QPoint at = bar->mapTo(bar->window(), p);
    QTest::mouseMove(window, at);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

void WheelOn(QWidget* bar, int eighths) {
    const QPointF at(bar->width() / 2, bar->height() / 2);
    QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
}

void Key(QWidget* bar, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
}

QList<int> Ints(const QSignalSpy& spy) {
    QList<int> v;
    for (const QList<QVariant>& args : spy) v << args.at(0).toInt();
    return v;
}

// Deletes a widget from whatever signal it is connected to.
class Deleter : public QObject {
    Q_OBJECT
public:
    QPointer<QWidget> target;
public slots:
    void destroyTarget() { delete target.data(); }
};

}  // namespace

class QtDropInTest : public QObject {
    Q_OBJECT

    void addAreaRows() {
        QTest::addColumn<int>("kind");
        for (size_t i = 0; i < AreaKinds().size(); ++i) QTest::newRow(AreaKinds()[i].first) << int(i);
    }

private slots:
    // A click on the track, on an arrow and a wheel notch move the area by
    // exactly its page, its single step and wheelScrollLines single steps.
    void inEveryScrollAreaAClickMovesAPageAnArrowAStepAndANotchTheWheelLines_data() { addAreaRows(); }
    void inEveryScrollAreaAClickMovesAPageAnArrowAStepAndANotchTheWheelLines() {
        QFETCH(int, kind);
        const std::unique_ptr<Area> a = MakeArea(AreaKinds()[kind].second);
        QVERIFY(QTest::qWaitForWindowExposed(a->widget.get()));
        ScrollBar* bar = a->bar;
        QCOMPARE(a->widget->verticalScrollBar(), bar);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 3 * bar->pageStep());
        QVERIFY(bar->pageStep() > bar->singleStep());
        const int page = bar->pageStep(), step = bar->singleStep();
        const int lines = QApplication::wheelScrollLines() * step;
        // Some areas start away from the top (a graphics view centres its scene).
        const int start = bar->value();
        QVERIFY(start + page + step + lines <= bar->maximum());
        QSignalSpy valueChanged(bar, &QAbstractSlider::valueChanged);

        Click(bar, QPoint(bar->width() / 2, bar->height() - Arrow - 4));  // the track below the thumb
        QCOMPARE(bar->value(), start + page);
        Click(bar, QPoint(bar->width() / 2, bar->height() - Arrow / 2));  // the down arrow
        QCOMPARE(bar->value(), start + page + step);
        WheelOn(bar, -120);
        QCOMPARE(bar->value(), start + page + step + lines);
        QCOMPARE(Ints(valueChanged), (QList<int>{start + page, start + page + step, start + page + step + lines}));
    }

    // QAbstractSlider's signals for a click on an arrow: actionTriggered
    // while value() is still the old one, then valueChanged once; a slot may
    // change the position there, as with QScrollBar.
    void anArrowStepIsAnActionBeforeTheValueMoves() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        QList<QString> seen;
        connect(s.bar, &QAbstractSlider::actionTriggered, s.bar, [&](int action) {
            seen << QStringLiteral("action %1 at %2, to %3").arg(action).arg(s.bar->value()).arg(s.bar->sliderPosition());
        });
        connect(s.bar, &QAbstractSlider::valueChanged, s.bar, [&](int v) { seen << QStringLiteral("value %1").arg(v); });
        Click(s.bar, QPoint(8, 245));
        QCOMPARE(seen, (QList<QString>{"action 1 at 0, to 1", "value 1"}));  // SliderSingleStepAdd
        seen.clear();
        Click(s.bar, QPoint(8, 200));
        QCOMPARE(seen, (QList<QString>{"action 3 at 1, to 11", "value 11"}));  // SliderPageStepAdd
        // A slot that moves the position decides where the value goes.
        connect(s.bar, &QAbstractSlider::actionTriggered, s.bar, [&] { s.bar->setSliderPosition(50); });
        Click(s.bar, QPoint(8, 245));
        QCOMPARE(s.bar->value(), 50);
        QCOMPARE(s.bar->exactValue(), 50.0);
    }

    // Set from either side, the other follows, with one signal each.
    void theIntegerAndTheExactValueFollowEachOther() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        QSignalSpy ints(s.bar, &QAbstractSlider::valueChanged);
        QSignalSpy exact(s.bar, &ScrollBar::exactValueChanged);
        QSignalSpy range(s.bar, &QAbstractSlider::rangeChanged);
        s.bar->setExactValue(30);
        QCOMPARE(s.bar->value(), 30);
        s.bar->setValue(40);
        QCOMPARE(s.bar->exactValue(), 40.0);
        QCOMPARE(Ints(ints), (QList<int>{30, 40}));
        QCOMPARE(exact.count(), 2);
        // A range that cuts the value off clamps both.
        s.bar->setRange(0, 20);
        QCOMPARE(range.count(), 1);
        QCOMPARE(s.bar->value(), 20);
        QCOMPARE(s.bar->exactValue(), 20.0);
        // The thumb is where the bar puts it for that value: the same pixels
        // as a bar given the value directly.
        Shown fresh(QSize(17, 251));
        QVERIFY(fresh.Exposed());
        fresh.bar->setRange(0, 20);
        fresh.bar->setExactValue(20);
        QCOMPARE(s.bar->controlImage(), fresh.bar->controlImage());
    }

    // A program sets a bar up before its window shows (the bar is made at
    // the first size Qt gives it) or after: the same pixels, the same exact
    // value, the same exactValueChanged signals.
    void aBarSetUpBeforeItShowsIsTheBarSetUpAfter_data() {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("setup");
        QTest::newRow("range, steps and value") << false << 0;
        QTest::newRow("a value the range then cuts off") << false << 1;
        QTest::newRow("inverted, horizontal") << true << 2;
        QTest::newRow("right to left") << true << 3;
        QTest::newRow("a property read first, then the value") << false << 4;
    }
    void aBarSetUpBeforeItShowsIsTheBarSetUpAfter() {
        QFETCH(bool, horizontal);
        QFETCH(int, setup);
        const auto configure = [setup](ScrollBar* bar) {
            bar->setPalette(ClassicPalette());
            bar->setRange(-20, 80);
            bar->setSingleStep(3);
            bar->setPageStep(15);
            switch (setup) {
                case 1:
                    bar->setValue(60);
                    bar->setRange(0, 40);
                    break;
                case 2:
                    bar->setInvertedAppearance(true);
                    bar->setValue(25);
                    break;
                case 3:
                    bar->setLayoutDirection(Qt::RightToLeft);
                    bar->setValue(10);
                    break;
                case 4:
                    QCOMPARE(bar->exactValue(), 0.0);
                    bar->setValue(33);
                    break;
                default: bar->setValue(37); break;
            }
        };
        const QSize size = horizontal ? QSize(251, 17) : QSize(17, 251);
        const Qt::Orientation orientation = horizontal ? Qt::Horizontal : Qt::Vertical;
        struct Built {
            QWidget window;
            ScrollBar* bar;
            std::unique_ptr<QSignalSpy> exact;
        };
        Built before, after;
        for (Built* b : {&before, &after}) {
            b->bar = new ScrollBar(orientation, &b->window);
            b->exact = std::make_unique<QSignalSpy>(b->bar, &ScrollBar::exactValueChanged);
            b->bar->setGeometry(QRect(QPoint(10, 10), size));
            b->window.resize(size + QSize(20, 20));
        }
        configure(before.bar);
        before.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&before.window));
        after.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&after.window));
        configure(after.bar);
        QCOMPARE(before.bar->value(), after.bar->value());
        QCOMPARE(before.bar->exactValue(), after.bar->exactValue());
        QCOMPARE(*before.exact, *after.exact);
        QCOMPARE(before.bar->grab().toImage(), after.bar->grab().toImage());
        QCOMPARE(before.bar->controlImage(), after.bar->controlImage());
    }

    // A bar out of sight in a scroll area, set up before the area shows,
    // is the bar set up after once it is scrolled into view, and answers
    // the pointer there.
    void aBarOutOfSightShowsItsStateWhenScrolledTo() {
        QScrollArea area;
        area.resize(120, 200);
        auto* content = new QWidget;
        content->setFixedSize(60, 1200);
        auto* far = new ScrollBar(Qt::Vertical, content);
        far->setPalette(ClassicPalette());
        far->setGeometry(10, 1000, 17, 151);
        far->setRange(0, 50);
        far->setPageStep(5);
        far->setValue(35);
        area.setWidget(content);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCoreApplication::processEvents();
        area.ensureWidgetVisible(far);
        QCoreApplication::processEvents();
        Shown reference(QSize(17, 151));
        QVERIFY(reference.Exposed());
        reference.bar->setRange(0, 50);
        reference.bar->setPageStep(5);
        reference.bar->setValue(35);
        QCOMPARE(far->grab().toImage(), reference.bar->grab().toImage());
        Click(far, QPoint(8, 143));  // the down arrow
        QCOMPARE(far->value(), 36);
    }

    // Each of QAbstractSlider's actions moves the bar's own value and thumb
    // as it moves value(), with actionTriggered before.
    void triggerActionMovesTheBar_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("value");  // from 50, steps of 3 and pages of 20
        QTest::newRow("SliderSingleStepAdd") << int(QAbstractSlider::SliderSingleStepAdd) << 53;
        QTest::newRow("SliderSingleStepSub") << int(QAbstractSlider::SliderSingleStepSub) << 47;
        QTest::newRow("SliderPageStepAdd") << int(QAbstractSlider::SliderPageStepAdd) << 70;
        QTest::newRow("SliderPageStepSub") << int(QAbstractSlider::SliderPageStepSub) << 30;
        QTest::newRow("SliderToMinimum") << int(QAbstractSlider::SliderToMinimum) << 0;
        QTest::newRow("SliderToMaximum") << int(QAbstractSlider::SliderToMaximum) << 100;
        QTest::newRow("SliderNoAction") << int(QAbstractSlider::SliderNoAction) << 50;
    }
    void triggerActionMovesTheBar() {
        QFETCH(int, action);
        QFETCH(int, value);
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        s.bar->setSingleStep(3);
        s.bar->setPageStep(20);
        s.bar->setValue(50);
        int valueAtAction = -1;
        connect(s.bar, &QAbstractSlider::actionTriggered, s.bar, [&] { valueAtAction = s.bar->value(); });
        s.bar->triggerAction(QAbstractSlider::SliderAction(action));
        QCOMPARE(valueAtAction, 50);
        QCOMPARE(s.bar->value(), value);
        QCOMPARE(s.bar->exactValue(), double(value));
        Shown given(QSize(17, 251));
        QVERIFY(given.Exposed());
        given.bar->setExactValue(value);
        QCOMPARE(s.bar->controlImage(), given.bar->controlImage());
    }

    // rangeChanged once a change, with the new range; a slot that keeps the
    // view at the end (as a log view does) finds the bar's range already
    // the new one, and the thumb goes to the end with it.
    void rangeChangedCarriesTheNewRangeAndASlotMayFollowIt() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        s.bar->setValue(100);
        QSignalSpy range(s.bar, &QAbstractSlider::rangeChanged);
        connect(s.bar, &QAbstractSlider::rangeChanged, s.bar, [&](int, int max) { s.bar->setValue(max); });
        s.bar->setRange(0, 100);  // no change
        QCOMPARE(range.count(), 0);
        s.bar->setMaximum(400);
        s.bar->setRange(-50, 250);
        QCOMPARE(range.count(), 2);
        QCOMPARE(range.at(0), (QList<QVariant>{0, 400}));
        QCOMPARE(range.at(1), (QList<QVariant>{-50, 250}));
        QCOMPARE(s.bar->value(), 250);
        QCOMPARE(s.bar->exactValue(), 250.0);
        Shown given(QSize(17, 251));
        QVERIFY(given.Exposed());
        given.bar->setRange(-50, 250);
        given.bar->setExactValue(250);
        QCOMPARE(s.bar->controlImage(), given.bar->controlImage());
    }

    // A program that holds the slider and moves its position: the thumb
    // shows the position at once, the value follows as tracking says
    // (without it, at setSliderDown(false)), and sliderMoved only while down.
    void aProgramMovesTheSliderPosition_data() {
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<bool>("down");
        QTest::newRow("tracking") << true << false;
        QTest::newRow("tracking, held") << true << true;
        QTest::newRow("not tracking") << false << false;
        QTest::newRow("not tracking, held") << false << true;
    }
    void aProgramMovesTheSliderPosition() {
        QFETCH(bool, tracking);
        QFETCH(bool, down);
        Shown s(QSize(17, 251)), given(QSize(17, 251));
        QVERIFY(s.Exposed() && given.Exposed());
        given.bar->setExactValue(40);
        s.bar->setTracking(tracking);
        QSignalSpy pressed(s.bar, &QAbstractSlider::sliderPressed);
        QSignalSpy moved(s.bar, &QAbstractSlider::sliderMoved);
        QSignalSpy ints(s.bar, &QAbstractSlider::valueChanged);
        QSignalSpy released(s.bar, &QAbstractSlider::sliderReleased);
        if (down) s.bar->setSliderDown(true);
        QCOMPARE(s.bar->isSliderDown(), down);
        QCOMPARE(pressed.count(), down ? 1 : 0);
        s.bar->setSliderPosition(40);
        QCOMPARE(s.bar->sliderPosition(), 40);
        QCOMPARE(Ints(moved), down ? QList<int>{40} : QList<int>{});
        QCOMPARE(s.bar->value(), tracking ? 40 : 0);
        // The thumb where a bar given 40 has it; the program's hold outlasts
        // the window going to the background.
        QEvent deactivated(QEvent::WindowDeactivate);
        QApplication::sendEvent(s.bar, &deactivated);
        QCOMPARE(s.bar->isSliderDown(), down);
        QCOMPARE(s.Grab(), given.Grab());
        if (down) {
            s.bar->setSliderDown(false);
            QCOMPARE(released.count(), 1);
            QVERIFY(!s.bar->isSliderDown());
            QCOMPARE(s.bar->value(), 40);
        }
        QCOMPARE(Ints(ints), tracking || down ? QList<int>{40} : QList<int>{});
        QCOMPARE(s.bar->exactValue(), 40.0);
        if (!tracking && !down) return;  // the value stays apart from the position, as QScrollBar's does
        // A click steps on from where the thumb is.
        Click(s.bar, QPoint(8, 245));
        QCOMPARE(s.bar->value(), 41);
    }

    // Negative steps are taken as their size, as QAbstractSlider does.
    void aNegativeStepIsItsSize() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        s.bar->setSingleStep(-3);
        s.bar->setPageStep(-20);
        QCOMPARE(s.bar->singleStep(), 3);
        QCOMPARE(s.bar->pageStep(), 20);
        Click(s.bar, QPoint(8, 245));
        QCOMPARE(s.bar->value(), 3);
        Click(s.bar, QPoint(8, 8));
        Click(s.bar, QPoint(8, 8));
        QCOMPARE(s.bar->value(), 0);  // within the range
    }

    // Dragging the thumb: sliderPressed, sliderMoved for each move, the value
    // along (tracking) or at the release (without), sliderReleased.
    void aDragHoldsTheSliderAndTrackingDecidesWhenTheValueFollows_data() {
        QTest::addColumn<bool>("tracking");
        QTest::newRow("tracking") << true;
        QTest::newRow("not tracking") << false;
    }
    void aDragHoldsTheSliderAndTrackingDecidesWhenTheValueFollows() {
        QFETCH(bool, tracking);
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        s.bar->setTracking(tracking);
        QSignalSpy pressed(s.bar, &QAbstractSlider::sliderPressed);
        QSignalSpy moved(s.bar, &QAbstractSlider::sliderMoved);
        QSignalSpy released(s.bar, &QAbstractSlider::sliderReleased);
        QSignalSpy ints(s.bar, &QAbstractSlider::valueChanged);
        s.Move(QPoint(8, 25));
        s.Press(QPoint(8, 25));
        QCOMPARE(pressed.count(), 1);
        QVERIFY(s.bar->isSliderDown());
        s.Move(QPoint(8, 45));
        s.Move(QPoint(8, 75));
        QCOMPARE(Ints(moved), (QList<int>{10, 25}));
        QCOMPARE(s.bar->sliderPosition(), 25);
        QCOMPARE(s.bar->value(), tracking ? 25 : 0);
        s.Release(QPoint(8, 75));
        QCOMPARE(released.count(), 1);
        QVERIFY(!s.bar->isSliderDown());
        QCOMPARE(s.bar->value(), 25);
        QCOMPARE(Ints(ints), tracking ? (QList<int>{10, 25}) : (QList<int>{25}));
        // An arrow is no slider.
        Click(s.bar, QPoint(8, 245));
        QCOMPARE(pressed.count(), 1);
    }

    // Focused, the keys step as QScrollBar's do; its controls are inverted
    // by default (up goes to the minimum), and not inverted turn them round.
    void theKeysStepAsQScrollBarsDo_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("invertedControls");
        QTest::addColumn<int>("value");
        QTest::newRow("Down") << int(Qt::Key_Down) << true << 51;
        QTest::newRow("Up") << int(Qt::Key_Up) << true << 49;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << true << 60;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << true << 40;
        QTest::newRow("Home") << int(Qt::Key_Home) << true << 0;
        QTest::newRow("End") << int(Qt::Key_End) << true << 100;
        QTest::newRow("Down, controls not inverted") << int(Qt::Key_Down) << false << 49;
        QTest::newRow("PageUp, controls not inverted") << int(Qt::Key_PageUp) << false << 60;
    }
    void theKeysStepAsQScrollBarsDo() {
        QFETCH(int, key);
        QFETCH(bool, invertedControls);
        QFETCH(int, value);
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        QVERIFY(s.bar->invertedControls());
        s.bar->setInvertedControls(invertedControls);
        s.bar->setValue(50);
        Key(s.bar, key);
        QCOMPARE(s.bar->value(), value);
        QCOMPARE(s.bar->exactValue(), double(value));
    }

    // QScrollBar's menu: its entries in its order, each acting on the bar.
    void theContextMenuHasQScrollBarsEntries_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("value");
        // Track from 17 to 234, a thumb of 17: 200 pixels of travel for 100.
        QTest::newRow("Scroll here, at the bottom") << 0 << QPoint(8, 233) << 100;
        QTest::newRow("Scroll here, at the middle") << 0 << QPoint(8, 125) << 50;
        QTest::newRow("Scroll here, at the top") << 0 << QPoint(8, 18) << 0;
        QTest::newRow("Top") << 2 << QPoint(8, 100) << 0;
        QTest::newRow("Bottom") << 3 << QPoint(8, 100) << 100;
        QTest::newRow("Page up") << 5 << QPoint(8, 100) << 20;
        QTest::newRow("Page down") << 6 << QPoint(8, 100) << 40;
        QTest::newRow("Scroll up") << 8 << QPoint(8, 100) << 29;
        QTest::newRow("Scroll down") << 9 << QPoint(8, 100) << 31;
    }
    void theContextMenuHasQScrollBarsEntries() {
        QFETCH(int, entry);
        QFETCH(QPoint, at);
        QFETCH(int, value);
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        s.bar->setValue(30);
        const std::unique_ptr<QMenu> menu(s.bar->createContextMenu(at));
        const QList<QAction*> actions = menu->actions();
        QStringList texts;
        for (QAction* action : actions) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(texts, (QStringList{"Scroll here", "-", "Top", "Bottom", "-", "Page up", "Page down", "-",
                                     "Scroll up", "Scroll down"}));
        actions[entry]->trigger();
        QCOMPARE(s.bar->value(), value);
        QCOMPARE(s.bar->exactValue(), double(value));
    }

    void aHorizontalMenuSaysLeftAndRight() {
        ScrollBar bar(Qt::Horizontal);
        const std::unique_ptr<QMenu> menu(bar.createContextMenu(QPoint(5, 5)));
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        QCOMPARE(texts, (QStringList{"Scroll here", "Left edge", "Right edge", "Page left", "Page right",
                                     "Scroll left", "Scroll right"}));
    }

    // Inverted, the bar's top is the maximum: the top arrow adds, and the
    // thumb sits where an upright bar's would for the reflected value.
    void invertedAppearanceTurnsTheBarRound() {
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        s.bar->setValue(30);
        const QImage upright = s.Grab();
        s.bar->setValue(70);
        s.bar->setInvertedAppearance(true);
        QCOMPARE(s.Grab(), upright);
        QCOMPARE(s.bar->value(), 70);
        Click(s.bar, QPoint(8, 8));  // the top arrow
        QCOMPARE(s.bar->value(), 71);
        QCOMPARE(s.bar->exactValue(), 71.0);
    }

    // Right to left, a horizontal bar is mirrored: the minimum on the right
    // and the left arrow adding.
    void rightToLeftMirrorsAHorizontalBar() {
        Shown s(QSize(251, 17), Qt::Horizontal);
        QVERIFY(s.Exposed());
        s.bar->setValue(30);
        const QImage leftToRight = s.Grab();
        s.bar->setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(s.Grab(), leftToRight.mirrored(true, false));
        Click(s.bar, QPoint(8, 8));  // the left arrow
        QCOMPARE(s.bar->value(), 31);
        Click(s.bar, QPoint(60, 8));  // the track, left of the thumb: towards the maximum
        QCOMPARE(s.bar->value(), 41);
    }

    // An arrow held while the bar is disabled or hidden stops at once: no
    // step at that moment, none after, and nothing left to tick.
    void aPressEndsAtOnceWhenTheBarIsDisabledOrHidden_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QPoint>("at");
        for (const char* how : {"disabled", "hidden", "grab lost", "window deactivated"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, arrow").arg(how))) << QString(how) << QPoint(8, 245);
            QTest::newRow(qPrintable(QStringLiteral("%1, track").arg(how))) << QString(how) << QPoint(8, 200);
            QTest::newRow(qPrintable(QStringLiteral("%1, thumb").arg(how))) << QString(how) << QPoint(8, 25);
        }
    }
    void aPressEndsAtOnceWhenTheBarIsDisabledOrHidden() {
        QFETCH(QString, how);
        QFETCH(QPoint, at);
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        QSignalSpy released(s.bar, &QAbstractSlider::sliderReleased);
        s.Move(at);
        s.Press(at);
        s.Wait(250);
        const int held = s.bar->value();
        if (how == "disabled") s.bar->setEnabled(false);
        if (how == "hidden") s.bar->hide();
        if (how == "grab lost" || how == "window deactivated") {
            QEvent lost(how == "grab lost" ? QEvent::UngrabMouse : QEvent::WindowDeactivate);
            QApplication::sendEvent(s.bar, &lost);
        }
        QCOMPARE(s.bar->value(), held);
        s.Wait(2000);
        QCOMPARE(s.bar->value(), held);
        QCOMPARE(s.bar->nextDeadline(), qint64(-1));  // nothing goes on ticking
        QVERIFY(!s.bar->isSliderDown());
        QCOMPARE(released.count(), at.y() == 25 ? 1 : 0);
        // Back again, the bar is at rest: the release elsewhere steps nothing.
        s.bar->setEnabled(true);
        s.bar->show();
        s.Release(QPoint(100, 100));
        s.Wait(1000);
        QCOMPARE(s.bar->value(), held);
    }

    // The bar draws in the widget's palette: a dark one gives dark bevels,
    // light glyphs and its track, at once; disabled, the disabled colours,
    // and a click does nothing.
    void thePaletteColoursTheBarAndItsDisabledLook_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("dark") << true;
        QTest::newRow("dark, disabled") << false;
    }
    void thePaletteColoursTheBarAndItsDisabledLook() {
        QFETCH(bool, enabled);
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        QPalette dark;
        dark.setColor(QPalette::Button, QColor(40, 40, 48));
        dark.setColor(QPalette::Light, QColor(90, 90, 100));
        dark.setColor(QPalette::Midlight, QColor(60, 60, 70));
        dark.setColor(QPalette::Dark, QColor(20, 20, 24));
        dark.setColor(QPalette::Shadow, QColor(0, 0, 0));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 240));
        dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 60, 60));
        dark.setColor(QPalette::Disabled, QPalette::Button, QColor(50, 44, 44));
        const QImage classic = s.Grab();
        s.bar->setPalette(dark);
        s.bar->setEnabled(enabled);
        const QImage image = s.Grab();
        QVERIFY(image != classic);
        const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
        // Counted over the down arrow: its face, its glyph, its bevel.
        QMap<QRgb, int> arrow;
        for (int y = 234; y < 251; ++y)
            for (int x = 0; x < 17; ++x) ++arrow[image.pixel(x, y) | 0xFF000000u];
        QVERIFY(arrow.value(dark.color(group, QPalette::Button).rgb()) > 100);
        QVERIFY(arrow.value(dark.color(group, QPalette::ButtonText).rgb()) > 5);
        QVERIFY(arrow.value(dark.color(group, QPalette::Shadow).rgb()) > 10);
        for (QRgb classicColour : {qRgb(212, 208, 200), qRgb(0, 0, 0) /* the classic glyph */})
            if (classicColour != dark.color(group, QPalette::Shadow).rgb()) QCOMPARE(arrow.value(classicColour), 0);
        // The bare track is the 3D highlight.
        QCOMPARE(image.pixel(8, 150) | 0xFF000000u, dark.color(group, QPalette::Light).rgb());
        Click(s.bar, QPoint(8, 245));
        QCOMPARE(s.bar->value(), enabled ? 1 : 0);
    }

    // A wider skin makes a thicker bar; bevels are 17 pixels.
    void theThicknessFollowsTheWidestPart() {
        ScrollBar bar;
        QCOMPARE(bar.sizeHint().width(), 17);
        QImage wide(24, 17, QImage::Format_RGB32);
        wide.fill(Qt::red);
        bar.setThumbNormal(wide);
        QCOMPARE(bar.sizeHint().width(), 17);  // a picture shows only while its part uses pictures
        bar.setUsePictureThumb(true);
        QCOMPARE(bar.sizeHint().width(), 24);
        bar.setOrientation(Qt::Horizontal);
        QCOMPARE(bar.sizeHint().height(), 17);  // across a horizontal bar the picture is 17 high
    }

    // A slot connected to one of the bar's own signals may delete it (run
    // under the sanitizer build to see no freed memory is touched).
    void aSlotMayDeleteTheBar_data() {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<bool>("drag");
        QTest::newRow("valueChanged, arrow") << QByteArray("valueChanged(int)") << false;
        QTest::newRow("exactValueChanged, arrow") << QByteArray("exactValueChanged(double)") << false;
        QTest::newRow("changed, arrow") << QByteArray("changed(double)") << false;
        QTest::newRow("valueChanged, drag") << QByteArray("valueChanged(int)") << true;
        QTest::newRow("scrolled, drag") << QByteArray("scrolled(double)") << true;
        QTest::newRow("sliderMoved, drag") << QByteArray("sliderMoved(int)") << true;
        QTest::newRow("sliderPressed, drag") << QByteArray("sliderPressed()") << true;
        QTest::newRow("sliderReleased, drag") << QByteArray("sliderReleased()") << true;
    }
    void aSlotMayDeleteTheBar() {
        QFETCH(QByteArray, signal);
        QFETCH(bool, drag);
        Shown s(QSize(17, 251));
        QVERIFY(s.Exposed());
        Deleter deleter;
        deleter.target = s.bar;
        const QMetaObject* meta = s.bar->metaObject();
        const QMetaMethod from = meta->method(meta->indexOfSignal(signal.constData()));
        QVERIFY(from.isValid());
        const QMetaMethod to = deleter.metaObject()->method(deleter.metaObject()->indexOfSlot("destroyTarget()"));
        QVERIFY(QObject::connect(s.bar, from, &deleter, to));
        const QPoint press = drag ? QPoint(8, 25) : QPoint(8, 245);
        s.Move(press);
        s.Press(press);
        if (drag && deleter.target) s.Move(QPoint(8, 75));
        if (deleter.target) s.Release(drag ? QPoint(8, 75) : press);
        QVERIFY(deleter.target.isNull());
    }
};

QTEST_MAIN(QtDropInTest)
#include "QtDropInTest.moc"
