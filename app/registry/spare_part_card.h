#pragma once

#include "app_card.h"
#include "records.h"

class AppText;
class QToolButton;

// One part of the catalogue: a box icon on a small tinted square, the name in bold over "Codice: " with the code
// (or "N/D") and, in grey, "Costo acquisto: €" with the cost; at the end the caption "Prezzo Vendita" over the sale
// price in bold green, and an edit button ("Modifica"). A tap on the card, like the button, asks to edit the part.
class SparePartCard : public AppCard
{
    Q_OBJECT
public:
    explicit SparePartCard(const SparePart &part, QWidget *parent = nullptr);

    const SparePart &part() const { return m_part; }
    AppText *nameView() const { return m_name; }
    AppText *codeView() const { return m_code; }
    AppText *costView() const { return m_cost; }
    AppText *priceView() const { return m_price; }
    QToolButton *editButton() const { return m_edit; }

signals:
    void editRequested(const SparePart &part);

private:
    SparePart m_part;
    AppText *m_name = nullptr;
    AppText *m_code = nullptr;
    AppText *m_cost = nullptr;
    AppText *m_price = nullptr;
    QToolButton *m_edit = nullptr;
};
