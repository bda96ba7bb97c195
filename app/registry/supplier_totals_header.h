#pragma once

#include <QWidget>

class AppText;

// The head of one supplier's page: "TOTALE SPESE" and "DA SALDARE" side by side on a blue-grey gradient, each
// over its amount in euro; what is still to pay shows red while above 0, green otherwise. An amount too wide for its
// cell is drawn smaller, never cut.
class SupplierTotalsHeader : public QWidget
{
    Q_OBJECT
public:
    explicit SupplierTotalsHeader(QWidget *parent = nullptr);

    void setTotals(double totalSpent, double toPay);
    AppText *totalSpentView() const { return m_totalSpent; }
    AppText *toPayView() const { return m_toPay; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static void fitAmount(AppText *amount);

    AppText *m_totalSpent = nullptr;
    AppText *m_toPay = nullptr;
};
