/*
 * Builds the message and the two action buttons of the dialog shown when no mail program took the
 * support request. The copy button goes through copyAddress, which writes the address to the
 * application clipboard and reads it back, and only a confirmed copy, on a dialog still alive and
 * visible, closes it with accept().
 */
#include "email_not_configured_dialog.h"

#include "app_button.h"
#include "app_colors.h"
#include "app_text.h"
#include "dialog_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>

EmailNotConfiguredDialog::EmailNotConfiguredDialog(const QString &address, QWidget *parent)
    : AppDialog(QStringLiteral("Email non configurata"), static_cast<QWidget *>(nullptr), parent)
    , m_address(address)
{
    AppText::Style style;
    style.fontSize = 18;
    style.color = QColor(AppColors::blueGrey);
    m_message = new AppText(QStringLiteral("Impossibile aprire automaticamente il tuo programma di posta.\n\n"
                                           "Per ricevere assistenza, scrivici direttamente a:\n")
            + address,
        style);
    m_message->setWordWrap(true);
    setContent(m_message);

    m_close = makeTextButton(QStringLiteral("CHIUDI"), QColor(AppColors::grey));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    m_copy = new AppButton(QStringLiteral("COPIA EMAIL"), QStringLiteral("content_copy"));
    m_copy->setBackgroundColor(QColor(AppColors::blueGrey));
    m_copy->setAccessibleName(QStringLiteral("COPIA EMAIL"));
    connect(m_copy, &QPushButton::clicked, this, [this] {
        // The guard is taken before the copy, so a dialog destroyed meanwhile is noticed and
        // accept() is not called on it; a dialog already hidden is not accepted either.
        const QPointer<EmailNotConfiguredDialog> self(this);
        if (copyAddress() && self && isVisible())
            accept();
    });
    setActions({m_close, m_copy});
}

QString EmailNotConfiguredDialog::message() const
{
    return m_message->text();
}

bool EmailNotConfiguredDialog::copyAddress()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(m_address);
    // Reading back confirms the clipboard took the text; one that refuses or alters it yields
    // false and the dialog stays open.
    return clipboard->text() == m_address;
}
