/*
 * Opens the support mail, the feedback form and outside links through the platform's LinkOpener,
 * and tells the user about a failure only while the page that asked still exists and is shown.
 * openWithLinkOpener sorts outcomes into Opened, Refused when the opener answers false, and Failed
 * when no opener is registered or it throws. supportRequestAddress builds a mailto address with a
 * percent-encoded subject and body; sendSupportRequest falls back to a dialog that offers the
 * address to copy.
 */
#include "support_actions.h"

#include "build_settings.h"
#include "email_not_configured_dialog.h"
#include "link_opener.h"
#include "message_bars.h"
#include "navigator.h"
#include "platform_registry.h"

#include <QPointer>

#include <exception>

LinkOpening openWithLinkOpener(const QUrl &address)
{
    // Looked up on every call; with no opener registered the outcome is Failed.
    auto *opener = PlatformRegistry::instance().lookup<LinkOpener>(QString::fromLatin1(LinkOpener::interfaceName));
    if (!opener)
        return LinkOpening::Failed;
    try {
        return opener->openExternal(address) ? LinkOpening::Opened : LinkOpening::Refused;
    } catch (const std::exception &) {
        return LinkOpening::Failed;
    }
}

QString encodeMailtoQuery(const QList<std::pair<QString, QString>> &entries)
{
    // QByteArray leaves the unreserved characters (letters, digits, - . _ ~) as they are; the rest of what a
    // URI component keeps is named here.
    const auto component = [](const QString &text) {
        // Example: "a b&c" becomes "a%20b%26c"; spaces become %20, never '+', and ! * ' ( ) stay
        // as they are.
        return QString::fromLatin1(text.toUtf8().toPercentEncoding(QByteArrayLiteral("!*'()")));
    };
    QStringList parts;
    for (const auto &[key, value] : entries)
        parts << component(key) + QLatin1Char('=') + component(value);
    return parts.join(QLatin1Char('&'));
}

QString supportEmailAddress()
{
    return QString::fromUtf8(BuildSettings::supportEmailAddress);
}

QUrl feedbackFormAddress()
{
    return QUrl(QString::fromUtf8(BuildSettings::feedbackFormAddress));
}

QUrl supportRequestAddress()
{
    const QString query = encodeMailtoQuery({
        {QStringLiteral("subject"), QStringLiteral("Richiesta Assistenza - Ribolta")},
        {QStringLiteral("body"), QStringLiteral("Ciao, vorrei segnalare il seguente problema:\n\n")},
    });
    // The string is already encoded, so fromEncoded takes it as is, and StrictMode rejects
    // malformed percent escapes.
    return QUrl::fromEncoded(
        (QStringLiteral("mailto:") + supportEmailAddress() + QLatin1Char('?') + query).toUtf8(), QUrl::StrictMode);
}

EmailNotConfiguredDialog *sendSupportRequest(QWidget *context)
{
    // The QPointer notices if the page is destroyed while the opener runs.
    const QPointer<QWidget> page(context);
    // A desktop without a mail program refuses the address rather than failing: both leave the user with no
    // message at all unless the address is offered to copy.
    if (openWithLinkOpener(supportRequestAddress()) == LinkOpening::Opened || !page || !stillShown(page))
        return nullptr;
    auto *dialog = new EmailNotConfiguredDialog(supportEmailAddress(), page);
    // The dialog deletes itself when closed, so the returned pointer is only good while it is
    // open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void openFeedbackForm(QWidget *context)
{
    const QPointer<QWidget> page(context);
    const LinkOpening opening = openWithLinkOpener(feedbackFormAddress());
    if (opening == LinkOpening::Opened || !page || !stillShown(page))
        return;
    // A refusal and a failure get different messages.
    showErrorSnack(page,
        opening == LinkOpening::Refused ? QStringLiteral("Impossibile aprire il browser per inviare il feedback.")
                                        : QStringLiteral("Si è verificato un errore durante l'apertura del modulo."));
}

void openExternalLink(QWidget *context, const QUrl &address)
{
    const QPointer<QWidget> page(context);
    if (openWithLinkOpener(address) == LinkOpening::Opened || !page || !stillShown(page))
        return;
    showErrorSnack(page, QStringLiteral("Impossibile aprire la pagina web."));
}
