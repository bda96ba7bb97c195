#pragma once

#include "scaffold.h"

#include <QStringList>

// The licences of the components that the program contains, headed by the application's name and version.
// A tap on a component opens the full text of its licence.
class LicensesScreen : public Scaffold
{
    Q_OBJECT
public:
    struct Component
    {
        QString name;
        QString license;
        QStringList files; // asset paths of the licence texts, shown one after the other
    };

    LicensesScreen(const QString &applicationName, const QString &applicationVersion, QWidget *parent = nullptr);

    QString applicationName() const { return m_applicationName; }
    QString applicationVersion() const { return m_applicationVersion; }
    static QList<Component> components();
    // The whole text of a component's licence; a note when a file cannot be read.
    static QString licenseText(const Component &component);
    // Pushes the page with the licence text of a component.
    void openLicense(const Component &component);

private:
    QString m_applicationName;
    QString m_applicationVersion;
};
