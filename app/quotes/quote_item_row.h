#pragma once

#include "app_card.h"
#include "records.h"

class AppText;
class QToolButton;

// One line of the quote editor: the description in bold over "quantity x € unit price", and at the right
// "€ " with quantity × unit price, an edit button ("Modifica Riga") and a delete button ("Elimina Riga").
// A tap on the row asks for the edit as the edit button does.
class QuoteItemRow : public AppCard
{
    Q_OBJECT
public:
    explicit QuoteItemRow(const QuoteItem &line, QWidget *parent = nullptr);

    AppText *titleView() const { return m_title; }
    AppText *subtitleView() const { return m_subtitle; }
    AppText *amountView() const { return m_amount; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *deleteButton() const { return m_delete; }

signals:
    void editRequested();
    void deleteRequested();

private:
    AppText *m_title = nullptr;
    AppText *m_subtitle = nullptr;
    AppText *m_amount = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_delete = nullptr;
};
