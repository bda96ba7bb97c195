#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

class QScrollArea;
class Scaffold;

// The program's main menu, the drawer of every top-level page: the application icon, a greeting with the
// signed-in user's name and role, the pages of the program (some only for certain roles), then the information
// page, the feedback form, the support request and the logout. It follows the session while it is open.
class AppDrawer : public QWidget
{
    Q_OBJECT
public:
    explicit AppDrawer(QWidget *parent = nullptr);

    // The header's label for a role: exact comparisons, "Utente" for anything else.
    static QString roleLabel(const QString &role);
    // The labels of the entries shown now, top to bottom.
    QStringList entryLabels() const;
    QString greeting() const;
    QString shownRoleLabel() const;
    // Presses the entry with this label (as a tap would); false when it is not shown.
    bool choose(const QString &label);

private:
    void rebuild();
    QWidget *buildContent();
    QWidget *buildHeader();
    void addEntry(QWidget *content, const QString &label, const QString &icon, QRgb color, std::function<void()> onTap);
    // The page whose drawer this is.
    Scaffold *page() const;
    // Closes the drawer, then runs `action` on the page. An action that takes the user away from the page waits
    // until the page agrees to be left (a page with unsaved changes asks first).
    void closeThen(const std::function<void(Scaffold *)> &action, bool leavesPage = true);

    QScrollArea *m_scroll = nullptr;
};

// Signs out and replaces the whole navigation stack with the start view, from which no page of the session
// that ended can be reached again.
void logoutFromDrawer(QWidget *context);
