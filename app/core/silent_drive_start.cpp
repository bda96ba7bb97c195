/*
 * Holds the single registered drive-start task in a function-local static; each setTask call
 * replaces it.
 */
#include "silent_drive_start.h"

namespace {
SilentDriveStart::Task &registered()
{
    static SilentDriveStart::Task task;
    return task;
}
} // namespace

void SilentDriveStart::setTask(Task task)
{
    registered() = std::move(task);
}

const SilentDriveStart::Task &SilentDriveStart::task()
{
    return registered();
}
