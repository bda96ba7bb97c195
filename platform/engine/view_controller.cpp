#include "view_controller.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// A path of the start-up description: relative ones are taken from the executable's folder.
QString resolvedPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString native = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(native))
        return native;
    return QDir(QCoreApplication::applicationDirPath()).filePath(native);
}
} // namespace

ViewController::ViewController(int width, int height, const EngineStartupDescription &description)
{
    EngineStartupDescription resolved = description;
    resolved.assetsPath = resolvedPath(description.assetsPath);
    resolved.applicationModule = resolvedPath(description.applicationModule);

    m_module.setFileName(resolved.applicationModule);
    if (!m_module.load()) {
        m_error = m_module.errorString();
        return;
    }
    auto entry = reinterpret_cast<AppEntryFunction>(m_module.resolve(RIBOLTA_APP_ENTRY));
    if (!entry) {
        m_error = m_module.errorString();
        return;
    }
    m_engine = std::make_unique<Engine>();
    m_view = entry(&resolved);
    if (!m_view) {
        m_error = QStringLiteral("the application module gave no view");
        return;
    }
    m_engine->setView(m_view);
    m_view->resize(width, height);
}

ViewController::~ViewController()
{
    // The view belongs to the window it was put in; the module stays loaded until the process ends,
    // since objects of its classes may still be deleted later by Qt.
    delete m_view.data();
    m_engine.reset();
}

void ViewController::setNextFrameCallback(std::function<void()> callback)
{
    if (m_engine)
        m_engine->setNextFrameCallback(std::move(callback));
}

void ViewController::forceRedraw()
{
    if (m_view)
        m_view->update();
}

std::optional<std::intptr_t> ViewController::handleTopLevelWindowMessage(
    void *, unsigned, std::uintptr_t, std::intptr_t)
{
    // Neither the engine nor the plugins of this desktop take messages of the top-level window.
    return std::nullopt;
}
