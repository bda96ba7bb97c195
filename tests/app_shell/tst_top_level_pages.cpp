/*
 * Checks which leading button each page's app bar shows. Each data row builds one of 17 pages and
 * pushes it over a blank page in a Navigator, so a back arrow would be possible. The test then
 * reads the accessible name of the first tool button in the bar. The first twelve pages must show
 * the drawer's menu button and the last five the back arrow. The holders are registered and the
 * default administrator is signed in before any page is built.
 */
#include "app_data_state.h"
#include "balance_report_screen.h"
#include "client_vehicles_screen.h"
#include "clients_screen.h"
#include "completed_jobs_screen.h"
#include "employee_salary_screen.h"
#include "employees_screen.h"
#include "holder_registry.h"
#include "jobs_in_progress_screen.h"
#include "kit_items_screen.h"
#include "navigator.h"
#include "purchase_invoices_screen.h"
#include "salaries_screen.h"
#include "session_state.h"
#include "settings_screen.h"
#include "settings_state.h"
#include "spare_parts_screen.h"
#include "standard_jobs_screen.h"
#include "supplier_invoices_screen.h"
#include "suppliers_screen.h"
#include "test_support.h"
#include "users_screen.h"
#include "vehicle_history_screen.h"

#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// The leading button of a page's app bar as a user finds it: its name, or nothing when it is hidden.
QString leading(Scaffold *page)
{
    // Finds the widget named "appBar" and takes its first QToolButton. value(0) gives null when
    // the bar has none.
    QToolButton *button = page->findChild<QWidget *>(QStringLiteral("appBar"))->findChildren<QToolButton *>().value(0);
    // A hidden button counts as none, giving an empty string.
    return button && button->isVisible() ? button->accessibleName() : QString();
}

} // namespace

// The pages that the dashboard and the drawer open carry the navigation drawer; the pages pushed from one of
// their rows keep the back arrow.
class TestTopLevelPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initTestEnvironment(); }

    void drawerOnTopLevelPagesBackArrowOnPushedOnes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("leading");
        const QString menu = QStringLiteral("Apri menu di navigazione");
        const QString back = QStringLiteral("Indietro");
        const char *names[] = {"jobs in progress", "completed jobs", "clients", "spare parts", "standard jobs",
            "suppliers", "purchase invoices", "employees", "salaries", "settings", "balance", "accounts",
            "a customer's vehicles", "a kit's items", "one supplier's invoices", "one employee's salary sheet",
            "a vehicle's job history"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i << (i < 12 ? menu : back);
    }

    void drawerOnTopLevelPagesBackArrowOnPushedOnes()
    {
        QFETCH(int, page);
        TestDatabase database;
        HolderRegistry holders;
        holders.registerHolder<SessionState>();
        holders.registerHolder<SettingsState>();
        holders.registerHolder<AppDataState>();
        holders.get<SessionState>()->signInAsDefaultAdmin();

        // Shared by the two builders that capture them by reference. Both live until the test
        // ends, after the page is built.
        const Client client {.id = "c1", .name = "Mario Rossi"};
        const Vehicle vehicle {.id = "v1", .clientId = "c1", .plate = "AB123CD"};
        const std::function<Scaffold *()> builders[] = {
            [] { return new JobsInProgressScreen; },
            [] { return new CompletedJobsScreen; },
            [] { return new ClientsScreen; },
            [] { return new SparePartsScreen; },
            [] { return new StandardJobsScreen; },
            [] { return new SuppliersScreen; },
            [] { return new PurchaseInvoicesScreen; },
            [] { return new EmployeesScreen; },
            [] { return new SalariesScreen; },
            [] { return new SettingsScreen; },
            [] { return new BalanceReportScreen; },
            [] { return new UsersScreen; },
            [&] { return new ClientVehiclesScreen(client); },
            [] { return new KitItemsScreen(StandardJob {.id = "k1", .name = "Tagliando"}); },
            [] { return new SupplierInvoicesScreen(Supplier {.id = "s1", .name = "Ricambi Srl"}); },
            [] { return new EmployeeSalaryScreen(Employee {.id = "e1", .name = "Luca"}); },
            [&] { return new VehicleHistoryScreen(vehicle, client); },
        };

        QWidget window;
        auto *navigator = new Navigator(&window);
        window.resize(1280, 720);
        navigator->resize(1280, 720);
        navigator->push(new QWidget); // something below, so that a back arrow would show
        // Only the selected builder runs, so each row builds exactly one page.
        Scaffold *screen = builders[page]();
        navigator->push(screen);
        window.show();
        // The settings page shows its app bar once it has loaded.
        QTRY_VERIFY(!leading(screen).isEmpty());
        // QTEST compares against the row's "leading" column, either the menu name or "Indietro".
        QTEST(leading(screen), "leading");
    }
};

QTEST_MAIN(TestTopLevelPages)
#include "tst_top_level_pages.moc"
