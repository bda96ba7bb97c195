#pragma once

#include "app_card.h"
#include "records.h"

class AppText;
class QToolButton;

// One supplier in the suppliers list: a round avatar with a business icon, the name in bold and, each only
// when not empty, "Ref: " with the contact person and "Tel: " with the phone; an edit button
// ("Modifica Fornitore") and an arrow ("Storico Fatture"). A tap on the card, like the arrow, asks for the
// supplier's invoices.
class SupplierCard : public AppCard
{
    Q_OBJECT
public:
    explicit SupplierCard(const Supplier &supplier, QWidget *parent = nullptr);

    const Supplier &supplier() const { return m_supplier; }
    AppText *nameView() const { return m_name; }
    // The lines under the name, top to bottom.
    QStringList lines() const;
    QToolButton *editButton() const { return m_edit; }
    QToolButton *historyButton() const { return m_history; }

signals:
    void editRequested(const Supplier &supplier);
    void historyRequested(const Supplier &supplier);

private:
    Supplier m_supplier;
    AppText *m_name = nullptr;
    QList<AppText *> m_lines;
    QToolButton *m_edit = nullptr;
    QToolButton *m_history = nullptr;
};
