#pragma once

#include "records.h"

#include <QByteArray>
#include <QList>

// The quote or invoice as the bytes of an A4 PDF file: the shop's header with its logo, the title and the
// date, the customer and the vehicle, the table of lines (its header repeated on every page it continues
// onto), the notes and the totals, the amount already paid on an invoice, and a footer with the page number
// on every page.
//
// The shop's settings and logo are read afresh for every document: the VAT rate is the one of the settings
// now, not the one of the day the quote was written, and the stored total of the quote is not used.
// A logo that cannot be read or decoded only leaves the document without one (and a debug-log line);
// a failure to read the settings (DatabaseError) or to write the document (std::runtime_error) is thrown.
QByteArray buildQuoteDocument(
    const Client &client, const QList<QuoteItem> &items, const Quote &quote, const Vehicle &vehicle);
