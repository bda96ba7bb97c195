#pragma once

#include <QPointer>
#include <QWidget>

class QStackedLayout;

// The start view: a loading view at first, then the dashboard while somebody is signed in and the
// login screen otherwise, following the session.
class AuthGate : public QWidget
{
    Q_OBJECT
public:
    explicit AuthGate(QWidget *parent = nullptr);
    bool isInitializing() const { return m_isInitializing; }
    // The page shown now (the loading view, a LoginScreen or a DashboardScreen).
    QWidget *currentView() const;

private:
    void initialize();
    void followSession();

    QStackedLayout *m_stack;
    QPointer<QWidget> m_view;
    bool m_isInitializing = true;
    bool m_showsDashboard = false;
};
