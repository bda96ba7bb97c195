#pragma once

#include <QByteArray>
#include <QString>

class PlatformRegistry;
class QPrinter;

// Registers the document printer that prints through the system's print dialog.
void registerPrintingPlugin(PlatformRegistry &registry);

// Draws the pages of a PDF document onto a printer that is set up already, one document page on each sheet,
// within the page range chosen on the printer (all pages when none). False, with the reason in error, when
// the document cannot be read or the printer refuses it.
bool printPdfPages(const QByteArray &pdf, QPrinter &printer, QString *error = nullptr);
