#pragma once

#include "app_data_state.h"
#include "appointments_state.h"
#include "clock.h"
#include "desktop_notifier.h"
#include "holder_registry.h"
#include "message_bars.h"
#include "notifications_state.h"
#include "platform_registry.h"
#include "session_state.h"
#include "settings_state.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// The desktop notification service of the tests: it records what it is asked to show and to withdraw.
class RecordingNotifier : public DesktopNotifier
{
public:
    struct Scheduled
    {
        QString key;
        QDateTime at;
        QString title;
        QString body;
    };
    QList<Scheduled> scheduled;
    QStringList cancelled;
    bool available = true;
    int initializations = 0;

    bool initialize(QString *error) override
    {
        ++initializations;
        if (!available && error)
            *error = QStringLiteral("nessun servizio");
        return available;
    }
    void schedule(const QString &key, const QDateTime &at, const QString &title, const QString &body) override
    {
        scheduled.append({key, at, title, body});
    }
    void cancel(const QString &key) override { cancelled.append(key); }
};

// A fresh database, a fixed clock, the program's holders in their order, the recording desktop service and
// a window of the program's size.
struct AgendaWindow
{
    TestDatabase database;
    QDateTime now;
    std::unique_ptr<HolderRegistry> holders;
    RecordingNotifier *notifier = nullptr;
    QWidget window;

    explicit AgendaWindow(
        const QDateTime &start = QDateTime(QDate(2026, 3, 10), QTime(9, 0)), QSize size = QSize(1280, 720))
        : now(start)
    {
        Clock::setSource([this] { return now; });
        notifier = new RecordingNotifier;
        PlatformRegistry::instance().registerInterface(QString::fromLatin1(DesktopNotifier::interfaceName), notifier);
        holders = std::make_unique<HolderRegistry>();
        holders->registerHolder<SessionState>();
        holders->registerHolder<SettingsState>();
        holders->registerHolder<AppDataState>();
        holders->registerHolder<NotificationsState>();
        holders->registerHolder<AppointmentsState>();
        window.resize(size);
        window.show();
    }
    ~AgendaWindow()
    {
        window.hide();
        holders.reset();
        PlatformRegistry::instance().clear();
        Clock::setSource({});
    }

    NotificationsState *notifications() { return holder<NotificationsState>(); }
    AppointmentsState *appointments() { return holder<AppointmentsState>(); }
    DatabaseHelper &db() { return database.helper(); }
    int rowCount(const QString &where = QStringLiteral("1"))
    {
        return database.db().scalar(QStringLiteral("SELECT COUNT(*) FROM notifications WHERE ") + where).toInt();
    }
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
    QString currentBar()
    {
        MessageBarHost *host = MessageBarHost::find(&window);
        return host && host->isShowingBar() ? host->currentText() : QString();
    }
};

// Fires a timer's period at once, as if it had run out.
inline void fireTimer(QTimer *timer)
{
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// Runs `act` on the next modal dialog of type D once it is open (the caller waits for it in exec()); a dialog
// that `act` leaves open is rejected so that a test never hangs. The result tells whether it was found.
template<class D> std::shared_ptr<bool> whenModalOpens(std::function<void(D *)> act, int triesLeft = 300)
{
    auto found = std::make_shared<bool>(false);
    auto step = std::make_shared<std::function<void(int)>>();
    *step = [found, act, step](int left) {
        QTimer::singleShot(10, [found, act, step, left] {
            auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
            if (!dialog) {
                if (left > 0)
                    (*step)(left - 1);
                return;
            }
            *found = true;
            const QPointer<D> guard(dialog);
            act(dialog);
            if (guard && guard->isVisible())
                guard->reject();
        });
    };
    (*step)(triesLeft);
    return found;
}
