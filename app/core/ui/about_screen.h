#pragma once

#include "app_card.h"
#include "scaffold.h"

#include <functional>

class AppText;

// One entry of the about page: a white card holding a row with the icon in a pale circle of its colour, the
// title (size 18, bold) over the subtitle (size 18) and a small grey forward arrow. A tap runs `onTap`.
class AboutListItem : public AppCard
{
    Q_OBJECT
public:
    AboutListItem(const QString &icon, const QString &title, const QString &subtitle, const QColor &color,
        std::function<void()> onTap, QWidget *parent = nullptr);

    QString title() const { return m_title; }

private:
    QString m_title;
};

// The page "Informazioni e Supporto": the application icon, the product name and the running version, then the
// help page, the privacy notice and the terms of service on the product's web site, and the open-source licences.
// It carries the navigation drawer.
class AboutScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit AboutScreen(QWidget *parent = nullptr);

    // "Caricamento..." until the running version has been read.
    QString versionText() const { return m_versionText; }
    // Reads the running version and shows it while the page is still shown; without one the text stays.
    void loadAppVersion();
    QList<AboutListItem *> items() const;

private:
    QWidget *buildBody();
    void openLicenses();

    QString m_versionText = QStringLiteral("Caricamento...");
    AppText *m_version = nullptr;
};
