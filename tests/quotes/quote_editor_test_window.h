/*
 * Sets up a quote editor in the layout the program gives it: a test database, the settings and
 * app-data holders, and a shown window whose navigator holds a placeholder history label. A fixed
 * customer and vehicle are inserted when the window is built. storeQuote writes a quote with its
 * lines first, and open pushes a QuoteEditorScreen above the label for a new or a stored quote.
 * quoteRows, lineRows and barTexts let a test read back what the editor wrote and which messages
 * it asked for.
 */
#pragma once

// A quote editor shown in a window as the program shows it: a navigator whose first page stands for the
// vehicle's job history, the holders of the program and a real database in a temporary folder.

#include "app_data_state.h"
#include "clock.h"
#include "database_helper.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_editor_screen.h"
#include "settings_state.h"
#include "test_support.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

namespace QuoteEditorTest {

inline Client customer()
{
    return Client {QStringLiteral("c1"), QStringLiteral("Mario Rossi"), QStringLiteral("333 1234567"), QString(),
        QStringLiteral("Via Roma 1"), QString()};
}

// The vehicle's client id "c1" matches customer(), so the two records belong together.
inline Vehicle car()
{
    return Vehicle {QStringLiteral("v1"), QStringLiteral("c1"), QStringLiteral("AB123CD"), QStringLiteral("Fiat"),
        QStringLiteral("Panda"), QStringLiteral("2018"), QString()};
}

// With the default empty quoteId the line is not yet tied to a quote; storeQuote callers pass the
// quote's id to link it.
inline QuoteItem line(const QString &id, const QString &description, double quantity, double unitPrice,
    const std::optional<QString> &sparePartId = std::nullopt, const QString &quoteId = QString())
{
    QuoteItem item;
    item.id = id;
    item.quoteId = quoteId;
    item.sparePartId = sparePartId;
    item.description = description;
    item.quantity = quantity;
    item.unitPrice = unitPrice;
    return item;
}

inline ColumnMap lineRow(const QuoteItem &item)
{
    // An absent spare part becomes a null QVariant, so the column is stored as NULL rather than an
    // empty string.
    return ColumnMap {{"id", item.id}, {"quoteId", item.quoteId},
        {"sparePartId", item.sparePartId ? QVariant(*item.sparePartId) : QVariant()}, {"description", item.description},
        {"quantity", item.quantity}, {"unitPrice", item.unitPrice}};
}

// Every bar asked for in the window: the one shown, then those waiting.
inline QStringList barTexts(QWidget *context)
{
    MessageBarHost *host = MessageBarHost::find(context);
    if (!host)
        return {};
    QStringList texts;
    if (host->isShowingBar())
        texts << host->currentText();
    return texts + host->queuedTexts();
}

inline Rows quoteRows()
{
    // Ordered by id, so comparisons do not depend on insertion order.
    return DatabaseHelper::instance().database().rawQuery(QStringLiteral("SELECT * FROM quotes ORDER BY id"));
}

inline Rows lineRows()
{
    // Ordered by SQLite's rowid, so lines are compared in the order they were written rather than
    // by their ids.
    return DatabaseHelper::instance().database().rawQuery(QStringLiteral("SELECT * FROM quote_items ORDER BY rowid"));
}

struct EditorWindow
{
    TestDatabase database;
    HolderRegistry holders;
    QWidget window;
    Navigator *navigator = nullptr;
    // A QPointer, so a test can see whether the placeholder page still exists after the editor
    // navigates away.
    QPointer<QWidget> history;

    explicit EditorWindow(const QSize &size = QSize(1000, 800))
    {
        holders.registerHolder<SettingsState>();
        holders.registerHolder<AppDataState>();
        // Customer and vehicle rows are written before the window is built, so the editor finds
        // them in the database.
        DatabaseHelper &db = DatabaseHelper::instance();
        db.insertClientRow(customer().toMap());
        db.insertVehicleRow(car().toMap());

        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator(&window);
        layout->addWidget(navigator);
        // The placeholder first page puts the editor above another page instead of making it the
        // navigator's root.
        history = new QLabel(QStringLiteral("Storico"));
        navigator->push(history);
        window.show();
    }

    QuoteEditorScreen *open(const std::optional<Quote> &quote = std::nullopt)
    {
        auto *editor = new QuoteEditorScreen(customer(), car(), quote);
        navigator->push(editor);
        // Lets the editor run work it queued on being shown before the test looks at it.
        QCoreApplication::processEvents();
        return editor;
    }

    // A quote stored with its lines, as the vehicle history would hand it to the editor.
    static Quote storeQuote(const Quote &quote, const QList<QuoteItem> &items)
    {
        DatabaseHelper &db = DatabaseHelper::instance();
        db.insertQuoteRow(quote.toMap());
        for (const QuoteItem &item : items)
            db.insertQuoteItemRow(lineRow(item));
        return quote;
    }
};

} // namespace QuoteEditorTest
