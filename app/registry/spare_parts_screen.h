#pragma once

#include "paged_list_view.h"
#include "records.h"
#include "scaffold.h"

#include <QList>

#include <optional>

class AppButton;
class ListScreenControllers;
class QScrollArea;
class SparePartCard;
class SparePartDialog;

// The search field of the catalogue: "Cerca per nome o codice...".
class SparePartSearchField : public ListSearchField
{
    Q_OBJECT
public:
    explicit SparePartSearchField(QWidget *parent = nullptr);
};

// "Catalogo Ricambi": the price list of the spare parts, searched by name or code on every keystroke and shown 50 at
// a time from AppDataState, with the dialog to add, edit and delete a part.
class SparePartsScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit SparePartsScreen(QWidget *parent = nullptr);
    ~SparePartsScreen() override;

    SparePartSearchField *searchField() const { return m_search; }
    QScrollArea *listView() const { return m_list->scrollArea(); }
    QList<SparePartCard *> cards() const { return m_cards; }
    // "Catalogo vuoto. Usa il + per aggiungere." or "Nessun articolo trovato." while no rows show, otherwise empty.
    QString emptyText() const { return m_list->emptyText(); }
    bool isShowingProgress() const { return m_list->isShowingProgress(); }
    bool isShowingMoreEntry() const { return m_list->isShowingMoreEntry(); }
    AppButton *newPartButton() const { return m_newPart; }
    ListScreenControllers *controllers() const { return m_controllers; }

    // Opens SparePartDialog for a new part (none given) or for the given one.
    SparePartDialog *openSparePartDialog(const std::optional<SparePart> &part = std::nullopt);

private:
    void onSearchChanged(const QString &text);
    void rebuildList();
    void loadMore();

    SparePartSearchField *m_search = nullptr;
    PagedListView *m_list = nullptr;
    QList<SparePartCard *> m_cards;
    AppButton *m_newPart = nullptr;
    ListScreenControllers *m_controllers = nullptr;
};
