#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

// A page: an app bar (leading button, title, actions), a body, an optional floating button at the
// bottom right and optional drawers that slide in over the page from the left or the right.
class Scaffold : public QWidget
{
    Q_OBJECT
public:
    enum class Leading {
        Automatic, // the drawer button when a drawer is set, else a back arrow when the page can go back
        Back,
        None,
    };

    explicit Scaffold(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setLeading(Leading leading);
    // Runs in place of going back when the back arrow is pressed (a page that asks before it is left).
    void setOnBack(std::function<void()> onBack);
    // A page that asks before it is left in any other way (a drawer entry, the logout, closing the window). The
    // check answers true when the page may be left at once; otherwise it has asked, and runs the continuation it
    // is given once the user agrees to leave (never, when they stay).
    using LeaveCheck = std::function<bool(std::function<void()> leaveLater)>;
    void setLeaveCheck(LeaveCheck check);
    // True when the page may be left now; otherwise the page has asked and runs `leaveLater` if the user agrees.
    bool mayLeave(std::function<void()> leaveLater);
    // Runs `leave` now, or once the user agrees, as mayLeave decides.
    void leaveThen(const std::function<void()> &leave);
    // An icon button in the app bar's action row, left to right in the order added.
    QToolButton *addAction(const QString &iconName, const QString &toolTip, std::function<void()> onPressed);
    void addActionWidget(QWidget *widget);
    void addActionSpacing(int width);
    void setAppBarShadow(bool shadow);
    // Hides the app bar (a loading view with no title bar) or shows it again.
    void setAppBarVisible(bool visible);

    void setBody(QWidget *body);
    QWidget *body() const { return m_body; }
    void setFloatingButton(QWidget *button);

    // The drawer opened by the leading button, and the end drawer opened by an action; the width is a
    // share of the window's width (the end drawer of the dashboard takes 75 %).
    void setDrawer(QWidget *drawer, double widthShare = 0.0, int fixedWidth = 304);
    // A drawer built anew each time the leading button opens it.
    void setDrawerBuilder(std::function<QWidget *()> builder);
    // The program's navigation drawer (AppDrawer) in place of the back arrow: the page is a top-level page.
    void useAppDrawer();
    QWidget *drawer() const { return m_drawer.panel; }
    void setEndDrawer(QWidget *drawer, double widthShare = 0.75);
    void openDrawer();
    void openEndDrawer();
    void closeDrawers();
    bool isDrawerOpen() const;
    bool isEndDrawerOpen() const;

    // The back action (Alt+Left, the mouse's back button, and the back arrow where it is shown): closes an open
    // drawer, else runs the page's own back action or takes the page off when something lies below it.
    void goBack();

signals:
    // The page has drawn its first frame (emitted once).
    void firstFrameDrawn();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct DrawerSlot
    {
        QPointer<QWidget> panel;
        double widthShare = 0.0;
        int fixedWidth = 304;
        bool open = false;
    };
    void updateLeading();
    void layoutOverlays();
    void showDrawer(DrawerSlot &slot, bool show);

    QLabel *m_title = nullptr;
    QToolButton *m_leadingButton = nullptr;
    QWidget *m_appBar = nullptr;
    QHBoxLayout *m_actions = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
    QPointer<QWidget> m_floatingButton;
    QWidget *m_scrim = nullptr;
    DrawerSlot m_drawer;
    DrawerSlot m_endDrawer;
    std::function<QWidget *()> m_drawerBuilder;
    Leading m_leading = Leading::Automatic;
    bool m_firstFrameDrawn = false;
    std::function<void()> m_onBack;
    LeaveCheck m_leaveCheck;
};
