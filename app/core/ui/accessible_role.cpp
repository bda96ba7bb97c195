#include "accessible_role.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char kRoleProperty[] = "_ribolta_accessibleRole";

class RoleAccessible : public QAccessibleWidget
{
public:
    RoleAccessible(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    // Read each time: a widget may change its role (a card that becomes clickable).
    QAccessible::Role role() const override
    {
        const QVariant value = widget()->property(kRoleProperty);
        return value.isValid() ? static_cast<QAccessible::Role>(value.toInt()) : QAccessibleWidget::role();
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::Button && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && role() == QAccessible::Button) {
            // The click runs once the accessibility call has returned, as Qt's own buttons answer it
            // (animateClick()): what it opens or takes away (a modal dialog, another page) must not happen inside
            // the assistive technology's request. A widget gone by then is not clicked.
            if (widget()->isEnabled())
                QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
};

// A scroll area as screen readers see it: its children are its child widgets (the viewport and the scroll bar
// containers, shown or not), so that their number does not change when a scroll bar comes or goes. The toolkit's
// own answer counts a scroll bar only while it is visible and does not check the index it is asked for: a reader
// that asks for the last child just after a page went out of view (its scroll bars hidden with it) read past the
// end of that list and took what lay there for a widget.
class ScrollAreaAccessible : public QAccessibleWidget
{
public:
    explicit ScrollAreaAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Client)
    {
    }
};

QAccessibleInterface *accessibleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QVariant role = object->property(kRoleProperty);
    if (role.isValid())
        return new RoleAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
    // Asked from the most derived class upwards: a text edit or an item view has met its own interface first.
    if (className == QLatin1String("QScrollArea") || className == QLatin1String("QAbstractScrollArea"))
        return new ScrollAreaAccessible(widget);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    installAccessibleInterfaces();
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}
