#pragma once

#include <QPushButton>

class QLabel;

// A chip that shows a period: a calendar icon and the period label in bold, on a light blue-grey pill. What a tap
// does is up to the page (clicked()).
class PeriodChip : public QPushButton
{
    Q_OBJECT
public:
    explicit PeriodChip(QWidget *parent = nullptr);

    // The label shown; screen readers read it too.
    void setLabel(const QString &label);
    QString label() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QLabel *m_text = nullptr;
};
