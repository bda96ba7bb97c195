/*
 * Builds the setup the job-history tests share: a test database, the registered state holders, a
 * signed-in user, shop settings with a 22% VAT rate, one client with one vehicle, and a shown
 * window whose navigator already holds a placeholder page. Tests make quotes with quote or
 * invoice, write them with store and storeLine, and read them back with stored. openHistory then
 * pushes the history page above the placeholder and waits for its first frame. The modal helpers
 * poll on a timer, so a test can act on a dialog the page runs with exec() and still get control
 * back.
 */
#pragma once

// What the job-history tests share: a shop database with one customer and one vehicle, the state holders the
// screens look up, and a window whose navigator shows the vehicle's history page.

#include "app_button.h"
#include "app_data_state.h"
#include "database_helper.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "quote_card.h"
#include "session_state.h"
#include "settings_state.h"
#include "test_support.h"
#include "vehicle_history_screen.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// Members are destroyed in reverse order of declaration, so the window and its pages go before the
// holders and the database they read.
struct HistoryFixture
{
    TestDatabase database;
    HolderRegistry holders;
    std::unique_ptr<QWidget> window;
    // Parented to window, so the window owns and deletes it; the pointer is valid only while
    // window lives.
    Navigator *navigator = nullptr;
    Client client;
    Vehicle vehicle;

    // The holders are registered first because the sign-in and settings steps below go through
    // them. "admin" uses the default admin account; any other role inserts a user row with that
    // role and signs in as it.
    explicit HistoryFixture(const QString &role = QStringLiteral("admin"), const QSize &size = QSize(1280, 720))
    {
        holders.registerHolder<SessionState>();
        holders.registerHolder<SettingsState>();
        holders.registerHolder<AppDataState>();
        if (role == QLatin1String("admin")) {
            holder<SessionState>()->signInAsDefaultAdmin();
        } else {
            database.helper().insertUserRow({{"username", "utente"}, {"password", "segreta"}, {"name", "Luca"},
                {"surname", "Neri"}, {"role", role}});
            holder<SessionState>()->signIn(QStringLiteral("utente"), QStringLiteral("segreta"));
        }
        // The VAT rate is written to the stored row before loadShopSettings, so the holder reads
        // 22 rather than whatever the row held before.
        ShopSettings settings = database.helper().querySettings();
        settings.vatRate = 22;
        database.helper().updateSettingsRow(settings);
        holder<SettingsState>()->loadShopSettings();

        client = Client {QStringLiteral("c1"), QStringLiteral("Mario Rossi"), QStringLiteral("333 1234567"), QString(),
            QString(), QString()};
        database.helper().insertClientRow(client.toMap());
        // The vehicle's client id is client.id ("c1"), which ties this row to the client inserted
        // just above.
        vehicle = Vehicle {QStringLiteral("v1"), client.id, QStringLiteral("AB123CD"), QStringLiteral("Fiat"),
            QStringLiteral("Panda"), QStringLiteral("2018"), QString()};
        database.helper().insertVehicleRow(vehicle.toMap());

        window = std::make_unique<QWidget>();
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator(window.get());
        layout->addWidget(navigator);
        // A placeholder first page, so the history page pushed later has a page beneath it rather
        // than being the root.
        navigator->push(new QLabel(QStringLiteral("Parco Auto")));
        window->show();
    }

    // Every quote belongs to vehicle "v1" and has the same fixed date. quote("q1", 100) gives a
    // draft ("Bozza") with total 100, nothing paid and no invoice flag.
    static Quote quote(const QString &id, double total, double paid = 0.0, bool isInvoice = false,
        const QString &status = QStringLiteral("Bozza"))
    {
        Quote q;
        q.id = id;
        q.vehicleId = QStringLiteral("v1");
        q.date = QStringLiteral("2024-03-05T10:00:00.000");
        q.status = status;
        q.total = total;
        q.paidAmount = paid;
        q.isInvoice = isInvoice;
        return q;
    }

    // An invoice is a completed quote delivered the day after the quote date: invoice("q2", 50,
    // 50) has number "INV-q2" and no payment method unless one is given.
    static Quote invoice(const QString &id, double total, double paid, const std::optional<QString> &method = {})
    {
        Quote q = quote(id, total, paid, true, QStringLiteral("Completato"));
        q.invoiceNumber = QStringLiteral("INV-") + id;
        q.paymentMethod = method;
        q.deliveryDate = QStringLiteral("2024-03-06T17:30:00.000");
        return q;
    }

    void store(const Quote &q) { database.helper().insertQuoteRow(q.toMap()); }

    void storeLine(const QString &quoteId, const QString &id, const QString &description, double price)
    {
        database.helper().insertQuoteItemRow({{"id", id}, {"quoteId", quoteId}, {"sparePartId", QVariant()},
            {"description", description}, {"quantity", 1.0}, {"unitPrice", price}});
    }

    // Scans the stored quotes of "v1" for a matching id; a default Quote comes back when none
    // matches.
    Quote stored(const QString &id)
    {
        for (const ColumnMap &row : database.helper().queryQuotesOfVehicle(QStringLiteral("v1"))) {
            if (row.value(QStringLiteral("id")).toString() == id)
                return Quote::fromMap(row);
        }
        return Quote();
    }

    // Pushes the vehicle's history page and waits for its first load.
    VehicleHistoryScreen *openHistory()
    {
        auto *page = new VehicleHistoryScreen(vehicle, client);
        // The spy is made before the push so a first frame drawn during the push is still
        // recorded.
        QSignalSpy firstFrame(page, &Scaffold::firstFrameDrawn);
        navigator->push(page);
        // Warns only when the wait timed out and the spy still holds nothing; processEvents then
        // runs work queued behind the first load.
        if (!firstFrame.wait(5000) && firstFrame.isEmpty())
            qWarning("The history page drew no first frame");
        QCoreApplication::processEvents();
        return page;
    }

    QString currentBar() const
    {
        MessageBarHost *host = MessageBarHost::find(window.get());
        // An empty string when the window has no bar host or no bar is showing.
        return host && host->isShowingBar() ? host->currentText() : QString();
    }
};

// Runs `act` on the modal dialog of type D once it is open (the page waits for it in exec()), then closes it if
// it is still open so that the test never hangs. Tells whether the dialog was found and whether `act` left it open.
template<class D> struct ModalRun
{
    // Set once a modal widget of type D became active and `act` was run on it.
    bool found = false;
    // True when the dialog was still open and visible after `act`, so the poll rejected it.
    bool leftOpen = false;
};

template<class D> void pollForModal(std::shared_ptr<ModalRun<D>> run, std::function<void(D *)> act, int triesLeft)
{
    // Each try waits 10 ms; the timer fires inside the dialog's exec() loop. 300 tries from
    // whenModalOpens give 301 checks, about three seconds. The shared run outlives this call
    // because the lambda holds a copy.
    QTimer::singleShot(10, [run, act, triesLeft] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (triesLeft > 0)
                pollForModal<D>(run, act, triesLeft - 1);
            return;
        }
        run->found = true;
        // `act` may close or delete the dialog, so the guard is checked before touching it again.
        const QPointer<D> guard(dialog);
        act(dialog);
        if (guard && guard->isVisible()) {
            run->leftOpen = true;
            guard->reject();
        }
    });
}

// Call this before the step that opens the dialog, since that step blocks in exec() until the
// dialog closes.
template<class D> std::shared_ptr<ModalRun<D>> whenModalOpens(std::function<void(D *)> act)
{
    auto run = std::make_shared<ModalRun<D>>();
    pollForModal<D>(run, act, 300);
    return run;
}

// Expands the card by a click on its header and presses the button with that label.
inline bool pressCardButton(QuoteCard *card, const QString &label)
{
    // A null card counts as a failed press.
    if (!card)
        return false;
    // The header is clicked only when the card is collapsed, so an expanded card is left as it is.
    if (!card->isExpanded())
        QTest::mouseClick(card->header(), Qt::LeftButton);
    AppButton *button = card->actionButton(label);
    // A missing or hidden button returns false without any click.
    if (!button || !button->isVisible())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}
