/*
 * Registers a link opener that passes valid URLs to the desktop's default handler; an invalid URL
 * gives false without asking the desktop.
 */
#include "url_launcher_plugin.h"

#include "link_opener.h"
#include "platform_registry.h"

#include <QDesktopServices>

namespace {

class DesktopLinkOpener : public LinkOpener
{
public:
    bool openExternal(const QUrl &url) override { return url.isValid() && QDesktopServices::openUrl(url); }
};

} // namespace

void registerUrlLauncherPlugin(PlatformRegistry &registry)
{
    registry.registerInterface(QString::fromLatin1(LinkOpener::interfaceName), new DesktopLinkOpener);
}
