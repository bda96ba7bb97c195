#pragma once

#include <QByteArray>
#include <QString>

class PlatformRegistry;
class QPrinter;

// Registers the document printer that prints through the system's print dialog. The printing itself (with the
// PDF and print libraries) lies in the module "pdf_printing.so", loaded the first time something is printed from
// the program's data folder, or from the folder set with setPrintingModuleFolder.
void registerPrintingPlugin(PlatformRegistry &registry);
void setPrintingModuleFolder(const QString &folder);

// Draws the pages of a PDF document onto a printer that is set up already, one document page on each sheet,
// within the page range chosen on the printer (all pages when none). False, with the reason in error, when
// the document cannot be read, the printer refuses it or the printing module cannot be loaded.
bool printPdfPages(const QByteArray &pdf, QPrinter &printer, QString *error = nullptr);
