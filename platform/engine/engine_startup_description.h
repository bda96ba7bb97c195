#pragma once

#include <QString>
#include <QStringList>

// What the host tells the engine at start-up: where the application's data lies and its arguments.
struct EngineStartupDescription
{
    QString assetsPath; // the data folder next to the executable ("data"), holding "assets/"
    QString applicationModule; // the application module to load ("data/app.so")
    QStringList arguments; // the host's command line, passed on to the application module
};
