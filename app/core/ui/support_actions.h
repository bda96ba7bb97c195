#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

class EmailNotConfiguredDialog;
class QWidget;

// What the platform's link opener made of an address: handed to an external application, refused (no
// application took it), or failed (no opener at all, or the opener ran into an error).
enum class LinkOpening { Opened, Refused, Failed };
LinkOpening openWithLinkOpener(const QUrl &address);

// The query of a mail address: the entries in the given order as key=value joined by "&", key and value each
// percent-encoded as a URI component (letters, digits and - _ . ! ~ * ' ( ) stay as they are; a space gives %20,
// a line break %0A, any other character the percent-encoded bytes of its UTF-8 form).
QString encodeMailtoQuery(const QList<std::pair<QString, QString>> &entries);

// The support addresses fixed when the program is built.
QString supportEmailAddress();
QUrl feedbackFormAddress();
// The mail message to technical support: subject "Richiesta Assistenza - Ribolta" and the opening of the body.
QUrl supportRequestAddress();

// Opens the support mail message in the user's mail program. When no mail program takes it (refused or failed),
// EmailNotConfiguredDialog opens over `context`, which must still be shown; the dialog is returned (it deletes
// itself once closed), nullptr when none was opened.
EmailNotConfiguredDialog *sendSupportRequest(QWidget *context);
// Opens the feedback form in the browser; a failure shows an error bar while `context` is still shown.
void openFeedbackForm(QWidget *context);
// Opens a web page in the browser; a page that cannot be opened shows an error bar while `context` is still shown.
void openExternalLink(QWidget *context, const QUrl &address);
