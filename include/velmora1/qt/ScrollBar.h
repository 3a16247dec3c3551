#pragma once
// velmora::qt::ScrollBar: the skinnable scrollbar as a Qt 6 widget, and a
// QScrollBar: a scroll area takes it (setVerticalScrollBar(new ScrollBar)).
// It runs on Qt's own event loop through the embedded host, so it works
// wherever Qt does (X11, Wayland, offscreen). The bar draws itself and owns
// the pointer (hover, presses, repeats, drags); QAbstractSlider's integer
// value, range and steps stay in step with the bar's, set from either side,
// and its signals follow each step of the bar. The bar's own value, exact
// where a program gave it a fraction, is exactValue. Each of the bar's
// properties is a Qt property (README: "The Qt widget"), and the signals
// come after the step that raised them has finished.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QString>
#include <functional>
#include <memory>

class QMenu;

namespace velmora {
class Skin;
}

namespace velmora::qt {

class ScrollBar : public QScrollBar {
    Q_OBJECT
    Q_PROPERTY(double exactValue READ exactValue WRITE setExactValue NOTIFY exactValueChanged)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor)
    Q_PROPERTY(Edge normalEdge READ normalEdge WRITE setNormalEdge)
    Q_PROPERTY(Edge hoverEdge READ hoverEdge WRITE setHoverEdge)
    Q_PROPERTY(Edge pressedEdge READ pressedEdge WRITE setPressedEdge)
    Q_PROPERTY(bool usePictureUp READ usePictureUp WRITE setUsePictureUp)
    Q_PROPERTY(bool usePictureDown READ usePictureDown WRITE setUsePictureDown)
    Q_PROPERTY(bool usePictureThumb READ usePictureThumb WRITE setUsePictureThumb)
    Q_PROPERTY(bool proportionalThumb READ proportionalThumb WRITE setProportionalThumb)
    // The skin folder first: a .ui file sets it before any picture of its own.
    Q_PROPERTY(QString skinFolder READ skinFolder WRITE setSkinFolder)
    // The pictures as pixmaps, the type Designer edits (from a resource or a
    // file) and uic writes; the QImage functions below reach the same ones.
    Q_PROPERTY(QPixmap backgroundPicture READ backgroundPicturePixmap WRITE setBackgroundPicture)
    Q_PROPERTY(QPixmap upButtonNormal READ upButtonNormalPixmap WRITE setUpButtonNormal)
    Q_PROPERTY(QPixmap upButtonHover READ upButtonHoverPixmap WRITE setUpButtonHover)
    Q_PROPERTY(QPixmap upButtonPressed READ upButtonPressedPixmap WRITE setUpButtonPressed)
    Q_PROPERTY(QPixmap downButtonNormal READ downButtonNormalPixmap WRITE setDownButtonNormal)
    Q_PROPERTY(QPixmap downButtonHover READ downButtonHoverPixmap WRITE setDownButtonHover)
    Q_PROPERTY(QPixmap downButtonPressed READ downButtonPressedPixmap WRITE setDownButtonPressed)
    Q_PROPERTY(QPixmap thumbNormal READ thumbNormalPixmap WRITE setThumbNormal)
    Q_PROPERTY(QPixmap thumbHover READ thumbHoverPixmap WRITE setThumbHover)
    Q_PROPERTY(QPixmap thumbPressed READ thumbPressedPixmap WRITE setThumbPressed)

public:
    // The bevel of a part in one of its looks.
    enum Edge { Raised = 0, Sunken = 1, Bump = 2, Etched = 3, FlatRaised = 4, FlatSunken = 5 };
    Q_ENUM(Edge)

    explicit ScrollBar(QWidget* parent = nullptr);
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~ScrollBar() override;

    // Orientation, value, range and steps are QAbstractSlider's. The bar
    // keeps its steps in 16 bits: a larger step is clamped there for the
    // arrows and the track, while singleStep() and pageStep() keep it.

    // The bar's own value, which value() rounds; clamped to the range.
    double exactValue() const;
    void setExactValue(double value);
    QColor trackColor() const;
    void setTrackColor(const QColor& color);
    Edge normalEdge() const;
    void setNormalEdge(Edge edge);
    Edge hoverEdge() const;
    void setHoverEdge(Edge edge);
    Edge pressedEdge() const;
    void setPressedEdge(Edge edge);
    bool usePictureUp() const;
    void setUsePictureUp(bool use);
    bool usePictureDown() const;
    void setUsePictureDown(bool use);
    bool usePictureThumb() const;
    void setUsePictureThumb(bool use);
    // Off by default. On, a thumb drawn as a bevel is as long as the share
    // of the document in view (pageStep of maximum - minimum + pageStep) is
    // of the track, at least the bevel's 17 px and leaving some track free;
    // the value, the steps and the paging stay as they are, and a thumb with
    // pictures of its own keeps their length. The thumb's pictures and
    // usePictureThumb read as the program set them.
    bool proportionalThumb() const;
    void setProportionalThumb(bool on);
    // Pictures; a null image clears one.
    QImage backgroundPicture() const;
    void setBackgroundPicture(const QImage& image);
    QImage upButtonNormal() const;
    void setUpButtonNormal(const QImage& image);
    QImage upButtonHover() const;
    void setUpButtonHover(const QImage& image);
    QImage upButtonPressed() const;
    void setUpButtonPressed(const QImage& image);
    QImage downButtonNormal() const;
    void setDownButtonNormal(const QImage& image);
    QImage downButtonHover() const;
    void setDownButtonHover(const QImage& image);
    QImage downButtonPressed() const;
    void setDownButtonPressed(const QImage& image);
    QImage thumbNormal() const;
    void setThumbNormal(const QImage& image);
    QImage thumbHover() const;
    void setThumbHover(const QImage& image);
    QImage thumbPressed() const;
    void setThumbPressed(const QImage& image);

    // A skin's pictures for the arrows, the thumb and the track, for this
    // orientation and the other (the bar follows a turn); clearSkin goes
    // back to bevels.
    void setSkin(const velmora::Skin& skin);
    // The same from a folder of image files (<velmora1/Skin.h> lists the
    // names); false, with the reason in *error, where it cannot be loaded;
    // never throws. The skin's warnings (files it did not take) go to
    // qWarning.
    bool loadSkin(const QString& folder, QString* error = nullptr);
    void clearSkin();

    // The same pictures as pixmaps; a null pixmap clears one. A pixmap's
    // pixels are premultiplied, so a half-transparent pixel can come back a
    // level off through these; the QImage functions keep it exact.
    QPixmap backgroundPicturePixmap() const;
    void setBackgroundPicture(const QPixmap& picture);
    QPixmap upButtonNormalPixmap() const;
    void setUpButtonNormal(const QPixmap& picture);
    QPixmap upButtonHoverPixmap() const;
    void setUpButtonHover(const QPixmap& picture);
    QPixmap upButtonPressedPixmap() const;
    void setUpButtonPressed(const QPixmap& picture);
    QPixmap downButtonNormalPixmap() const;
    void setDownButtonNormal(const QPixmap& picture);
    QPixmap downButtonHoverPixmap() const;
    void setDownButtonHover(const QPixmap& picture);
    QPixmap downButtonPressedPixmap() const;
    void setDownButtonPressed(const QPixmap& picture);
    QPixmap thumbNormalPixmap() const;
    void setThumbNormal(const QPixmap& picture);
    QPixmap thumbHoverPixmap() const;
    void setThumbHover(const QPixmap& picture);
    QPixmap thumbPressedPixmap() const;
    void setThumbPressed(const QPixmap& picture);

    // The folder the shown skin was loaded from, empty for none (setSkin and
    // clearSkin empty it). Setting a folder loads it as loadSkin does; one
    // that cannot be loaded is warned of and leaves the bar as it was, and
    // an empty one clears the skin.
    QString skinFolder() const;
    void setSkinFolder(const QString& folder);

    // As thick as the widest part the skin draws; the bevel's 17 px without.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // QScrollBar's menu for a point of the bar, its entries acting on this
    // bar ("Scroll here" puts the thumb's middle under the point); the
    // caller owns it. contextMenuEvent shows it.
    QMenu* createContextMenu(QPoint at);

    // The bar's pixels at one pixel per control pixel, as the headless host
    // would show them.
    QImage controlImage() const;

    // ---- time, for tests and replays: a clock of the caller's replaces the
    // monotonic one, and then nothing fires on its own; the caller moves the
    // clock and calls fireDue().
    void setClock(std::function<qint64()> nowMs);
    // When the next tick is due on the clock; -1 for none (nothing runs, or
    // the pointer rests on a part).
    qint64 nextDeadline() const;
    void fireDue();

signals:
    // The thumb was dragged (each move) and the value is now `value`.
    void scrolled(double value);
    // An arrow, a page step or the wheel changed the value to `value`.
    void changed(double value);
    // exactValue changed, for whatever reason (including setValue).
    void exactValueChanged(double value);

protected:
    bool event(QEvent* event) override;
    void sliderChange(SliderChange change) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    QString skinFolder_;
};

}  // namespace velmora::qt
