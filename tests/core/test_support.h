#pragma once

#include "database_helper.h"

#include <QTemporaryDir>

// A fresh database folder for one test: DatabaseHelper writes under a temporary folder and reads the
// assets of the source tree. The connection is closed when the fixture goes.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();

    QString folder() const { return m_dir.path(); }
    QString filePath() const;
    DatabaseHelper &helper() { return DatabaseHelper::instance(); }
    SqliteConnection &db() { return DatabaseHelper::instance().database(); }
    // Closes the connection so that the next use opens the file again.
    void reopen();

private:
    QTemporaryDir m_dir;
};

// Captures what the program writes to its debug log (standard output) while it lives, and passes it on
// to the real standard output when it goes.
class DebugLogCapture
{
public:
    DebugLogCapture();
    ~DebugLogCapture();
    QString text();

private:
    int m_savedStdout = -1;
    QString m_path;
    QTemporaryDir m_dir;
};

// Points the asset reads at the source tree and keeps password hashing cheap for test runs.
void initTestEnvironment();
