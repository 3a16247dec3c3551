#pragma once
// The bar to assistive technology: a scroll bar with a value (current,
// minimum, maximum and step), through QAccessible.
#include <QAccessibleWidget>

namespace velmora::qt {

class ScrollBar;

class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(QWidget* widget);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    ScrollBar* bar() const;
};

// Makes QAccessible create the interface above for every bar; once.
void InstallScrollBarAccessibility();

}  // namespace velmora::qt
