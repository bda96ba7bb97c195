#pragma once

#include "engine_startup_description.h"

#include <QWidget>

#include <memory>

class ViewController;

// The main window: it starts the engine on the application module and makes the engine's view its
// only child. The window shows itself once the view has drawn its first frame.
class EngineWindow : public QWidget
{
    Q_OBJECT
public:
    explicit EngineWindow(const EngineStartupDescription &description);
    ~EngineWindow() override;

    // Creates the engine and its view at the given place and size; false when either cannot be made.
    bool openWindow(const QString &title, const QPoint &origin, const QSize &size);

private:
    EngineStartupDescription m_description;
    std::unique_ptr<ViewController> m_controller;
};
