// What Designer and uic edit of velmora::qt::ScrollBar beyond its own
// functions: the pictures as pixmaps, and the skin folder.
#include <velmora1/qt/ScrollBar.h>

namespace velmora::qt {

// Each pixmap is the picture the QImage functions read and set.
#define VELMORA_QT_PIXMAP(getter, setter)                                                              \
    QPixmap ScrollBar::getter##Pixmap() const { return QPixmap::fromImage(getter()); }                \
    void ScrollBar::setter(const QPixmap& picture) { setter(picture.isNull() ? QImage() : picture.toImage()); }
VELMORA_QT_PIXMAP(backgroundPicture, setBackgroundPicture)
VELMORA_QT_PIXMAP(upButtonNormal, setUpButtonNormal)
VELMORA_QT_PIXMAP(upButtonHover, setUpButtonHover)
VELMORA_QT_PIXMAP(upButtonPressed, setUpButtonPressed)
VELMORA_QT_PIXMAP(downButtonNormal, setDownButtonNormal)
VELMORA_QT_PIXMAP(downButtonHover, setDownButtonHover)
VELMORA_QT_PIXMAP(downButtonPressed, setDownButtonPressed)
VELMORA_QT_PIXMAP(thumbNormal, setThumbNormal)
VELMORA_QT_PIXMAP(thumbHover, setThumbHover)
VELMORA_QT_PIXMAP(thumbPressed, setThumbPressed)
#undef VELMORA_QT_PIXMAP

QString ScrollBar::skinFolder() const { return skinFolder_; }

void ScrollBar::setSkinFolder(const QString& folder) {
    if (folder.isEmpty()) {
        clearSkin();
        return;
    }
    // A property has no error to return: a form with a folder that is not
    // there still loads, with bevels and the reason in the log.
    QString error;
    if (!loadSkin(folder, &error))
        qWarning("velmora::qt::ScrollBar: skin folder %s: %s", qPrintable(folder), qPrintable(error));
}

}  // namespace velmora::qt
