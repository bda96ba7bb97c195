/*
 * Builds the form shared by the kit item dialogs and gives subclasses two helpers. The constructor
 * places the fields in a grid whose arrangement is chosen once, from the window's shape when the
 * dialog is made. It also makes the cancel button that rejects the dialog. readAmount parses and
 * checks one field. writeAndClose passes the write, together with a reload of the page's items, to
 * writeReloadAndClose.
 */
#include "kit_item_dialog.h"

#include "amounts.h"
#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "dialog_helpers.h"
#include "dialog_parts.h"
#include "kit_items_screen.h"
#include "message_bars.h"

#include <QGridLayout>
#include <QPushButton>

const QString KitItemDialog::kPriceRefused = QStringLiteral("ATTENZIONE: Il Prezzo inserito non è un numero valido!");
const QString KitItemDialog::kQuantityRefused
    = QStringLiteral("ATTENZIONE: La Quantità inserita non è un numero valido!");

namespace {

AppTextField *textField(const QString &label, const QString &text, QWidget *parent)
{
    auto *f = new AppTextField(label, parent);
    f->setText(text);
    return f;
}

} // namespace

KitItemDialog::KitItemDialog(const Texts &texts, KitItemsScreen *page)
    : FormDialog(texts.title, formDialogWidth(page), page)
    , m_page(page)
    , m_twoColumn(isWideWindow(page))
{
    auto *content = new QWidget;
    m_description = textField(texts.descriptionLabel, texts.description, content);
    m_description->setTextCapitalization(AppTextField::Capitalization::Sentences);
    m_description->setTakeFocus(true);
    m_price = textField(texts.priceLabel, texts.price, content);
    m_price->setKeyboardType(AppTextField::KeyboardType::Decimal);
    m_quantity = textField(texts.quantityLabel, texts.quantity, content);
    m_quantity->setKeyboardType(AppTextField::KeyboardType::Decimal);

    QGridLayout *grid = twoColumnFormGrid(content);
    // top counts the grid rows already taken. A note, when present, takes row 0 across both
    // columns and moves the fields down by one row.
    int top = 0;
    if (!texts.note.isEmpty()) {
        AppText::Style noteStyle;
        noteStyle.fontSize = 14;
        noteStyle.color = QColor(AppColors::grey600);
        m_note = new AppText(texts.note, noteStyle, content);
        m_note->setWordWrap(true);
        grid->addWidget(m_note, top++, 0, 1, 2);
    }
    if (m_twoColumn) {
        grid->addWidget(m_description, top, 0);
        grid->addWidget(m_price, top, 1);
        // In this layout column 0 of the second row stays empty, so the quantity sits under the
        // price.
        grid->addWidget(m_quantity, top + 1, 1);
    } else {
        grid->addWidget(m_description, top, 0, 1, 2);
        grid->addWidget(m_price, top + 1, 0);
        grid->addWidget(m_quantity, top + 1, 1);
    }
    setContent(content);
    m_cancel = makeTextButton(QStringLiteral("ANNULLA"), QColor(AppColors::grey700));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<double> KitItemDialog::readAmount(
    const AppTextField *field, std::optional<double> whenEmpty, const QString &refusedText, std::optional<double> floor)
{
    // With whenEmpty set, an empty entry becomes that value through parseAmountOr. Without it, the
    // text goes to parseAmount as it is.
    const std::optional<double> value
        = whenEmpty ? parseAmountOr(field->text(), *whenEmpty) : parseAmount(field->text());
    // The negated comparison refuses a value equal to the floor and also a NaN. With floor 0, an
    // amount of 0 is refused and 0.01 passes.
    if (!value || (floor && !(*value > *floor))) {
        showErrorSnack(this, refusedText);
        return std::nullopt;
    }
    return value;
}

bool KitItemDialog::writeAndClose(const QString &failureText, const std::function<void()> &write)
{
    // The reload calls loadKitItems through m_page, a QPointer that reads null once the page is
    // destroyed.
    return writeReloadAndClose(this, m_page, failureText, write, [this] { m_page->loadKitItems(); });
}
