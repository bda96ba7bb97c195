#pragma once

#include "app_card.h"
#include "records.h"

#include <functional>

class AppText;
class QToolButton;

// One standard job kit: a history-of-jobs icon on a small tinted square and the kit's name in bold; an edit button
// ("Modifica o Elimina Kit") that runs onEdit and an arrow ("Vedi Ricambi") that, like a tap on the card, runs onOpen.
class KitCard : public AppCard
{
    Q_OBJECT
public:
    KitCard(
        const StandardJob &kit, std::function<void()> onOpen, std::function<void()> onEdit, QWidget *parent = nullptr);

    const StandardJob &kit() const { return m_kit; }
    AppText *nameView() const { return m_name; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *openButton() const { return m_open; }

private:
    StandardJob m_kit;
    AppText *m_name = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_open = nullptr;
};
