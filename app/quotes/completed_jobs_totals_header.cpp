/*
 * Draws the three-figure summary above the completed-jobs list: billed, collected, and the
 * difference still owed. Each figure is a caption over a coloured amount, with thin rules between
 * them on a rounded blue gradient that the widget paints itself. setTotals is the only way the
 * figures change. It derives the outstanding sum and refreshes each figure's text and its
 * screen-reader name together.
 */
#include "completed_jobs_totals_header.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "quote_editor_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

constexpr QRgb kLightBlue = 0xFFB3E5FC;
constexpr QRgb kLightGreen = 0xFF69F0AE;
constexpr QRgb kLightRed = 0xFFFF8A80;

// One figure: the caption upper-cased in small bold letters and the amount under it.
AppText *addFigure(QHBoxLayout *row, const QString &caption, QRgb color, QWidget *parent)
{
    // The value's object name keeps the caption as given, and setTotals later reads it back as the
    // spoken caption; only the shown caption is upper-cased. Each box gets stretch 1, so the three
    // figures share the width equally.
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(4);
    AppText::Style captionStyle;
    captionStyle.fontSize = 12;
    captionStyle.fontWeight = QFont::Bold;
    captionStyle.color = QColor(AppColors::white70);
    captionStyle.textAlign = Qt::AlignCenter;
    column->addWidget(new AppText(caption.toUpper(), captionStyle, box));
    AppText::Style valueStyle;
    valueStyle.fontSize = 20;
    valueStyle.fontWeight = QFont::Bold;
    valueStyle.color = QColor(color);
    valueStyle.textAlign = Qt::AlignCenter;
    auto *value = new AppText(QString(), valueStyle, box);
    value->setObjectName(caption);
    column->addWidget(value);
    row->addWidget(box, 1);
    return value;
}

QFrame *verticalRule(QWidget *parent)
{
    auto *rule = new QFrame(parent);
    rule->setFixedWidth(1);
    rule->setFixedHeight(40);
    // Alpha 77 of 255 makes the rule white at about 30 percent over the gradient.
    rule->setStyleSheet(QStringLiteral("QFrame { background: rgba(255, 255, 255, 77); border: none; }"));
    return rule;
}

} // namespace

CompletedJobsTotalsHeader::CompletedJobsTotalsHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("completedJobsTotalsHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 20, 16);
    row->setSpacing(0);
    m_billed = addFigure(row, QStringLiteral("Fatturato"), kLightBlue, this);
    row->addWidget(verticalRule(this), 0, Qt::AlignVCenter);
    m_collected = addFigure(row, QStringLiteral("Incassato"), kLightGreen, this);
    row->addWidget(verticalRule(this), 0, Qt::AlignVCenter);
    m_outstanding = addFigure(row, QStringLiteral("Da Saldare"), kLightRed, this);
    // Zero totals give the figures their text from the start, before any data arrives.
    setTotals(0.0, 0.0);
}

void CompletedJobsTotalsHeader::setTotals(double billed, double collected)
{
    const std::pair<AppText *, double> figures[]
        = {{m_billed, billed}, {m_collected, collected}, {m_outstanding, billed - collected}};
    for (const auto &[view, amount] : figures) {
        view->setText(figureText(amount));
        // Screen readers read the caption with the figure.
        view->setAccessibleName(view->objectName() + QStringLiteral(": ") + view->text());
    }
}

QString CompletedJobsTotalsHeader::billedText() const
{
    return m_billed->text();
}

QString CompletedJobsTotalsHeader::collectedText() const
{
    return m_collected->text();
}

QString CompletedJobsTotalsHeader::outstandingText() const
{
    return m_outstanding->text();
}

QString CompletedJobsTotalsHeader::figureText(double amount)
{
    // The same text as every other figure: a card and this header agree to the cent (1.005 reads 1.01 on both),
    // and a crumb left by summed binary fractions reads "€0.00", not "€-0.00".
    return euroText(amount);
}

void CompletedJobsTotalsHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0.0, QColor(AppColors::blue800));
    gradient.setColorAt(1.0, QColor(0xFF42A5F5));
    QPainterPath panel;
    // The panel is inset 12 on each side, 8 at the top and 4 at the bottom, with corners of radius
    // 16, so the layout's larger margins keep the figures inside it.
    panel.addRoundedRect(QRectF(rect()).adjusted(12, 8, -12, -4), 16, 16);
    painter.fillPath(panel, gradient);
}
