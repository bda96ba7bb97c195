#pragma once

#include "app_card.h"
#include "records.h"

#include <functional>

class AppText;
class QToolButton;

// One item of a kit: the description in bold over the quantity with at least one decimal, " x € " and the price;
// at the end "€ " and the row's total in bold, and an edit button ("Modifica o Elimina"). A tap on the row, like
// the button, runs onEdit.
class KitItemRow : public AppCard
{
    Q_OBJECT
public:
    KitItemRow(const StandardJobItem &item, std::function<void()> onEdit, QWidget *parent = nullptr);

    const StandardJobItem &item() const { return m_item; }
    AppText *titleView() const { return m_title; }
    AppText *subtitleView() const { return m_subtitle; }
    AppText *totalView() const { return m_total; }
    QToolButton *editButton() const { return m_edit; }

private:
    StandardJobItem m_item;
    AppText *m_title = nullptr;
    AppText *m_subtitle = nullptr;
    AppText *m_total = nullptr;
    QToolButton *m_edit = nullptr;
};
