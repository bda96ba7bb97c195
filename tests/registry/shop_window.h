#pragma once

#include "app_data_state.h"
#include "database_helper.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "navigator.h"
#include "session_state.h"
#include "settings_state.h"
#include "test_support.h"
#include "uuid.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// A fresh database, the program's holders with a signed-in user of the given role, and a window of the
// program's size holding a navigator, as the running program has them.
struct ShopWindow
{
    TestDatabase database;
    HolderRegistry holders;
    QWidget window;
    Navigator *navigator = nullptr;

    explicit ShopWindow(const QString &role = QStringLiteral("admin"), QSize size = QSize(1280, 720))
    {
        holders.registerHolder<SessionState>();
        holders.registerHolder<SettingsState>();
        holders.registerHolder<AppDataState>();
        SessionState *session = holder<SessionState>();
        if (role == QLatin1String("admin")) {
            session->signInAsDefaultAdmin();
        } else {
            database.helper().insertUserRow(
                {{"username", "utente"}, {"password", "segreta"}, {"name", "Luca"}, {"surname", ""}, {"role", role}});
            session->signIn(QStringLiteral("utente"), QStringLiteral("segreta"));
        }
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator(&window);
        layout->addWidget(navigator);
        window.resize(size);
        window.show();
    }
    ~ShopWindow()
    {
        // Dialogs still open belong to pages; the pages go with the window.
        window.hide();
    }

    AppDataState *data() { return holder<AppDataState>(); }
    DatabaseHelper &db() { return database.helper(); }

    // The bar shown now followed by the ones waiting.
    QStringList bars()
    {
        QStringList texts;
        if (MessageBarHost *host = MessageBarHost::find(&window)) {
            if (host->isShowingBar())
                texts << host->currentText();
            texts << host->queuedTexts();
        }
        return texts;
    }

    Client addClient(const QString &name, const QString &phone = QStringLiteral("333 0000000"))
    {
        Client c {newUuid(), name, phone, QString(), QString(), QString()};
        db().insertClientRow(c.toMap());
        return c;
    }
    Vehicle addVehicle(const Client &client, const QString &plate, const QString &brand = QStringLiteral("Fiat"),
        const QString &model = QStringLiteral("Panda"), const QString &year = QStringLiteral("2018"))
    {
        Vehicle v {newUuid(), client.id, plate, brand, model, year, QString()};
        db().insertVehicleRow(v.toMap());
        return v;
    }
    Quote addQuote(const Vehicle &vehicle)
    {
        Quote q;
        q.id = newUuid();
        q.vehicleId = vehicle.id;
        q.date = QStringLiteral("2026-03-02T10:00:00.000");
        q.status = QStringLiteral("Bozza");
        q.total = 100;
        db().insertQuoteRow(q.toMap());
        return q;
    }

    // The visible dialog of the given type opened over the window, or null.
    template<class Dialog> Dialog *openDialog(const QString &objectName = QString())
    {
        for (Dialog *d : window.findChildren<Dialog *>()) {
            if (d->isVisible() && (objectName.isEmpty() || d->objectName() == objectName))
                return d;
        }
        return nullptr;
    }
};

// The visible button with the given text inside `parent`, or null.
inline QPushButton *buttonNamed(QWidget *parent, const QString &text)
{
    if (!parent)
        return nullptr;
    for (QPushButton *b : parent->findChildren<QPushButton *>()) {
        if (b->text() == text && b->isVisible())
            return b;
    }
    return nullptr;
}
