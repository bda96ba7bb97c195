/*
 * Builds the editor's bottom panel once and afterwards only changes texts: setFigures rewrites the
 * three amounts and the VAT label, and setNotes fills the notes field. User actions leave as
 * signals: notesEdited from typing, one signal per add button, and saveRequested. The panel
 * computes nothing and holds no figures of its own; the caller passes them in already worked out.
 */
#include "quote_totals_panel.h"

#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "quote_editor_helpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace QuoteEditorHelpers;

namespace {

// All labels and amounts of the grid share this one style setup, differing only in size, weight,
// colour and alignment.
AppText *figureText(const QString &text, int size, bool bold, const QColor &color, Qt::Alignment align, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = size;
    style.fontWeight = bold ? QFont::Bold : QFont::Normal;
    style.color = color;
    style.textAlign = align;
    return new AppText(text, style, parent);
}

} // namespace

QuoteTotalsPanel::QuoteTotalsPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quoteTotalsPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);

    const QColor dark(AppColors::darkText);
    const QColor grey(AppColors::grey700);
    auto *figures = new QGridLayout;
    figures->setHorizontalSpacing(12);
    figures->setVerticalSpacing(4);
    // Column 0 takes all the spare width, so the labels spread and the amounts stay packed against
    // the right edge.
    figures->setColumnStretch(0, 1);
    figures->addWidget(figureText(QStringLiteral("Imponibile:"), 16, false, dark, Qt::AlignLeft, this), 0, 0);
    m_subtotal = figureText(euro(0), 16, true, dark, Qt::AlignRight, this);
    m_subtotal->setObjectName(QStringLiteral("subtotalAmount"));
    figures->addWidget(m_subtotal, 0, 1);
    // The VAT label starts empty and gets its text, with the rate, from setFigures.
    m_vatLabel = figureText(QString(), 16, false, grey, Qt::AlignLeft, this);
    m_vatLabel->setObjectName(QStringLiteral("vatLabel"));
    figures->addWidget(m_vatLabel, 1, 0);
    m_vatAmount = figureText(euro(0), 16, false, grey, Qt::AlignRight, this);
    m_vatAmount->setObjectName(QStringLiteral("vatAmount"));
    figures->addWidget(m_vatAmount, 1, 1);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(AppColors::grey300).name()));
    // The rule spans both columns, separating the two figure rows from the total.
    figures->addWidget(rule, 2, 0, 1, 2);
    figures->addWidget(figureText(QStringLiteral("TOTALE DA PAGARE:"), 20, true, dark, Qt::AlignLeft, this), 3, 0);
    m_total = figureText(euro(0), 22, true, QColor(AppColors::blue800), Qt::AlignRight, this);
    m_total->setObjectName(QStringLiteral("totalAmount"));
    figures->addWidget(m_total, 3, 1);
    column->addLayout(figures);

    m_notes = new AppTextField(QStringLiteral("Note interne / Problema segnalato"), this);
    m_notes->setObjectName(QStringLiteral("notesField"));
    m_notes->setTextCapitalization(AppTextField::Capitalization::Sentences);
    // Every change of the field is passed on as notesEdited; the panel does not store the notes,
    // and notes() reads the field itself.
    connect(m_notes, &AppTextField::changed, this, &QuoteTotalsPanel::notesEdited);
    column->addSpacing(4);
    column->addWidget(m_notes);

    auto *adds = new QHBoxLayout;
    adds->setSpacing(8);
    m_catalogue = new AppButton(QStringLiteral("Da Catalogo"), QStringLiteral("search"), this);
    m_catalogue->setBackgroundColor(QColor(AppColors::blueGrey700));
    m_kits = new AppButton(QStringLiteral("Kit Rapidi"), QStringLiteral("build"), this);
    m_kits->setBackgroundColor(QColor(AppColors::orange800));
    m_labour = new AppButton(QStringLiteral("Manodopera"), QStringLiteral("engineering"), this);
    m_labour->setBackgroundColor(QColor(AppColors::teal));
    for (AppButton *button : {m_catalogue, m_kits, m_labour}) {
        // An ignored horizontal size hint with equal stretch gives the three add buttons equal
        // thirds of the row, whatever the length of their labels.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        adds->addWidget(button, 1);
    }
    column->addLayout(adds);

    m_save = new AppButton(QStringLiteral("SALVA E ANTEPRIMA PDF"), QStringLiteral("picture_as_pdf"), this);
    m_save->setObjectName(QStringLiteral("saveQuoteButton"));
    m_save->setBackgroundColor(QColor(AppColors::green700));
    m_save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_save);

    connect(m_catalogue, &AppButton::clicked, this, &QuoteTotalsPanel::catalogueRequested);
    connect(m_kits, &AppButton::clicked, this, &QuoteTotalsPanel::kitsRequested);
    connect(m_labour, &AppButton::clicked, this, &QuoteTotalsPanel::labourRequested);
    connect(m_save, &AppButton::clicked, this, &QuoteTotalsPanel::saveRequested);

    // Until the editor's first setFigures call, the panel shows zero amounts and a 22% rate.
    setFigures(0, 0, 0, 22.0);
}

void QuoteTotalsPanel::setFigures(double subtotal, double vatAmount, double total, double vatRate)
{
    m_subtotal->setText(euro(subtotal));
    m_vatLabel->setText(QStringLiteral("IVA (") + vatRateText(vatRate) + QStringLiteral("%):"));
    m_vatAmount->setText(euro(vatAmount));
    m_total->setText(euro(total));
    // Minimum widths are reset after every change of text, so an amount that grows, say from zero
    // to four digits, keeps its full width.
    for (AppText *amount : {m_subtotal, m_vatAmount, m_total})
        amount->setMinimumWidth(amount->sizeHint().width());
}

void QuoteTotalsPanel::setNotes(const QString &notes)
{
    // The field is written only when its text differs, so a text it already holds is left as it
    // is.
    if (m_notes->text() != notes)
        m_notes->setText(notes);
}

QString QuoteTotalsPanel::notes() const
{
    return m_notes->text();
}

void QuoteTotalsPanel::paintEvent(QPaintEvent *)
{
    // A white panel with a soft line above it, set off from the lines over it.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The shade covers the top 6 pixels, fading from 12% black at the top edge to fully
    // transparent.
    QLinearGradient shade(0, 0, 0, 6);
    shade.setColorAt(0, AppColors::withOpacity(AppColors::black, 0.12));
    shade.setColorAt(1, AppColors::withOpacity(AppColors::black, 0.0));
    painter.fillRect(QRect(0, 0, width(), 6), shade);
}
