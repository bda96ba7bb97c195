/*
 * Builds the card shown above the quote editor. It stacks three texts in one column: a row with a
 * plain "Cliente: " label and the customer's name in bold, then the vehicle line, then the date
 * line. All three texts are filled once, here in the constructor, and the three getters hand them
 * out. Nothing changes them afterwards.
 */
#include "quote_editor_header.h"

#include "app_colors.h"
#include "app_text.h"
#include "clock.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kFontSize = 16;
}

QuoteEditorHeader::QuoteEditorHeader(const Client &client, const Vehicle &vehicle, QWidget *parent)
    : AppCard(nullptr, QColor(AppColors::blueGrey100), parent)
{
    setObjectName(QStringLiteral("quoteEditorHeader"));
    setBackgroundColor(QColor(AppColors::blueGrey50));

    AppText::Style plain;
    plain.fontSize = kFontSize;
    // The bold style starts as a copy of the plain one, so both keep the same font size and differ
    // only in weight.
    AppText::Style bold = plain;
    bold.fontWeight = QFont::Bold;

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(4);

    auto *clientRow = new QHBoxLayout;
    clientRow->setSpacing(0);
    clientRow->addWidget(new AppText(QStringLiteral("Cliente: "), plain, content));
    m_clientName = new AppText(client.name, bold, content);
    m_clientName->setObjectName(QStringLiteral("headerClientName"));
    // Stretch factor 1 gives the name all the spare width of the row, so the label keeps only its
    // own width.
    clientRow->addWidget(m_clientName, 1);
    column->addLayout(clientRow);

    m_vehicle = new AppText(QStringLiteral("Veicolo: ") + vehicle.brand + QLatin1Char(' ') + vehicle.model
            + QStringLiteral(" - ") + vehicle.plate,
        plain, content);
    m_vehicle->setObjectName(QStringLiteral("headerVehicle"));
    column->addWidget(m_vehicle);

    // The date comes from Clock::now() when the card is built, not from the quote being edited.
    m_date = new AppText(
        QStringLiteral("Data: ") + Clock::now().date().toString(QStringLiteral("dd/MM/yyyy")), plain, content);
    m_date->setObjectName(QStringLiteral("headerDate"));
    column->addWidget(m_date);

    // The finished column is handed to the card only after every text has been added to it.
    setChild(content);
}
