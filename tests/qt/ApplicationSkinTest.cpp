// installSkin: every scroll area of the application, there before the call
// or made after it, scrolls with velmora bars of one skin, each keeping the
// range and page its own bar had or would have had.
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeView>
#include <functional>
#include <memory>
#include <velmora1/Skin.h>
#include <velmora1/qt/ApplicationSkin.h>
#include <velmora1/qt/ScrollBar.h>

using velmora::qt::ScrollBar;
using MakeArea = std::function<QAbstractScrollArea*()>;
Q_DECLARE_METATYPE(MakeArea)

namespace {

const QString Skins = QStringLiteral(VELMORA_SKINS_DIR);

QImage Pixels(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }
QImage SkinPicture(const QString& file) { return Pixels(QImage(Skins + QLatin1Char('/') + file)); }

// What an area's bar says of where the area is scrolled.
struct Scroll {
    int minimum, maximum, page, step, value;
    bool operator==(const Scroll&) const = default;
};
Scroll ScrollOf(const QScrollBar* bar) {
    return {bar->minimum(), bar->maximum(), bar->pageStep(), bar->singleStep(), bar->value()};
}
char* toString(const Scroll& s) {
    return qstrdup(qPrintable(QStringLiteral("[%1..%2] page %3 step %4 at %5")
                                  .arg(s.minimum)
                                  .arg(s.maximum)
                                  .arg(s.page)
                                  .arg(s.step)
                                  .arg(s.value)));
}

QStringList Lines(int n) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("line %1").arg(i);
    return lines;
}

// Each kind of scroll area, filled so that it scrolls up and down only.

QAbstractScrollArea* PlainText() {
    auto* edit = new QPlainTextEdit(Lines(1000).join(QLatin1Char('\n')));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}
QAbstractScrollArea* RichText() {
    auto* edit = new QTextEdit;
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setPlainText(Lines(500).join(QLatin1Char('\n')));
    return edit;
}
template <class View>
QAbstractScrollArea* ItemView() {
    auto* view = new View;
    auto* model = new QStandardItemModel(500, 1, view);
    for (int row = 0; row < 500; ++row) model->setItem(row, new QStandardItem(QStringLiteral("row %1").arg(row)));
    view->setModel(model);
    return view;
}
QAbstractScrollArea* List() {
    auto* view = new QListView;
    view->setModel(new QStringListModel(Lines(1000), view));
    return view;
}
QAbstractScrollArea* Scrolled() {
    auto* area = new QScrollArea;
    auto* tall = new QWidget;
    tall->setFixedSize(200, 3000);
    area->setWidget(tall);
    return area;
}
QAbstractScrollArea* Graphics() {
    auto* view = new QGraphicsView;
    auto* scene = new QGraphicsScene(0, 0, 200, 3000, view);
    view->setScene(scene);
    return view;
}

// A shown area of a set size, deleted with the test.
std::unique_ptr<QAbstractScrollArea> Shown(const MakeArea& make) {
    std::unique_ptr<QAbstractScrollArea> area(make());
    area->resize(320, 240);
    area->show();
    if (!QTest::qWaitForWindowExposed(area.get())) qFatal("the area was never shown");
    // A QTextEdit lays its text out a piece at a time on a timer, its range
    // growing with each; asking where the last block lies lays it all out.
    if (auto* edit = qobject_cast<QTextEdit*>(area.get()))
        edit->document()->documentLayout()->blockBoundingRect(edit->document()->lastBlock());
    QCoreApplication::processEvents();
    return area;
}

void AddAreaKinds() {
    QTest::addColumn<MakeArea>("make");
    QTest::newRow("QPlainTextEdit") << MakeArea(PlainText);
    QTest::newRow("QTextEdit") << MakeArea(RichText);
    QTest::newRow("QListView") << MakeArea(List);
    QTest::newRow("QTableView") << MakeArea(ItemView<QTableView>);
    QTest::newRow("QTreeView") << MakeArea(ItemView<QTreeView>);
    QTest::newRow("QScrollArea") << MakeArea(Scrolled);
    QTest::newRow("QGraphicsView") << MakeArea(Graphics);
}

// Both bars of the area are velmora bars of the demo skin.
void CheckSkinned(QAbstractScrollArea* area) {
    auto* vertical = qobject_cast<ScrollBar*>(area->verticalScrollBar());
    auto* horizontal = qobject_cast<ScrollBar*>(area->horizontalScrollBar());
    QVERIFY(vertical && horizontal);
    QCOMPARE(vertical->orientation(), Qt::Vertical);
    QCOMPARE(horizontal->orientation(), Qt::Horizontal);
    QCOMPARE(Pixels(vertical->thumbNormal()), SkinPicture(QStringLiteral("thumb-normal.png")));
    QCOMPARE(Pixels(horizontal->thumbNormal()), SkinPicture(QStringLiteral("hthumb-normal.png")));
    QVERIFY(vertical->isVisible());
    QVERIFY(!horizontal->isVisible());  // nothing to scroll across
}

}  // namespace

class ApplicationSkinTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { velmora::qt::uninstallSkin(); }

    void anAreaThereBeforeTheCallKeepsWhereItIsScrolled_data() { AddAreaKinds(); }
    void anAreaThereBeforeTheCallKeepsWhereItIsScrolled() {
        QFETCH(MakeArea, make);
        const auto area = Shown(make);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 3);
        const Scroll before = ScrollOf(area->verticalScrollBar());
        QVERIFY(before.maximum > before.page && before.value > 0);

        QString error;
        QVERIFY2(velmora::qt::installSkin(Skins, &error), qPrintable(error));
        CheckSkinned(area.get());
        QCOMPARE(ScrollOf(area->verticalScrollBar()), before);
    }

    void anAreaMadeAfterTheCallHasTheRangeAndPageOfItsOwnBar_data() { AddAreaKinds(); }
    void anAreaMadeAfterTheCallHasTheRangeAndPageOfItsOwnBar() {
        QFETCH(MakeArea, make);
        const Scroll own = ScrollOf(Shown(make)->verticalScrollBar());
        QVERIFY(velmora::qt::installSkin(Skins));
        const auto area = Shown(make);
        CheckSkinned(area.get());
        QCOMPARE(ScrollOf(area->verticalScrollBar()), own);
    }

    // The area goes on setting its bar: more text, a longer range.
    void theAreaKeepsSettingTheRangeOfTheBarItWasGiven() {
        QVERIFY(velmora::qt::installSkin(Skins));
        const auto area = Shown(PlainText);
        auto* edit = static_cast<QPlainTextEdit*>(area.get());
        const int maximum = edit->verticalScrollBar()->maximum();
        edit->appendPlainText(Lines(100).join(QLatin1Char('\n')));
        QCoreApplication::processEvents();
        QCOMPARE(edit->verticalScrollBar()->maximum(), maximum + 100);
    }

    // A track click moves the text by exactly the lines the view shows.
    void aTrackClickPagesAPlainTextEditByItsPage() {
        QVERIFY(velmora::qt::installSkin(Skins));
        const auto area = Shown(PlainText);
        auto* edit = static_cast<QPlainTextEdit*>(area.get());
        auto* bar = qobject_cast<ScrollBar*>(edit->verticalScrollBar());
        QVERIFY(bar);
        const int page = bar->pageStep();
        const int shown = edit->viewport()->height() / edit->fontMetrics().lineSpacing();
        QVERIFY(page >= shown - 1 && page <= shown + 1);
        const auto firstLine = [edit] { return edit->cursorForPosition(QPoint(1, 1)).blockNumber(); };
        QCOMPARE(firstLine(), 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
        QCOMPARE(bar->value(), page);
        QCOMPARE(firstLine(), page);
    }

    // A second call gives every bar the new skin; an application's own
    // velmora bar is left as it is.
    void aSecondCallReskinsTheBarsItGaveAndNoOthers() {
        const velmora::Skin demo = velmora::Skin::FromFolder(Skins.toStdString());
        velmora::qt::installSkin(demo);
        const auto area = Shown(PlainText);
        const auto own = Shown(PlainText);
        auto* ownBar = new ScrollBar(Qt::Vertical);
        own->setVerticalScrollBar(ownBar);

        velmora::Skin arrows = demo;
        arrows.vertical.thumb = arrows.vertical.firstArrow;
        velmora::qt::installSkin(arrows);
        auto* given = qobject_cast<ScrollBar*>(area->verticalScrollBar());
        QVERIFY(given);
        QCOMPARE(Pixels(given->thumbNormal()), SkinPicture(QStringLiteral("up-normal.png")));
        QCOMPARE(own->verticalScrollBar(), ownBar);
        QVERIFY(ownBar->thumbNormal().isNull());
    }

    // uninstallSkin puts Qt's bars back where they were, and new areas keep
    // their own.
    void uninstallingGivesQtsBarsBack() {
        QVERIFY(velmora::qt::installSkin(Skins));
        const auto area = Shown(PlainText);
        area->verticalScrollBar()->setValue(250);
        const Scroll skinned = ScrollOf(area->verticalScrollBar());
        velmora::qt::uninstallSkin();
        QVERIFY(!qobject_cast<ScrollBar*>(area->verticalScrollBar()));
        QCOMPARE(ScrollOf(area->verticalScrollBar()), skinned);
        QVERIFY(!qobject_cast<ScrollBar*>(Shown(PlainText)->verticalScrollBar()));
    }

    // A folder that cannot be loaded changes nothing and says why.
    void aFolderThatCannotBeLoadedChangesNothing() {
        const auto area = Shown(PlainText);
        QString error;
        QVERIFY(!velmora::qt::installSkin(QStringLiteral("/no/such/skins"), &error));
        QVERIFY(error.contains(QStringLiteral("/no/such/skins")));
        QVERIFY(!qobject_cast<ScrollBar*>(area->verticalScrollBar()));
        QVERIFY(!qobject_cast<ScrollBar*>(Shown(PlainText)->verticalScrollBar()));
    }
};

QTEST_MAIN(ApplicationSkinTest)
#include "ApplicationSkinTest.moc"
