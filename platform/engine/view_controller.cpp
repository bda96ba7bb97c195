#include "view_controller.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QThread>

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

class FontDatabaseFill : public QThread
{
protected:
    void run() override { QFontDatabase::families(); }
};
} // namespace

ViewController::ViewController(int width, int height, const EngineStartupDescription &description)
{
    // The font database is filled when the view first measures a text: the system's font configuration is read
    // then, which takes longer than anything else before the first frame. Filled on a thread of its own while the
    // module loads and builds its first page, it is ready or nearly so when that text comes; a text measured
    // before then waits for it under the font database's own lock.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_fontDatabaseFill = std::make_unique<FontDatabaseFill>();
        m_fontDatabaseFill->start();
    }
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
    if (m_fontDatabaseFill)
        m_fontDatabaseFill->wait();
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
    void *, unsigned message, std::uintptr_t, std::intptr_t)
{
    // A request to close the window (WM_CLOSE) is first offered to the view: a view that refuses it keeps the
    // window open, and closes the window itself once it is ready to. No other message is taken.
    constexpr unsigned kCloseMessage = 0x0010;
    if (message == kCloseMessage && m_view) {
        QCloseEvent close;
        QCoreApplication::sendEvent(m_view, &close);
        if (!close.isAccepted())
            return 0;
    }
    return std::nullopt;
}
