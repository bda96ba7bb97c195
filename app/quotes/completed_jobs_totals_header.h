#pragma once

#include <QWidget>

class AppText;

// The sums of the completed jobs shown by the page, on a blue gradient panel: "Fatturato" (the stored totals,
// without VAT), "Incassato" (what was collected) and "Da Saldare" (their difference, negative when more was
// collected than billed), each as "€" and the figure with two decimals.
class CompletedJobsTotalsHeader : public QWidget
{
    Q_OBJECT
public:
    explicit CompletedJobsTotalsHeader(QWidget *parent = nullptr);

    void setTotals(double billed, double collected);

    QString billedText() const;
    QString collectedText() const;
    QString outstandingText() const;

    // "€" and the amount with two decimals, with its sign; an amount that rounds to zero cents shows "€0.00".
    static QString figureText(double amount);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppText *m_billed = nullptr;
    AppText *m_collected = nullptr;
    AppText *m_outstanding = nullptr;
};
