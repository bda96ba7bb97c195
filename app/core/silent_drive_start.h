#pragma once

#include <QString>

#include <functional>

// The silent start of the cloud-drive backup that the dashboard runs after its first frame: it restores a stored
// sign-in and, when that works, starts the automatic backup cycle. The service lives outside the core, so the
// application module gives the task; it reports a failure of its own through `fail`, at once or later.
namespace SilentDriveStart {
using Task = std::function<void(std::function<void(const QString &error)> fail)>;
void setTask(Task task);
const Task &task();
} // namespace SilentDriveStart
