#pragma once
// velmora::qt::ScrollBar: the skinnable scrollbar as a Qt 6 widget. It runs
// on Qt's own event loop through the embedded host, so it works wherever Qt
// does (X11, Wayland, offscreen). Every property of the control is a Qt
// property (README: "The Qt widget"), and the value is reported after each
// notification has finished, with the value the bar then shows.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace velmora {
class Skin;
}

namespace velmora::qt {

class ScrollBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int pageStep READ pageStep WRITE setPageStep)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor)
    Q_PROPERTY(Edge normalEdge READ normalEdge WRITE setNormalEdge)
    Q_PROPERTY(Edge hoverEdge READ hoverEdge WRITE setHoverEdge)
    Q_PROPERTY(Edge pressedEdge READ pressedEdge WRITE setPressedEdge)
    Q_PROPERTY(bool usePictureUp READ usePictureUp WRITE setUsePictureUp)
    Q_PROPERTY(bool usePictureDown READ usePictureDown WRITE setUsePictureDown)
    Q_PROPERTY(bool usePictureThumb READ usePictureThumb WRITE setUsePictureThumb)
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

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);
    double value() const;
    void setValue(double value);  // clamped to [minimum, maximum]
    double minimum() const;
    void setMinimum(double minimum);
    double maximum() const;
    void setMaximum(double maximum);
    void setRange(double minimum, double maximum);
    // Steps of an arrow click and of a page; the control keeps them in 16
    // bits, so values beyond that are clamped.
    int singleStep() const;
    void setSingleStep(int step);
    int pageStep() const;
    void setPageStep(int step);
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
    // The value changed, for whatever reason (including setValue).
    void valueChanged(double value);

protected:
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
