#pragma once

#include <QWidget>

class Navigator;

// The root view: the program's title and the navigator with its named routes. Its start page, also
// built by the route "/", is the login gate.
class GarageApp : public QWidget
{
    Q_OBJECT
public:
    explicit GarageApp(QWidget *parent = nullptr);
    Navigator *navigator() const { return m_navigator; }

private:
    Navigator *m_navigator;
};
