/*
 * Holds small formatters for amounts, quantities and dates, factories for the editor's texts and
 * flat buttons, the payment-method radio binding and DialogBarrier. The formatters and factories
 * keep no state. The barrier is parented to its dialog and the binding's button group is parented
 * to the given owner, so each lives exactly as long as the object it hangs on.
 */
#include "quote_editor_helpers.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "clock.h"
#include "parse_date.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace QuoteEditorHelpers {

QString euro(double amount)
{
    return QStringLiteral("€ ") + amountText(amount);
}

QString quantityText(double value)
{
    // A whole, finite value below 1e15 in magnitude fits in qint64 and is printed without
    // decimals, e.g. 2.0 gives "2". NaN, infinities and fractions such as 2.5 fall through to the
    // shortest decimal form, "2.5".
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString shownDate(const QString &isoText)
{
    const std::optional<QDateTime> parsed = parseDateOrNull(isoText);
    // A text that does not parse is not an error: it falls back to Clock::now(). A parsed stamp is
    // converted to local time before it is formatted.
    const QDateTime when = parsed ? parsed->toLocalTime() : Clock::now();
    return when.toString(QStringLiteral("dd/MM/yyyy"));
}

AppText *styledText(const QString &value, int size, int weight, const QColor &color, QWidget *parent)
{
    AppText::Style style;
    style.fontSize = size;
    style.fontWeight = weight;
    style.color = color;
    return new AppText(value, style, parent);
}

QPushButton *textButton(const QString &label, const QColor &color, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setFlat(true);
    // With neither auto-default nor default set, pressing Enter in a dialog's field does not click
    // this button.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; font-weight: bold; padding: 8px 12px; border: none; }"
                       "QPushButton:hover { background: %2; border-radius: 8px; }")
            .arg(color.name(), QColor(AppColors::blueGrey50).name()));
    return button;
}

QPushButton *cancelButton(QDialog *dialog)
{
    // The button is created without a parent and belongs to whatever layout or widget the caller
    // puts it in.
    auto *cancel = new QPushButton(QStringLiteral("ANNULLA"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: bold; padding: 8px 16px; }")
                              .arg(QColor(AppColors::grey700).name()));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return cancel;
}

} // namespace QuoteEditorHelpers

DialogBarrier::DialogBarrier(QDialog *dialog)
    : QObject(dialog)
    , m_dialog(dialog)
{
    // Installed on qApp, the filter sees events for every object of the program. It goes away with
    // the barrier, which is a child of the dialog.
    qApp->installEventFilter(this);
}

bool DialogBarrier::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only mouse presses, releases, double-clicks and wheel turns are examined. Keyboard and all
    // other events pass through untouched.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick
        && type != QEvent::Wheel)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Events for targets that are not widgets pass through, and so does everything while the
    // dialog is hidden.
    if (!widget || !m_dialog->isVisible())
        return false;
    // The dialog and the windows opened from it keep their mouse.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == m_dialog)
            return false;
    }
    // Only the press closes the dialog. The release and wheel events outside are still swallowed,
    // so the rest of that click never reaches the widget underneath.
    if (type == QEvent::MouseButtonPress)
        m_dialog->reject();
    return true;
}

void QuoteEditorHelpers::bindPaymentMethodChoice(
    QObject *owner, QRadioButton *electronic, QRadioButton *cash, QString *method)
{
    auto *group = new QButtonGroup(owner);
    group->addButton(electronic);
    group->addButton(cash);
    // Each handler acts only on the button being switched on. `method` is written through until
    // `owner` is destroyed, so it must stay valid that long. A button that is already checked at
    // binding time writes nothing until it is toggled.
    QObject::connect(electronic, &QRadioButton::toggled, owner, [method](bool on) {
        if (on)
            *method = kElectronicPayment;
    });
    QObject::connect(cash, &QRadioButton::toggled, owner, [method](bool on) {
        if (on)
            *method = kCashPayment;
    });
}
