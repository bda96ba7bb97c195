#pragma once

#include <QWidget>

class AppButton;
class AppText;
class AppTextField;

// The panel at the bottom of the quote editor: "Imponibile:", "IVA (rate%):" and "TOTALE DA PAGARE:" with
// their amounts, the notes field, the three buttons that add lines ("Da Catalogo", "Kit Rapidi",
// "Manodopera") and "SALVA E ANTEPRIMA PDF". All buttons are always enabled.
class QuoteTotalsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit QuoteTotalsPanel(QWidget *parent = nullptr);

    // Shows the figures, each rounded to two decimals, and the rate without decimals.
    void setFigures(double subtotal, double vatAmount, double total, double vatRate);
    // Puts a text in the notes field (as the program does, not as typed).
    void setNotes(const QString &notes);
    QString notes() const;

    AppText *subtotalView() const { return m_subtotal; }
    AppText *vatLabelView() const { return m_vatLabel; }
    AppText *vatAmountView() const { return m_vatAmount; }
    AppText *totalView() const { return m_total; }
    AppTextField *notesField() const { return m_notes; }
    AppButton *catalogueButton() const { return m_catalogue; }
    AppButton *kitsButton() const { return m_kits; }
    AppButton *labourButton() const { return m_labour; }
    AppButton *saveButton() const { return m_save; }

signals:
    void notesEdited(const QString &notes);
    void catalogueRequested();
    void kitsRequested();
    void labourRequested();
    void saveRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppText *m_subtotal = nullptr;
    AppText *m_vatLabel = nullptr;
    AppText *m_vatAmount = nullptr;
    AppText *m_total = nullptr;
    AppTextField *m_notes = nullptr;
    AppButton *m_catalogue = nullptr;
    AppButton *m_kits = nullptr;
    AppButton *m_labour = nullptr;
    AppButton *m_save = nullptr;
};
