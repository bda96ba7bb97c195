#pragma once

#include "records.h"

#include <QString>
#include <QWidget>

#include <functional>

// The screens that the dashboard and the drawer open, each known by a key. The core cannot know the
// screens of the other parts of the program; the module registers their builders when it starts, so a
// screen that is not registered is simply not available yet.
namespace ScreenRegistry {
using Builder = std::function<QWidget *()>;

inline constexpr const char newQuote[] = "newQuote";
inline constexpr const char jobsInProgress[] = "jobsInProgress";
inline constexpr const char completedJobs[] = "completedJobs";
inline constexpr const char clients[] = "clients";
inline constexpr const char spareParts[] = "spareParts";
inline constexpr const char standardJobs[] = "standardJobs";
inline constexpr const char suppliers[] = "suppliers";
inline constexpr const char purchaseInvoices[] = "purchaseInvoices";
inline constexpr const char balance[] = "balance";
inline constexpr const char settings[] = "settings";
inline constexpr const char employees[] = "employees";
inline constexpr const char salaries[] = "salaries";
inline constexpr const char users[] = "users";
// The dashboard's app-bar bell and the panel of its end drawer (the agenda).
inline constexpr const char notificationsBell[] = "notificationsBell";
inline constexpr const char agendaPanel[] = "agendaPanel";

void registerScreen(const QString &key, Builder builder);

// The page of one customer's vehicles, which the new-quote search opens after a quick add.
using ClientBuilder = std::function<QWidget *(const Client &)>;
void registerClientVehiclesScreen(ClientBuilder builder);
QWidget *buildClientVehiclesScreen(const Client &client);
bool isAvailable(const QString &key);
// A new page of the screen, or nullptr when it is not available.
QWidget *build(const QString &key);
void clear();
} // namespace ScreenRegistry
