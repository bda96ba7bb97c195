#include "agenda_panel.h"
#include "app_main.h"
#include "appointments_state.h"
#include "balance_report_screen.h"
#include "client_vehicles_screen.h"
#include "clients_screen.h"
#include "completed_jobs_screen.h"
#include "drive_backup_service.h"
#include "employees_screen.h"
#include "engine_startup_description.h"
#include "holder_registry.h"
#include "jobs_in_progress_screen.h"
#include "new_quote_search_screen.h"
#include "notifications_bell.h"
#include "notifications_state.h"
#include "purchase_invoices_screen.h"
#include "salaries_screen.h"
#include "screen_registry.h"
#include "settings_screen.h"
#include "silent_drive_start.h"
#include "spare_parts_screen.h"
#include "standard_jobs_screen.h"
#include "suppliers_screen.h"
#include "users_screen.h"
#include "view_controller.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// The screens of the other parts of the program that the core's pages open by key.
void registerScreens()
{
    ScreenRegistry::registerScreen(ScreenRegistry::clients, [] { return new ClientsScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::jobsInProgress, [] { return new JobsInProgressScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::completedJobs, [] { return new CompletedJobsScreen; });
    // A layer over the page it is opened from: the dashboard puts it over its window.
    ScreenRegistry::registerScreen(ScreenRegistry::newQuote, [] { return new NewQuoteSearchScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::suppliers, [] { return new SuppliersScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::purchaseInvoices, [] { return new PurchaseInvoicesScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::spareParts, [] { return new SparePartsScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::standardJobs, [] { return new StandardJobsScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::settings, [] { return new SettingsScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::employees, [] { return new EmployeesScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::salaries, [] { return new SalariesScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::balance, [] { return new BalanceReportScreen; });
    ScreenRegistry::registerScreen(ScreenRegistry::users, [] { return new UsersScreen; });
    ScreenRegistry::registerClientVehiclesScreen([](const Client &c) { return new ClientVehiclesScreen(c); });
    ScreenRegistry::registerScreen(ScreenRegistry::notificationsBell, [] { return new NotificationsBell; });
    ScreenRegistry::registerScreen(ScreenRegistry::agendaPanel, [] { return new AgendaPanel; });
}

// Runs `task` once, in the turn of the event loop after the first paint of `widget` or of a widget inside it
// (the widget itself is not painted where its children cover it).
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *widget, void (*task)())
        : QObject(widget)
        , m_widget(widget)
        , m_task(task)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *painted = static_cast<QWidget *>(watched);
        if (painted != m_widget && !m_widget->isAncestorOf(painted))
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_task();
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *m_widget;
    void (*m_task)();
};

void runAfterFirstPaint(QWidget *widget, void (*task)())
{
    new AfterFirstPaint(widget, task);
}

// After the core's session, settings and data holders: the notifications, the agenda, then the cloud-drive
// backup.
void registerHolders(HolderRegistry &registry)
{
    registry.registerHolder<NotificationsState>();
    registry.registerHolder<AppointmentsState>();
    registry.registerHolder<DriveBackupService>();
}
} // namespace

extern "C" Q_DECL_EXPORT QWidget *ribolta_app_main(const EngineStartupDescription *description)
{
    if (!description)
        return nullptr;
    registerScreens();
    SilentDriveStart::setTask(&DriveBackupService::startSilently);
    QWidget *root = appMain(*description, registerHolders);
    // What an earlier run left in the temporary folder goes once the first frame is drawn, which does not need
    // it: listing that folder can take long. Nothing before that frame makes such a file, and the dashboard's
    // start tasks come after it.
    if (root)
        runAfterFirstPaint(root, &DriveBackupService::removeLeftoverTemporaryFiles);
    else
        DriveBackupService::removeLeftoverTemporaryFiles();
    return root;
}
