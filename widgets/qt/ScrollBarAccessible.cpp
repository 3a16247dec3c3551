/*
 * Gives Qt's accessibility layer a value interface for a scroll bar. Once the factory is
 * installed, Qt passes it class names, and a match yields an adapter that reads and sets the live
 * widget, holding no copy of its values.
 */
#include "widgets/qt/ScrollBarAccessible.h"

#include <mutex>

#include <velmora1/qt/ScrollBar.h>

namespace velmora::qt {

ScrollBarAccessible::ScrollBarAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ScrollBar) {}

// Unchecked cast: it relies on CreateFor matching the class name first.
ScrollBar* ScrollBarAccessible::bar() const { return static_cast<ScrollBar*>(widget()); }

void* ScrollBarAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: with two bases, the value interface's address can differ from this, and
    // void* loses the type.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ScrollBarAccessible::text(QAccessible::Text t) const {
    // Six significant digits by default: 0.1234567 reads as 0.123457, while currentValue() keeps
    // the double.
    if (t == QAccessible::Value) return QString::number(bar()->exactValue());
    return QAccessibleWidget::text(t);
}

QVariant ScrollBarAccessible::currentValue() const { return bar()->exactValue(); }
// A variant that can't convert gives 0.0.
void ScrollBarAccessible::setCurrentValue(const QVariant& value) { bar()->setExactValue(value.toDouble()); }
QVariant ScrollBarAccessible::maximumValue() const { return bar()->maximum(); }
QVariant ScrollBarAccessible::minimumValue() const { return bar()->minimum(); }
QVariant ScrollBarAccessible::minimumStepSize() const { return bar()->singleStep(); }

namespace {
QAccessibleInterface* CreateFor(const QString& className, QObject* object) {
    if (className == QLatin1String(ScrollBar::staticMetaObject.className()) && object && object->isWidgetType())
        return new ScrollBarAccessible(static_cast<QWidget*>(object));
    // Null lets Qt try other factories.
    return nullptr;
}
}  // namespace

void InstallScrollBarAccessibility() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(CreateFor); });
}

}  // namespace velmora::qt
