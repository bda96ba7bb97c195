/*
 * Builds a page as a vertical layout of a fixed-height app bar over a body, with a scrim, two
 * drawer slots and a floating button placed by hand on top of that layout rather than in it.
 * layoutOverlays sizes those overlays from the page's rectangle on each resize, each drawer
 * opening or closing and each new floating button, and setBody raises them again so a new body
 * does not cover them. showDrawer keeps the scrim visible while either drawer is open and gives
 * the opened panel focus. The leading button, the Back shortcut and the mouse's back button choose
 * between closing or opening a drawer, the page's own back action and the navigator. updateLeading
 * recomputes the leading button from the drawer setup and the navigator, and runs again on every
 * show because the page may only join a navigator after it is built.
 */
#include "scaffold.h"

#include "app_colors.h"
#include "app_drawer.h"
#include "child_widgets.h"
#include "icons.h"
#include "navigator.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Fixed height of the app bar in pixels.
constexpr int kAppBarHeight = 56;
// Gap in pixels that the floating button keeps from the page's right and bottom edges.
constexpr int kFloatingMargin = 16;

// Every app-bar icon button gets a 24 px icon in the same dark ink inside a 40 px button.
QToolButton *makeIconButton(QWidget *parent, const QString &iconName, const QString &toolTip)
{
    return Icons::toolButton(iconName, QColor(0x1C, 0x1B, 0x1F), 24, toolTip, 40, parent);
}
} // namespace

Scaffold::Scaffold(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_appBar = new QWidget(this);
    m_appBar->setObjectName(QStringLiteral("appBar"));
    m_appBar->setFixedHeight(kAppBarHeight);
    m_appBar->setAutoFillBackground(true);
    // The app bar is drawn with every first frame of the page, whatever the body covers.
    m_appBar->installEventFilter(this);
    auto *bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(4, 0, 4, 0);
    bar->setSpacing(4);

    // Starts as a back arrow; updateLeading then sets its icon, tooltip, accessible name and
    // visibility.
    m_leadingButton = makeIconButton(m_appBar, QStringLiteral("arrow_back"), QStringLiteral("Indietro"));
    connect(m_leadingButton, &QToolButton::clicked, this, [this] {
        // With a drawer or a drawer builder and Automatic leading, the button is the menu button
        // and opens the drawer; otherwise it acts as a back arrow, preferring the page's own back
        // action to the navigator.
        if ((m_drawer.panel || m_drawerBuilder) && m_leading == Leading::Automatic)
            openDrawer();
        else if (m_onBack)
            m_onBack();
        else if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    // WidgetWithChildrenShortcut makes the shortcut fire only while focus is inside this page, so
    // pages stacked in one window do not all answer it.
    auto *back = new QShortcut(QKeySequence::Back, this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &Scaffold::goBack);
    bar->addWidget(m_leadingButton);

    // The title takes stretch 1, which pushes the action row to the right end of the bar.
    m_title = new QLabel(title, m_appBar);
    m_title->setObjectName(QStringLiteral("appBarTitle"));
    QFont font = m_title->font();
    font.setPointSizeF(16.5);
    m_title->setFont(font);
    bar->addSpacing(8);
    bar->addWidget(m_title, 1);

    m_actions = new QHBoxLayout;
    m_actions->setSpacing(0);
    bar->addLayout(m_actions);

    m_layout->addWidget(m_appBar);
    m_body = new QWidget(this);
    m_layout->addWidget(m_body, 1);

    // The scrim is a child of the page but not in its layout, so it can cover the whole page; it
    // stays hidden until a drawer opens, and the event filter turns a press on it into closing the
    // drawers.
    m_scrim = new QWidget(this);
    m_scrim->setObjectName(QStringLiteral("drawerScrim"));
    // Black at alpha 138 of 255, roughly 54 % opacity.
    m_scrim->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 138);"));
    m_scrim->hide();
    m_scrim->installEventFilter(this);

    setAppBarShadow(false);
    updateLeading();
}

void Scaffold::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString Scaffold::title() const
{
    return m_title->text();
}

void Scaffold::setOnBack(std::function<void()> onBack)
{
    m_onBack = std::move(onBack);
}

void Scaffold::setLeaveCheck(LeaveCheck check)
{
    m_leaveCheck = std::move(check);
}

bool Scaffold::mayLeave(std::function<void()> leaveLater)
{
    // With no check set the page may always be left; otherwise the check gets `leaveLater` and
    // answers true only when leaving may happen at once.
    return !m_leaveCheck || m_leaveCheck(std::move(leaveLater));
}

void Scaffold::leaveThen(const std::function<void()> &leave)
{
    // When the check answers false, `leave` is not run here; the check was handed a copy to run
    // after the user agrees.
    if (mayLeave(leave))
        leave();
}

void Scaffold::setLeading(Leading leading)
{
    m_leading = leading;
    updateLeading();
}

QToolButton *Scaffold::addAction(const QString &iconName, const QString &toolTip, std::function<void()> onPressed)
{
    QToolButton *button = makeIconButton(m_appBar, iconName, toolTip);
    // The callback is moved into the slot; a null callback leaves the button doing nothing.
    connect(button, &QToolButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
    m_actions->addWidget(button);
    return button;
}

void Scaffold::addActionWidget(QWidget *widget)
{
    // Reparenting to the app bar makes the widget live and die with the bar.
    widget->setParent(m_appBar);
    m_actions->addWidget(widget);
}

void Scaffold::addActionSpacing(int width)
{
    m_actions->addSpacing(width);
}

void Scaffold::setAppBarShadow(bool shadow)
{
    // QWidget::setGraphicsEffect deletes the effect it replaces, so turning the shadow off, or on
    // again, leaves no old effect behind.
    if (!shadow) {
        m_appBar->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = new QGraphicsDropShadowEffect(m_appBar);
    effect->setBlurRadius(6);
    effect->setOffset(0, 1);
    effect->setColor(QColor(0, 0, 0, 60));
    m_appBar->setGraphicsEffect(effect);
}

void Scaffold::setAppBarVisible(bool visible)
{
    m_appBar->setVisible(visible);
}

void Scaffold::setBody(QWidget *body)
{
    // replaceWidget keeps the body's slot with stretch 1; the old body is deleted at once.
    m_layout->replaceWidget(m_body, body);
    delete m_body;
    m_body = body;
    body->setParent(this);
    showWithParent(this, body);
    // The new body is the newest child and would paint above the overlays; raising the scrim and
    // the floating button keeps them on top.
    m_scrim->raise();
    if (m_floatingButton)
        m_floatingButton->raise();
}

void Scaffold::setFloatingButton(QWidget *button)
{
    // The previous button is deleted; a null argument only removes it.
    delete m_floatingButton.data();
    m_floatingButton = button;
    if (!button)
        return;
    button->setParent(this);
    showWithParent(this, button);
    button->raise();
    // Placed at once rather than waiting for the next resize.
    layoutOverlays();
}

void Scaffold::setDrawer(QWidget *drawer, double widthShare, int fixedWidth)
{
    // The drawer it replaces goes once the event that asked for it is over: a screen reader may be reading it.
    if (QWidget *old = m_drawer.panel.data(); old && old != drawer) {
        old->hide();
        old->deleteLater();
    }
    // The new slot always starts closed; setting the same drawer again keeps its widget alive.
    m_drawer = DrawerSlot {drawer, widthShare, fixedWidth, false};
    if (drawer) {
        drawer->setParent(this);
        // Filled background, so the body does not show through the drawer.
        drawer->setAutoFillBackground(true);
        drawer->hide();
    }
    // Setting a drawer turns the leading button into the menu button; clearing it brings back the
    // arrow logic.
    updateLeading();
}

void Scaffold::setDrawerBuilder(std::function<QWidget *()> builder)
{
    m_drawerBuilder = std::move(builder);
    updateLeading();
}

void Scaffold::useAppDrawer()
{
    // A new AppDrawer is built on each opening.
    setDrawerBuilder([] { return new AppDrawer; });
}

void Scaffold::setEndDrawer(QWidget *drawer, double widthShare)
{
    // Unlike setDrawer, the old end drawer is deleted at once.
    delete m_endDrawer.panel.data();
    // The fixed width of 304 only counts when widthShare is 0 or less.
    m_endDrawer = DrawerSlot {drawer, widthShare, 304, false};
    if (drawer) {
        drawer->setParent(this);
        drawer->setAutoFillBackground(true);
        drawer->hide();
    }
}

void Scaffold::openDrawer()
{
    // A builder gives a fresh panel each time, keeping the current width settings; setDrawer
    // retires the previous panel with deleteLater.
    if (m_drawerBuilder)
        setDrawer(m_drawerBuilder(), m_drawer.widthShare, m_drawer.fixedWidth);
    showDrawer(m_drawer, true);
}

void Scaffold::openEndDrawer()
{
    showDrawer(m_endDrawer, true);
}

void Scaffold::closeDrawers()
{
    showDrawer(m_drawer, false);
    showDrawer(m_endDrawer, false);
}

bool Scaffold::isDrawerOpen() const
{
    return m_drawer.open;
}

bool Scaffold::isEndDrawerOpen() const
{
    return m_endDrawer.open;
}

void Scaffold::goBack()
{
    // An open drawer takes the back action first.
    if (m_drawer.open || m_endDrawer.open) {
        closeDrawers();
        return;
    }
    if (m_onBack) {
        m_onBack();
        return;
    }
    Navigator *navigator = Navigator::of(this);
    // Only the page on top goes, and never the first one.
    if (navigator && navigator->top() == this && navigator->depth() > 1)
        navigator->pop();
}

void Scaffold::showDrawer(DrawerSlot &slot, bool show)
{
    // A slot without a panel neither opens nor closes, so its open flag stays false.
    if (!slot.panel)
        return;
    slot.open = show;
    slot.panel->setVisible(show);
    // The scrim follows both slots: closing one drawer while the other is open keeps it shown.
    m_scrim->setVisible(m_drawer.open || m_endDrawer.open);
    layoutOverlays();
    if (show) {
        // Order matters: scrim above the body, then the panel above the scrim, then keyboard focus
        // into the panel.
        m_scrim->raise();
        slot.panel->raise();
        slot.panel->setFocus();
    }
}

void Scaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutOverlays();
}

void Scaffold::mouseReleaseEvent(QMouseEvent *event)
{
    // The mouse's back button is consumed here and not passed on.
    if (event->button() == Qt::BackButton) {
        goBack();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void Scaffold::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateLeading();
}

bool Scaffold::eventFilter(QObject *watched, QEvent *event)
{
    // Queued, so the signal is emitted after this paint has finished; the flag limits it to the
    // first paint.
    if (watched == m_appBar && event->type() == QEvent::Paint && !m_firstFrameDrawn) {
        m_firstFrameDrawn = true;
        QMetaObject::invokeMethod(this, &Scaffold::firstFrameDrawn, Qt::QueuedConnection);
    }
    // The drawer panels lie above the scrim, so only a press outside them reaches here; it closes
    // both drawers and is consumed.
    if (watched == m_scrim && event->type() == QEvent::MouseButtonPress) {
        closeDrawers();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Scaffold::updateLeading()
{
    bool visible = false;
    QString icon = QStringLiteral("arrow_back");
    QString tip = QStringLiteral("Indietro");
    if (m_leading == Leading::Back) {
        visible = true;
    } else if (m_leading == Leading::Automatic) {
        if (m_drawer.panel || m_drawerBuilder) {
            visible = true;
            icon = QStringLiteral("menu");
            tip = QStringLiteral("Apri menu di navigazione");
        } else {
            const Navigator *navigator = Navigator::of(this);
            // Automatic without a drawer shows the arrow only when the page has another page below
            // it in its navigator.
            visible = navigator && navigator->depth() > 1 && navigator->indexOf(this) > 0;
        }
    }
    m_leadingButton->setIcon(Icons::icon(icon, QColor(0x1C, 0x1B, 0x1F), 24));
    m_leadingButton->setToolTip(tip);
    m_leadingButton->setAccessibleName(tip);
    m_leadingButton->setVisible(visible);
}

void Scaffold::layoutOverlays()
{
    m_scrim->setGeometry(rect());
    auto place = [this](DrawerSlot &slot, bool atEnd) {
        if (!slot.panel)
            return;
        // Example: widthShare 0.75 on a 1000 px page gives 750 px; widthShare 0 with fixedWidth
        // 304 on a 320 px page gives min(304, 264) = 264, always leaving 56 px of scrim uncovered.
        const int w = slot.widthShare > 0 ? int(width() * slot.widthShare) : qMin(slot.fixedWidth, width() - 56);
        // The end drawer is aligned to the right edge; both drawers take the full page height.
        slot.panel->setGeometry(atEnd ? width() - w : 0, 0, w, height());
    };
    place(m_drawer, false);
    place(m_endDrawer, true);
    if (m_floatingButton) {
        // Never smaller than the button's minimum size. Example: a 56×56 button on an 800×600 page
        // goes to (728, 528).
        const QSize size = m_floatingButton->sizeHint().expandedTo(m_floatingButton->minimumSize());
        m_floatingButton->setGeometry(width() - size.width() - kFloatingMargin,
            height() - size.height() - kFloatingMargin, size.width(), size.height());
    }
}
