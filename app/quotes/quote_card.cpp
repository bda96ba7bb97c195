/*
 * Builds the collapsible card for one quote or invoice: a header row that toggles an actions row,
 * which a local wrapping layout arranges. The constructor runs buildHeader, then buildActions,
 * then setExpanded(false); that last call needs the header, arrow and actions row both builders
 * create. Each action button goes through run(), which collapses the card and then calls a
 * callback the page supplied, except "Modifica", which pushes the quote editor and reloads the
 * vehicle's quotes when it is popped. The accessors read texts and colours back from the labels
 * buildHeader made, and are empty where a label was never created.
 */
#include "quote_card.h"

#include "accessible_role.h"
#include "amounts.h"
#include "app_button.h"
#include "app_colors.h"
#include "app_data_state.h"
#include "app_text.h"
#include "debug_log.h"
#include "holder_registry.h"
#include "icons.h"
#include "navigator.h"
#include "quote_editor_helpers.h"
#include "quote_editor_screen.h"
#include "session_state.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <exception>

using namespace QuoteEditorHelpers;

namespace {

// Lays its items out left to right and starts a new line where the next one would not fit.
class WrapLayout : public QLayout
{
public:
    // Takes the gap between items on one line and the gap between lines; margins start at zero,
    // and buildActions sets its own afterwards.
    WrapLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
        : QLayout(parent)
        , m_hSpacing(horizontalSpacing)
        , m_vSpacing(verticalSpacing)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    // The layout owns the item wrappers handed to addItem, so it deletes each one; takeAt(0)
    // returns null once the list is empty, which ends the loop.
    ~WrapLayout() override
    {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // QList::value gives null for an index out of range, which is the answer QLayout expects past
    // the last item.
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override
    {
        // An index out of range returns null instead of touching the list; the destructor's loop
        // stops on that null.
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    // Neither direction expands: every item keeps its size hint.
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same arrangement as setGeometry without moving anything, so the parent can learn
    // how tall the row gets at a given width.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    QSize sizeHint() const override { return minimumSize(); }
    // The largest single minimum plus margins, since at the narrowest width every item can sit on
    // a line of its own.
    QSize minimumSize() const override
    {
        QSize size;
        for (const QLayoutItem *item : m_items)
            size = size.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        return size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    // Places visible items left to right and wraps when the next would pass the right edge;
    // returns the height used. Example with hSpacing 8 and 120-wide buttons in a 300-wide area:
    // the first goes at 0, the second at 128 (ending at 248), and the third would end at 376, so
    // it starts a new line at y = lineHeight + 8.
    int arrange(const QRect &rect, bool apply) const
    {
        const QRect area = rect.marginsRemoved(contentsMargins());
        int x = area.x();
        int y = area.y();
        int lineHeight = 0;
        for (QLayoutItem *item : m_items) {
            if (item->isEmpty())
                continue;
            // A hint wider than the area is cut to the area's width, so one very wide button is
            // squeezed to the row instead of running past it.
            const QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
            // The x > area.x() test keeps an item that starts a line from wrapping again onto an
            // empty line; right() + 1 is used because QRect::right() is x + width - 1.
            if (x > area.x() && x + hint.width() > area.right() + 1) {
                x = area.x();
                y += lineHeight + m_vSpacing;
                lineHeight = 0;
            }
            if (apply)
                item->setGeometry(QRect(QPoint(x, y), hint));
            x += hint.width() + m_hSpacing;
            lineHeight = qMax(lineHeight, hint.height());
        }
        // Height measured from the given rect's top, so it includes the top margin through
        // area.y(), plus the bottom margin.
        return y + lineHeight - rect.y() + contentsMargins().bottom();
    }

    QList<QLayoutItem *> m_items;
    int m_hSpacing;
    int m_vSpacing;
};

// The row of a card that expands and collapses it on a tap (or Space / Enter when focused).
class CardHeader : public QWidget
{
    Q_OBJECT
public:
    // Strong focus lets Tab reach the header, and the button role lets screen readers announce it
    // as pressable.
    explicit CardHeader(QWidget *parent)
        : QWidget(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleRole(this, QAccessible::Button);
    }

public slots:
    // Lets code and accessibility actions trigger the header as a tap would.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Only a left press that started on the header counts; the release below emits only when
        // it also ends inside, so dragging off the header cancels the tap.
        m_pressed = event->button() == Qt::LeftButton;
        // Accepting keeps the press from reaching the card beneath.
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool inside = rect().contains(event->position().toPoint());
        if (m_pressed && event->button() == Qt::LeftButton && inside)
            emit clicked();
        m_pressed = false;
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Space, Return and Enter activate the header; any other key goes to QWidget so focus
        // navigation keeps working.
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            emit clicked();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    bool m_pressed = false;
};

// Any status other than the three named ones, the empty string included, gets orange; only quotes,
// not invoices, are coloured this way.
QColor statusColor(const QString &status)
{
    if (status == QLatin1String("Accettato"))
        return QColor(AppColors::green);
    if (status == QLatin1String("Rifiutato"))
        return QColor(AppColors::red);
    if (status == QLatin1String("Completato"))
        return QColor(AppColors::blue);
    return QColor(AppColors::orange);
}

} // namespace

// The figures are computed once from the quote, so the settled, in-debt and overpaid flags stay
// fixed for the card's lifetime.
QuoteCard::QuoteCard(
    const Quote &quote, const Client &client, const Vehicle &vehicle, const Actions &actions, QWidget *parent)
    : AppCard(parent)
    , m_quote(quote)
    , m_client(client)
    , m_vehicle(vehicle)
    , m_actions(actions)
    , m_figures(QuoteFigures::of(quote))
{
    setObjectName(QStringLiteral("quoteCard"));
    // Invoices get a green border, quotes a grey one.
    setBorderColor(QColor(quote.isInvoice ? AppColors::green100 : AppColors::grey300));

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(buildActions());
    setChild(content);

    // Built from the labels' texts, so it must come after buildHeader.
    setAccessibleName(titleText() + QStringLiteral(", ") + dateText());
    // Must follow both builders: it sets the arrow's first pixmap, hides the actions row and gives
    // the header its first accessible name.
    setExpanded(false);
}

QWidget *QuoteCard::buildHeader()
{
    auto *header = new CardHeader(this);
    header->setObjectName(QStringLiteral("quoteCardHeader"));
    connect(header, &CardHeader::clicked, this, &QuoteCard::toggle);
    m_header = header;

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(14);

    // Leading circle: a document in the status colour for a quote, a green check for an invoice.
    QColor background;
    if (m_quote.isInvoice) {
        m_leadingIcon = QStringLiteral("check_circle");
        m_leadingColor = QColor(AppColors::green);
        background = QColor(AppColors::green50);
    } else {
        m_leadingIcon = QStringLiteral("description");
        m_leadingColor = statusColor(m_quote.status);
        // The quote's circle is its status colour at 15 % opacity, behind the icon drawn in full
        // colour.
        background = AppColors::withOpacity(m_leadingColor, 0.15);
    }
    QLabel *leading = Icons::badge(m_leadingIcon, m_leadingColor, 24, background, 44, 22, header);
    leading->setObjectName(QStringLiteral("quoteCardLeading"));
    row->addWidget(leading, 0, Qt::AlignVCenter);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(4);
    m_title = styledText(m_quote.isInvoice ? QStringLiteral("Lavoro Completato") : QStringLiteral("Preventivo (Bozza)"),
        17, QFont::Bold, QColor(AppColors::darkText), header);
    m_title->setObjectName(QStringLiteral("quoteCardTitle"));
    middle->addWidget(m_title);

    // When a delivery date is set, it replaces the quote date on the card.
    const QString dateLine = m_quote.deliveryDate ? QStringLiteral("Consegna: ") + shownDate(*m_quote.deliveryDate)
                                                  : QStringLiteral("Preventivo del: ") + shownDate(m_quote.date);
    m_date = styledText(dateLine, 14, QFont::Normal, QColor(AppColors::grey700), header);
    m_date->setObjectName(QStringLiteral("quoteCardDate"));
    middle->addWidget(m_date);

    // The payment line exists only on invoices; on quotes m_balance, m_methodIcon and m_method
    // stay null and their accessors return empty values.
    if (m_quote.isInvoice) {
        auto *payment = new QHBoxLayout;
        payment->setSpacing(6);
        // A settled invoice shows what was paid; otherwise the difference from the figures.
        const QString balance = m_figures.settled ? QStringLiteral("✓ SALDATO: €") + amountText(m_quote.paidAmount)
                                                  : QStringLiteral("⚠ DEBITORE: €") + amountText(m_figures.difference);
        m_balance = styledText(
            balance, 14, QFont::Bold, QColor(m_figures.settled ? AppColors::green700 : AppColors::red), header);
        m_balance->setObjectName(QStringLiteral("quoteCardBalance"));
        payment->addWidget(m_balance);
        if (m_quote.paymentMethod) {
            const QString method = *m_quote.paymentMethod;
            // "Contanti" gets the cash icon; every other method gets the card icon.
            const QString iconName
                = method == QLatin1String("Contanti") ? QStringLiteral("payments") : QStringLiteral("credit_card");
            m_methodIcon = Icons::label(iconName, QColor(AppColors::grey600), 16, header);
            m_methodIcon->setObjectName(QStringLiteral("quoteCardMethodIcon"));
            // Stored as a property because the label keeps only the pixmap; methodIconName reads
            // this back.
            m_methodIcon->setProperty("iconName", iconName);
            payment->addSpacing(6);
            payment->addWidget(m_methodIcon);
            m_method = styledText(method, 12, QFont::Normal, QColor(AppColors::grey600), header);
            m_method->setObjectName(QStringLiteral("quoteCardMethod"));
            payment->addWidget(m_method);
        }
        payment->addStretch(1);
        middle->addLayout(payment);
    }
    row->addLayout(middle, 1);

    auto *trailing = new QVBoxLayout;
    trailing->setSpacing(2);
    auto *totalCaption = styledText(QStringLiteral("Totale"), 12, QFont::Normal, QColor(AppColors::grey600), header);
    totalCaption->setTextAlign(Qt::AlignRight);
    trailing->addWidget(totalCaption);
    m_total = styledText(euro(m_quote.total), 17, QFont::Bold,
        QColor(m_quote.isInvoice ? AppColors::green700 : AppColors::darkText), header);
    m_total->setObjectName(QStringLiteral("quoteCardTotal"));
    m_total->setTextAlign(Qt::AlignRight);
    trailing->addWidget(m_total);
    row->addLayout(trailing);

    // Left empty here; setExpanded gives it its pixmap.
    m_expandArrow = new QLabel(header);
    m_expandArrow->setFixedSize(24, 24);
    row->addWidget(m_expandArrow, 0, Qt::AlignVCenter);
    return header;
}

QWidget *QuoteCard::buildActions()
{
    m_actionsRow = new QWidget(this);
    m_actionsRow->setObjectName(QStringLiteral("quoteCardActions"));
    auto *wrap = new WrapLayout(m_actionsRow, 8, 8);
    wrap->setContentsMargins(16, 0, 16, 14);

    const SessionState *session = holder<SessionState>();
    // Without a session the user counts as not admin, so invoices then get no delete button.
    const bool admin = session && session->role() == QLatin1String("admin");

    // Quotes can always be deleted; invoices only by an admin.
    if (!m_quote.isInvoice || admin)
        addAction(QStringLiteral("Elimina"), QStringLiteral("delete"), AppColors::red, m_actions.onDelete);
    addAction(QStringLiteral("Modifica"), QStringLiteral("edit"), AppColors::orange, [this] { openEditor(); });
    if (!m_quote.isInvoice)
        addAction(
            QStringLiteral("Consegna Auto"), QStringLiteral("directions_car"), AppColors::green, m_actions.onDeliver);
    // Both payment buttons call the same cash-in callback and differ only in label, icon and
    // colour; the order of these calls is the order actionLabels reports.
    if (m_quote.isInvoice && m_figures.inDebt)
        addAction(QStringLiteral("REGISTRA INCASSO"), QStringLiteral("payments"), AppColors::green, m_actions.onCashIn);
    if (m_quote.isInvoice && m_figures.overPaid)
        addAction(QStringLiteral("REGISTRA RESO"), QStringLiteral("money_off"), AppColors::amber, m_actions.onCashIn);
    addAction(QStringLiteral("Anteprima PDF"), QStringLiteral("print"), AppColors::lightBlue, m_actions.onPdfPreview);
    return m_actionsRow;
}

void QuoteCard::addAction(const QString &label, const QString &iconName, QRgb color, std::function<void()> act)
{
    auto *button = new AppButton(label, iconName, m_actionsRow);
    button->setBackgroundColor(QColor(color));
    button->setAccessibleName(label);
    // The callback moves into the button's handler; each press goes through run, so the card
    // collapses first.
    button->setOnPressed([this, act = std::move(act)] { run(act); });
    m_actionsRow->layout()->addWidget(button);
    m_buttons.append(button);
}

void QuoteCard::run(const std::function<void()> &action)
{
    // A copy: the action may rebuild the list and take this card (and the function it holds) away.
    const std::function<void()> act = action;
    setExpanded(false);
    // A callback the page left empty is skipped instead of being called.
    if (act)
        act();
}

void QuoteCard::openEditor()
{
    Navigator *navigator = Navigator::of(this);
    // Outside a navigator the editor cannot be opened and the press does nothing.
    if (!navigator)
        return;
    // The guarded pointer and copied id let the pop callback check the card still exists without
    // reading members of a deleted card.
    const QPointer<QuoteCard> card(this);
    const QString vehicleId = m_vehicle.id;
    navigator->push(new QuoteEditorScreen(m_client, m_vehicle, m_quote), [card, vehicleId] {
        if (!stillShown(card))
            return;
        runOrLogFailure(QStringLiteral("Errore nel caricamento dei preventivi del veicolo: "),
            [&vehicleId] { holder<AppDataState>()->loadVehicleQuotes(vehicleId); });
    });
}

void QuoteCard::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // Collapsing hides the buttons, and the wrap layout's height then drops out of the card.
    m_actionsRow->setVisible(expanded);
    m_expandArrow->setPixmap(Icons::pixmap(
        expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), QColor(AppColors::grey600), 24));
    // Named for what a press does, as the other buttons are.
    m_header->setAccessibleName(expanded ? QStringLiteral("Nascondi azioni") : QStringLiteral("Mostra azioni"));
    m_header->setAccessibleDescription(expanded ? QStringLiteral("espanso") : QStringLiteral("compresso"));
}

void QuoteCard::toggle()
{
    setExpanded(!m_expanded);
}

QString QuoteCard::titleText() const
{
    // m_title and m_date always exist once the constructor has run, so no null check is needed
    // here.
    return m_title->text();
}

QString QuoteCard::dateText() const
{
    return m_date->text();
}

QString QuoteCard::balanceText() const
{
    // Null on quotes, hence the empty result.
    return m_balance ? m_balance->text() : QString();
}

QColor QuoteCard::balanceColor() const
{
    return m_balance ? m_balance->color() : QColor();
}

QString QuoteCard::methodText() const
{
    return m_method ? m_method->text() : QString();
}

QString QuoteCard::methodIconName() const
{
    // Read from the property set when the icon was made.
    return m_methodIcon ? m_methodIcon->property("iconName").toString() : QString();
}

QString QuoteCard::totalText() const
{
    return m_total->text();
}

QColor QuoteCard::totalColor() const
{
    return m_total->color();
}

QStringList QuoteCard::actionLabels() const
{
    // Labels in the order buildActions added the buttons.
    QStringList labels;
    for (const AppButton *button : m_buttons)
        labels << button->label();
    return labels;
}

AppButton *QuoteCard::actionButton(const QString &label) const
{
    // Returns the first button whose label matches; the labels buildActions uses are all distinct.
    for (AppButton *button : m_buttons) {
        if (button->label() == label)
            return button;
    }
    return nullptr;
}

#include "quote_card.moc"
