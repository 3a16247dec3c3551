#pragma once
// One call skins an application: every scroll area it has and every one it
// makes later (QPlainTextEdit, QTextEdit, the item views, QScrollArea,
// QGraphicsView, a combo box's list, ...) scrolls with velmora::qt::ScrollBar
// bars showing one skin. Each area keeps its own range, page, step and value:
// the area hands them to the new bar as it takes it, and goes on setting them
// as its contents and size change. A bar is given when an area is polished,
// just before it is first shown, so a program that keeps a pointer to an
// area's bar takes it once the area is shown.
#include <QString>

namespace velmora {
class Skin;
}

namespace velmora::qt {

// Needs a QApplication. A later call changes the skin of every bar it gave;
// a velmora bar an application put on an area itself is left as it is.
void installSkin(const velmora::Skin& skin);
// The same from a skin folder (<velmora1/Skin.h> lists its files); false,
// with the reason in *error, where it cannot be loaded, and then nothing
// changes. Never throws.
bool installSkin(const QString& folder, QString* error = nullptr);
// Gives the areas that installSkin gave bars to Qt's own bars back, each with
// its range and value, and stops giving bars to new areas.
void uninstallSkin();

}  // namespace velmora::qt
