#pragma once

#include "app_card.h"
#include "quote_figures.h"
#include "records.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <functional>

class AppButton;
class AppText;
class QLabel;

// One document of a vehicle in its job history: the state (quote or invoice, date, settled or in debt, payment
// method, total) in a collapsed row, and the actions on it in a wrapping row of buttons shown when the card is
// expanded. The card starts collapsed; every button collapses it before it acts. Deleting, delivering, cashing
// in and the preview are supplied by the page; "Modifica" opens the quote editor itself and reloads the
// vehicle's documents when the editor is closed.
class QuoteCard : public AppCard
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> onDelete;
        std::function<void()> onPdfPreview;
        std::function<void()> onDeliver;
        std::function<void()> onCashIn;
    };

    QuoteCard(const Quote &quote, const Client &client, const Vehicle &vehicle, const Actions &actions,
        QWidget *parent = nullptr);

    const Quote &quote() const { return m_quote; }
    QuoteFigures figures() const { return m_figures; }

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    void toggle();

    // The texts the card shows.
    QString titleText() const;
    QString dateText() const;
    // "✓ SALDATO: €…" or "⚠ DEBITORE: €…" (invoices only, else empty).
    QString balanceText() const;
    QColor balanceColor() const;
    // The payment method shown beside the balance, and its icon name; both empty when none is shown.
    QString methodText() const;
    QString methodIconName() const;
    QString totalText() const;
    QColor totalColor() const;
    QString leadingIconName() const { return m_leadingIcon; }
    QColor leadingColor() const { return m_leadingColor; }

    // The clickable row that expands and collapses the card.
    QWidget *header() const { return m_header; }
    // The labels of the action buttons this card offers, in their order.
    QStringList actionLabels() const;
    // The action button with that label, or null when the card does not offer it.
    AppButton *actionButton(const QString &label) const;

private:
    QWidget *buildHeader();
    QWidget *buildActions();
    void addAction(const QString &label, const QString &iconName, QRgb color, std::function<void()> act);
    // Collapses the card, then runs the action; the card may be gone once the action returns.
    void run(const std::function<void()> &action);
    void openEditor();

    Quote m_quote;
    Client m_client;
    Vehicle m_vehicle;
    Actions m_actions;
    QuoteFigures m_figures;
    bool m_expanded = false;
    QString m_leadingIcon;
    QColor m_leadingColor;

    QWidget *m_header = nullptr;
    QLabel *m_expandArrow = nullptr;
    AppText *m_title = nullptr;
    AppText *m_date = nullptr;
    AppText *m_balance = nullptr;
    QLabel *m_methodIcon = nullptr;
    AppText *m_method = nullptr;
    AppText *m_total = nullptr;
    QWidget *m_actionsRow = nullptr;
    QList<AppButton *> m_buttons;
};
