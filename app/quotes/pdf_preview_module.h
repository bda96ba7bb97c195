#pragma once

#include <QString>

class QIODevice;
class QWidget;

// The document preview's page view comes from a module of its own, "pdf_preview.so", loaded the first time a
// preview opens, so that the program starts without the PDF libraries. The module lies in the folder of the
// program's own module (the data folder); setFolder names another one.
namespace PdfPreviewModule {
// The view of the PDF read from `pdf` (a QPdfView owning its QPdfDocument), child of `parent`; nullptr when the
// module cannot be loaded (the reason in `error`) or `pdf` holds no readable document.
QWidget *createView(QIODevice *pdf, QWidget *parent, QString *error = nullptr);
void setFolder(const QString &folder);
} // namespace PdfPreviewModule
