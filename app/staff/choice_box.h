#pragma once

#include <QComboBox>

// A drop-down choice of the salary pages, outlined like the text fields, with its label standing on the top border
// (an empty label draws none). The label is also what screen readers read for it.
class ChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    explicit ChoiceBox(const QString &label, QWidget *parent = nullptr);

    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};
