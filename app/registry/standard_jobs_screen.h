#pragma once

#include "records.h"
#include "scaffold.h"

#include <QList>

class AppButton;
class KitCard;
class NewKitDialog;
class PagedListView;
class RenameKitDialog;

// "Lavori Frequenti": the standard job kits by name, with creating, renaming and deleting a kit and the way to each
// kit's items. The page reads and writes the kits itself; its list is read when the page is made and again after
// each change made on it.
class StandardJobsScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit StandardJobsScreen(QWidget *parent = nullptr);

    const QList<StandardJob> &kits() const { return m_kits; }
    QList<KitCard *> cards() const { return m_cards; }
    // "Nessun lavoro standard creato." while there is no kit to show, otherwise empty.
    QString emptyText() const;
    AppButton *newKitButton() const { return m_newKit; }

    // Reads the kits again and rebuilds the list. A failed read is logged and keeps what the list showed: the kits
    // read before, or the empty text when none were read yet.
    void loadKits();
    NewKitDialog *openNewKitDialog();
    RenameKitDialog *openRenameKitDialog(const StandardJob &kit);
    // Pushes the kit's items; coming back does not reload the kits.
    void openKitItems(const StandardJob &kit);

private:
    void rebuild();

    QList<StandardJob> m_kits;
    QList<KitCard *> m_cards;
    PagedListView *m_list = nullptr;
    AppButton *m_newKit = nullptr;
};
