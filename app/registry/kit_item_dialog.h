#pragma once

#include "form_dialog.h"
#include "records.h"

#include <QPointer>

#include <functional>
#include <optional>

class AppButton;
class AppText;
class AppTextField;
class KitItemsScreen;
class QPushButton;

// What the add and the edit dialogs of a kit's items share: an optional grey note, then the description (sentences
// capitalised), the price and the quantity (amount fields). On a window wider than tall the dialog asks for 700,
// description and price stand side by side and the quantity below the price; otherwise it asks for 500, the
// description stands alone and price and quantity side by side below it.
class KitItemDialog : public FormDialog
{
    Q_OBJECT
public:
    AppText *noteView() const { return m_note; }
    AppTextField *descriptionField() const { return m_description; }
    AppTextField *priceField() const { return m_price; }
    AppTextField *quantityField() const { return m_quantity; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool isTwoColumn() const { return m_twoColumn; }

    static const QString kPriceRefused;
    static const QString kQuantityRefused;

protected:
    struct Texts
    {
        QString title, note, descriptionLabel, priceLabel, quantityLabel;
        QString description, price, quantity;
    };
    KitItemDialog(const Texts &texts, KitItemsScreen *page);

    // The amount typed in `field`: `whenEmpty` for a text that is empty once trimmed (no value when there is
    // none), no value and an error bar with `refusedText` for one that cannot be read or is not above `floor`.
    std::optional<double> readAmount(const AppTextField *field, std::optional<double> whenEmpty,
        const QString &refusedText, std::optional<double> floor = std::nullopt);
    // Runs the write (its failure is logged after `failureText` and leaves the dialog open), reloads the items and,
    // while the page is shown, closes the dialog; the answer tells whether it was closed.
    bool writeAndClose(const QString &failureText, const std::function<void()> &write);

    QPointer<KitItemsScreen> m_page;

private:
    AppText *m_note = nullptr;
    AppTextField *m_description = nullptr;
    AppTextField *m_price = nullptr;
    AppTextField *m_quantity = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_twoColumn = false;
};
