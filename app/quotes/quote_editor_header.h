#pragma once

#include "app_card.h"
#include "records.h"

class AppText;

// The card at the top of the quote editor: "Cliente: " and the customer's name in bold, "Veicolo: " with
// brand, model and plate, and "Data: " with today's date (also when an older quote is edited).
class QuoteEditorHeader : public AppCard
{
    Q_OBJECT
public:
    QuoteEditorHeader(const Client &client, const Vehicle &vehicle, QWidget *parent = nullptr);

    AppText *clientNameView() const { return m_clientName; }
    AppText *vehicleView() const { return m_vehicle; }
    AppText *dateView() const { return m_date; }

private:
    AppText *m_clientName = nullptr;
    AppText *m_vehicle = nullptr;
    AppText *m_date = nullptr;
};
