#pragma once

#include <QWidget>

class Navigator;

// The root view: the program's title and the navigator with its named routes. Its start page, also
// built by the route "/", is the login gate. The window it is put in is reported to assistive technology as
// the program's window (a plain widget would read as a filler).
class GarageApp : public QWidget
{
    Q_OBJECT
public:
    explicit GarageApp(QWidget *parent = nullptr);
    Navigator *navigator() const { return m_navigator; }

protected:
    bool event(QEvent *event) override;
    // Closing the window: the page on top may ask first (unsaved changes); the window closes once it agrees.
    void closeEvent(QCloseEvent *event) override;

private:
    Navigator *m_navigator;
    bool m_leaveAgreed = false;
};
