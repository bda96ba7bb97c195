#pragma once

#include "app_card.h"
#include "records.h"

class AppText;
class QToolButton;

// One customer in the customers list: a round avatar with the first letter of the name ("?" for an empty
// name), the name in bold over the phone, an edit button ("Modifica Dati") and an arrow ("Parco Auto").
// A tap on the card, like the arrow, asks for the customer's vehicles.
class ClientCard : public AppCard
{
    Q_OBJECT
public:
    explicit ClientCard(const Client &client, QWidget *parent = nullptr);

    const Client &client() const { return m_client; }
    // The letter shown in the avatar.
    static QString avatarText(const QString &name);

    QString avatarLetter() const;
    AppText *nameView() const { return m_name; }
    AppText *phoneView() const { return m_phone; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *vehiclesButton() const { return m_vehicles; }

signals:
    void editRequested(const Client &client);
    void vehiclesRequested(const Client &client);

private:
    Client m_client;
    QWidget *m_avatar = nullptr;
    AppText *m_name = nullptr;
    AppText *m_phone = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_vehicles = nullptr;
};
