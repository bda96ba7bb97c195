/*
 * Shows the newer version's number with a close button and a download button. Choosing download
 * accepts the dialog, then asks the platform registry for a link opener to open the product web
 * site.
 */
#include "update_available_dialog.h"

#include "app_colors.h"
#include "app_text.h"
#include "link_opener.h"
#include "platform_registry.h"
#include "update_check.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

UpdateAvailableDialog::UpdateAvailableDialog(const QString &latestVersion, QWidget *parent)
    : AppDialog(QStringLiteral("🎉 Nuovo Aggiornamento!"), static_cast<QWidget *>(nullptr), parent)
{
    m_message = QStringLiteral("È disponibile la versione ") + latestVersion
        + QStringLiteral(" di Ribolta.\n\nScarica subito l'aggiornamento per accedere alle ultime novità e ai "
                         "miglioramenti.");
    AppText::Style style;
    style.fontSize = 16;
    auto *text = new AppText(m_message, style);
    text->setWordWrap(true);
    setContent(text);

    auto *close = new QPushButton(QStringLiteral("Chiudi"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *download = new QPushButton(QStringLiteral("Scarica Ora"));
    download->setCursor(Qt::PointingHandCursor);
    download->setDefault(false);
    download->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 18px; "
                                           "padding: 8px 20px; font-weight: bold; }")
                                .arg(QColor(AppColors::blueGrey).name()));
    connect(download, &QPushButton::clicked, this, &UpdateAvailableDialog::openDownloadPage);
    setActions({close, download});

    // A tap outside the dialog closes it.
    qApp->installEventFilter(this);
}

void UpdateAvailableDialog::openDownloadPage()
{
    // Accepting comes first, so the dialog closes even when no LinkOpener is registered and
    // nothing opens.
    accept();
    if (auto *opener = PlatformRegistry::instance().lookup<LinkOpener>(QString::fromLatin1(LinkOpener::interfaceName)))
        opener->openExternal(productWebSite());
}

bool UpdateAvailableDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the application, this filter sees every mouse press in it. Only while the
    // dialog is visible does a press outside its frame reject it; that press is consumed, so the
    // widget underneath never receives it.
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!frameGeometry().contains(mouse->globalPosition().toPoint())) {
            reject();
            return true;
        }
    }
    // Everything else, including presses inside the dialog, continues through AppDialog's
    // handling.
    return AppDialog::eventFilter(watched, event);
}
