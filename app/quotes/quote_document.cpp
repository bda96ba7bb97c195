/*
 * Renders a quote or invoice into an A4 PDF held in memory. buildQuoteDocument reads the shop
 * settings, loads a logo and sets up a writer at 72 dpi, so every layout unit is one point.
 * QuoteDocumentLayout works in two passes: layout() measures text through a Typesetter and records
 * painting closures, page by page, in a PageFlow that opens a new page when content does not fit;
 * paint() then replays those closures and adds each page's footer, whose "Pagina N di M" needs the
 * page count only known after layout. If the painter fails to start, to add a page or to finish, a
 * std::runtime_error is thrown.
 */
#include "quote_document.h"

#include "amounts.h"
#include "assets.h"
#include "clock.h"
#include "database_helper.h"
#include "debug_log.h"
#include "logo_image.h"
#include "parse_date.h"
#include "quote_editor_helpers.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// The page, in points (the writer runs at 72 dots per inch, so one unit is one point).
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMarginX = 45.0;
constexpr double kMarginY = 35.0;
// 595.28 - 2 × 45 = 505.28 points of usable width.
constexpr double kContentWidth = kPageWidth - 2 * kMarginX;

constexpr double kLogoWidth = 140.0;
constexpr double kLogoHeight = 60.0;
// The logo is embedded at up to this many pixels per point (about 290 dpi): sharp in print, small in size.
constexpr double kLogoPixelsPerPoint = 4.0;

// Space inside each table cell on every side, and above and below every row slice.
constexpr double kCellPadding = 5.0;
// Table columns: quantity, unit price and line total have fixed widths, the description takes the rest.
constexpr double kQuantityWidth = 55.0;
// Used for both the unit price and the line total, so the description gets 505.28 - 55 - 2 × 95 =
// 260.28 points.
constexpr double kPriceWidth = 95.0;

// Also the gap between the customer and vehicle columns.
constexpr double kTotalsGap = 20.0;
// Space kept between the flowing content and the footer of each page.
constexpr double kFooterGap = 10.0;

const QString kIconAsset = QStringLiteral("assets/icon/app_icon.png");

const QColor kInk(0x22, 0x22, 0x22);
const QColor kShopDetails(0x61, 0x61, 0x61);
const QColor kMuted(0x75, 0x75, 0x75);
const QColor kTitle(0x37, 0x47, 0x4F);
const QColor kTableHeaderBackground(0xF5, 0xF5, 0xF5);
const QColor kFooterRule(0xE0, 0xE0, 0xE0);

// ---- texts and figures

QString money(double amount)
{
    // Prefixes the amount formatted by amountText with "EUR ".
    return QStringLiteral("EUR ") + amountText(amount);
}

QString dateText(const Quote &quote)
{
    // A date that does not parse falls back to today's date from the clock, so the header always
    // shows a day.
    const std::optional<QDateTime> date = parseDateOrNull(quote.date);
    const QDate day = date ? date->date() : Clock::now().date();
    // Day and month with two digits, year with four.
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

// The last part of a stored path, whether it was written with "/" or "\" separators.
QString lastPathPart(const QString &path)
{
    // lastIndexOf gives -1 when a separator is absent; if neither is present cut is -1 and the
    // whole path is kept. Example: "C:\logos\shop.png" gives "shop.png".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// ---- logo

// The shop's logo, or the application icon in its place; no logo at all when the picture cannot be read. It is
// read at the size the header draws it at: fitted into its box at the pixels per point it is embedded at.
std::optional<QImage> loadLogo(const ShopSettings &settings)
{
    // 140 × 4 by 60 × 4, so 560 by 240 pixels.
    const QSize pixels = (QSizeF(kLogoWidth, kLogoHeight) * kLogoPixelsPerPoint).toSize();
    try {
        if (!settings.logoPath.isEmpty()) {
            // Only the file name is kept and looked up in the data folder, so a path stored with
            // another folder still finds a copy placed there.
            const QString path = QDir(DatabaseHelper::dataFolder()).filePath(lastPathPart(settings.logoPath));
            if (QFileInfo::exists(path))
                return LogoImage::read(path, pixels);
            // A named logo that is missing falls through to the application icon.
            debugLog(QStringLiteral("Logo non trovato nel percorso: ") + path + QStringLiteral(". Caricato default."));
        }
        QBuffer icon;
        icon.setData(Assets::read(kIconAsset));
        icon.open(QIODevice::ReadOnly);
        return LogoImage::read(&icon, pixels);
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("Errore nel caricamento del logo per il PDF: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// ---- type setting

struct TextStyle
{
    // Defaults are 10 pt, regular, black; the styles below fill these fields in order: size, bold,
    // italic, colour, letter spacing.
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    double letterSpacing = 0.0;
};

// Fonts, measures and line breaking, all in the units of the device the document is painted on.
class Typesetter
{
public:
    explicit Typesetter(QPaintDevice *device)
        : m_device(device)
    {
    }

    QFont font(const TextStyle &style) const
    {
        // Helvetica when present, otherwise any sans-serif through the style hint.
        QFont font(QStringLiteral("Helvetica"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(style.size);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        // No hinting, so measured widths match the drawn text in the PDF at any zoom.
        font.setHintingPreference(QFont::PreferNoHinting);
        // No ligatures: an e-mail address or a name copied out of the document must read as typed ("ffi").
        font.setStyleStrategy(QFont::PreferNoShaping);
        if (style.letterSpacing != 0.0)
            font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
        return font;
    }

    // On the 72 dpi writer this is already in points.
    double lineHeight(const TextStyle &style) const { return QFontMetricsF(font(style), m_device).lineSpacing(); }

    // The lines of a text broken to a width: at word boundaries, or anywhere in a word longer than the
    // width. Every line break of the text starts a new line; an empty text gives no line.
    QStringList wrap(const QString &text, const TextStyle &style, double width) const
    {
        // Empty text gives no lines at all, so callers can test isEmpty to skip a section.
        QStringList lines;
        if (text.isEmpty())
            return lines;
        const QFont f = font(style);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QString clean = text;
        // Removing CR makes CRLF and LF notes split the same way on LF alone.
        clean.remove(QLatin1Char('\r'));
        for (const QString &paragraph : clean.split(QLatin1Char('\n'))) {
            // A blank line inside the text stays an empty line, so it keeps its vertical space.
            if (paragraph.isEmpty()) {
                lines << QString();
                continue;
            }
            QTextLayout layout(paragraph, f, m_device);
            layout.setTextOption(option);
            layout.beginLayout();
            // Each QTextLine takes the full width; the wrap mode breaks at spaces, or inside a
            // word wider than the width.
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                QString part = paragraph.mid(line.textStart(), line.textLength());
                // QTextLayout leaves the breaking space at the end of a line; removing it keeps
                // right-aligned and centred lines flush.
                while (part.endsWith(QLatin1Char(' ')))
                    part.chop(1);
                lines << part;
            }
            layout.endLayout();
        }
        return lines;
    }

private:
    QPaintDevice *m_device;
};

using PaintStep = std::function<void(QPainter &)>;

// Lines of one style laid out in a column: wrapped to its width, aligned in it.
struct TextBlock
{
    TextStyle style;
    QStringList lines;
    double lineHeight = 0.0;
    Qt::Alignment alignment = Qt::AlignLeft;
    double spaceAfter = 0.0;

    // Example: 2 lines at 12 pt with 2 pt after gives 26 pt.
    double height() const { return lines.size() * lineHeight + spaceAfter; }
};

// The content of all pages as paint steps, laid out top to bottom and carried onto a new page when
// it does not fit; painted only once the number of pages is known.
class PageFlow
{
public:
    // top and bottom are the limits of the flowing content on every page; the flow starts on one
    // empty page.
    PageFlow(double top, double bottom)
        : m_top(top)
        , m_bottom(bottom)
        , m_y(top)
    {
        m_pages.append(QList<PaintStep>());
    }

    double y() const { return m_y; }
    // Never breaks a page: callers compare remaining() before placing and call newPage themselves.
    void advance(double height) { m_y += height; }
    double remaining() const { return m_bottom - m_y; }
    double pageHeight() const { return m_bottom - m_top; }
    void newPage()
    {
        m_pages.append(QList<PaintStep>());
        m_y = m_top;
    }
    // Steps always go to the page currently being filled.
    void add(PaintStep step) { m_pages.last().append(std::move(step)); }
    const QList<QList<PaintStep>> &pages() const { return m_pages; }

private:
    double m_top;
    double m_bottom;
    double m_y;
    QList<QList<PaintStep>> m_pages;
};

void drawLine(QPainter &painter, const QFont &font, const QColor &color, const QRectF &box, Qt::Alignment alignment,
    const QString &text)
{
    painter.setFont(font);
    painter.setPen(color);
    // Lines arrive already wrapped, so each is drawn on one line at the top of its box and is
    // never cut off.
    painter.drawText(box, int(alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), text);
}

// Paints a whole block with its top left corner at (x, y) in a column of the given width.
PaintStep paintBlock(const Typesetter &type, const TextBlock &block, double x, double y, double width)
{
    // The font is built once, and the block is copied into the closure so it outlives the layout's
    // local lists.
    const QFont font = type.font(block.style);
    return [font, block, x, y, width](QPainter &painter) {
        double lineTop = y;
        for (const QString &line : block.lines) {
            drawLine(
                painter, font, block.style.color, QRectF(x, lineTop, width, block.lineHeight), block.alignment, line);
            lineTop += block.lineHeight;
        }
    };
}

PaintStep paintRule(double x, double y, double width, double thickness, const QColor &color)
{
    return [=](QPainter &painter) { painter.fillRect(QRectF(x, y, width, thickness), color); };
}

// ---- the document

class QuoteDocumentLayout
{
public:
    // m_flow's bottom comes from footerTop(), which measures with m_type; this works because
    // m_type is declared, and so constructed, before m_flow.
    QuoteDocumentLayout(QPaintDevice *device, const ShopSettings &settings, std::optional<QImage> logo)
        : m_type(device)
        , m_settings(settings)
        , m_logo(std::move(logo))
        , m_flow(kMarginY, footerTop() - kFooterGap)
    {
    }

    // Each section starts at the flow's current y, so this order is the order on the page, with 15
    // pt between the parties, the table and the totals.
    void layout(const Client &client, const QList<QuoteItem> &items, const Quote &quote, const Vehicle &vehicle)
    {
        layoutHeader(quote);
        layoutParties(client, vehicle);
        m_flow.advance(15.0);
        layoutTable(items);
        m_flow.advance(15.0);
        layoutNotesAndTotals(items, quote);
    }

    void paint(QPdfWriter &writer)
    {
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("Impossibile scrivere il documento PDF");
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QList<QList<PaintStep>> &pages = m_flow.pages();
        for (qsizetype index = 0; index < pages.size(); ++index) {
            // Every page after the first needs a new page from the writer before its steps are
            // replayed.
            if (index > 0 && !writer.newPage())
                throw std::runtime_error("Impossibile aggiungere una pagina al documento PDF");
            for (const PaintStep &step : pages[index])
                step(painter);
            // The footer goes last on each page, numbered from 1 against the total page count.
            paintFooter(painter, int(index) + 1, int(pages.size()));
        }
        if (!painter.end())
            throw std::runtime_error("Impossibile completare il documento PDF");
    }

private:
    TextBlock block(const QString &text, const TextStyle &style, double width, Qt::Alignment alignment = Qt::AlignLeft,
        double spaceAfter = 0.0) const
    {
        // The text is wrapped to the column and its line height is fixed here, at layout time.
        return TextBlock {style, m_type.wrap(text, style, width), m_type.lineHeight(style), alignment, spaceAfter};
    }

    // Blocks one under another in a column; returns the height they take.
    double placeColumn(const QList<TextBlock> &blocks, double x, double y, double width)
    {
        // Records paint steps only; the caller decides how far the flow advances.
        double top = y;
        for (const TextBlock &b : blocks) {
            m_flow.add(paintBlock(m_type, b, x, top, width));
            top += b.height();
        }
        return top - y;
    }

    static double columnHeight(const QList<TextBlock> &blocks)
    {
        double height = 0.0;
        for (const TextBlock &b : blocks)
            height += b.height();
        return height;
    }

    // Shop data at the left, the logo in the centre, title and date at the right; then the black rule.
    void layoutHeader(const Quote &quote)
    {
        // Three equal columns of about 168.4 points each.
        const double columnWidth = kContentWidth / 3.0;
        const TextStyle detail {10.0, false, false, kShopDetails};

        QList<TextBlock> shop;
        shop << block(
            m_settings.shopName.toUpper(), TextStyle {14.0, true, false, kInk}, columnWidth, Qt::AlignLeft, 2.0);
        if (!m_settings.address.isEmpty())
            shop << block(m_settings.address, detail, columnWidth);
        if (!m_settings.phone.isEmpty())
            shop << block(QStringLiteral("Tel: ") + m_settings.phone, detail, columnWidth);
        if (!m_settings.email.isEmpty())
            shop << block(QStringLiteral("Email: ") + m_settings.email, detail, columnWidth);
        if (!m_settings.taxCode.isEmpty())
            shop << block(QStringLiteral("P.IVA/C.F: ") + m_settings.taxCode, detail, columnWidth);

        QList<TextBlock> title;
        title << block(quote.isInvoice ? QStringLiteral("FATTURA") : QStringLiteral("PREVENTIVO"),
            TextStyle {11.0, true, false, kTitle, 1.2}, columnWidth, Qt::AlignRight, 4.0);
        title << block(QStringLiteral("Data: ") + dateText(quote), TextStyle {}, columnWidth, Qt::AlignRight);

        QSizeF logoSize;
        if (m_logo)
            logoSize = QSizeF(m_logo->size()).scaled(kLogoWidth, kLogoHeight, Qt::KeepAspectRatio);

        const double top = m_flow.y();
        // The row is as tall as its tallest column or the logo.
        const double rowHeight = std::max({columnHeight(shop), columnHeight(title), logoSize.height()});
        placeColumn(shop, kMarginX, top, columnWidth);
        placeColumn(title, kMarginX + 2 * columnWidth, top, columnWidth);
        // The logo is centred horizontally in the middle column and vertically in the row.
        if (m_logo && !logoSize.isEmpty()) {
            const QRectF target(kMarginX + columnWidth + (columnWidth - logoSize.width()) / 2.0,
                top + (rowHeight - logoSize.height()) / 2.0, logoSize.width(), logoSize.height());
            QImage image = *m_logo;
            const QSize pixels = (logoSize * kLogoPixelsPerPoint).toSize();
            // Only images larger than 4 pixels per drawn point are reduced, which keeps the
            // embedded image small; smaller ones are kept as they are.
            if (image.width() > pixels.width() || image.height() > pixels.height())
                image = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            m_flow.add([target, image](QPainter &painter) { painter.drawImage(target, image); });
        }
        // Not checked against the space left: the header is the first thing on page one.
        m_flow.advance(rowHeight + 5.0);
        m_flow.add(paintRule(kMarginX, m_flow.y(), kContentWidth, 1.5, Qt::black));
        m_flow.advance(1.5 + 10.0);
    }

    // The customer at the left, the vehicle aligned right.
    void layoutParties(const Client &client, const Vehicle &vehicle)
    {
        // Two columns of (505.28 - 20) / 2 = 242.64 points.
        const double columnWidth = (kContentWidth - kTotalsGap) / 2.0;
        const TextStyle caption {8.0, false, false, kMuted};
        const TextStyle name {11.0, true};
        const TextStyle plain;

        QList<TextBlock> customer;
        customer << block(QStringLiteral("SPETT.LE CLIENTE:"), caption, columnWidth, Qt::AlignLeft, 2.0);
        customer << block(client.name.toUpper(), name, columnWidth);
        if (!client.address.isEmpty())
            customer << block(client.address, plain, columnWidth);
        if (!client.phone.isEmpty())
            customer << block(QStringLiteral("Tel: ") + client.phone, plain, columnWidth);
        if (!client.taxCode.isEmpty())
            customer << block(QStringLiteral("C.F./P.IVA: ") + client.taxCode, plain, columnWidth);

        QString carName = vehicle.brand;
        if (!vehicle.model.isEmpty())
            carName += QLatin1Char(' ') + vehicle.model;
        QList<TextBlock> car;
        car << block(QStringLiteral("VEICOLO:"), caption, columnWidth, Qt::AlignRight, 2.0);
        car << block(carName.toUpper(), name, columnWidth, Qt::AlignRight);
        car << block(QStringLiteral("Targa: ") + vehicle.plate, plain, columnWidth, Qt::AlignRight);
        if (!vehicle.vin.isEmpty())
            car << block(QStringLiteral("Telaio: ") + vehicle.vin, plain, columnWidth, Qt::AlignRight);

        const double height = std::max(columnHeight(customer), columnHeight(car));
        // The customer and vehicle block moves to a new page whole rather than splitting.
        if (height > m_flow.remaining())
            m_flow.newPage();
        const double top = m_flow.y();
        placeColumn(customer, kMarginX, top, columnWidth);
        placeColumn(car, kMarginX + kContentWidth - columnWidth, top, columnWidth);
        m_flow.advance(height);
    }

    struct Column
    {
        double x;
        double width;
        Qt::Alignment alignment;
    };

    static QList<Column> tableColumns()
    {
        // The description takes what is left; the columns start at x = 45, 305.28, 360.28 and
        // 455.28.
        const double descriptionWidth = kContentWidth - kQuantityWidth - 2 * kPriceWidth;
        double x = kMarginX;
        QList<Column> columns;
        for (const auto &[width, alignment] :
            {std::pair {descriptionWidth, Qt::AlignLeft}, std::pair {kQuantityWidth, Qt::AlignHCenter},
                std::pair {kPriceWidth, Qt::AlignRight}, std::pair {kPriceWidth, Qt::AlignRight}}) {
            columns.append(Column {x, width, alignment});
            x += width;
        }
        return columns;
    }

    // The cells of one table row, each broken into lines of its column.
    struct TableRow
    {
        QList<QStringList> cells;
        int lineCount = 1;
    };

    TableRow tableRow(const QStringList &texts, const TextStyle &style, const QList<Column> &columns) const
    {
        TableRow row;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Each cell is wrapped to its column minus the padding on both sides.
            row.cells.append(m_type.wrap(texts[i], style, columns[i].width - 2 * kCellPadding));
            // The row is as tall as its tallest cell, and at least one line even when every cell
            // is empty.
            row.lineCount = std::max(row.lineCount, int(row.cells.last().size()));
        }
        return row;
    }

    // Lines [first, first + count) of a row at the flow's position.
    void placeRowLines(const TableRow &row, int first, int count, const TextStyle &style, const QList<Column> &columns)
    {
        const double lineHeight = m_type.lineHeight(style);
        const QFont font = m_type.font(style);
        const double top = m_flow.y() + kCellPadding;
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            // Cells with fewer lines than the row give fewer lines here, or none, and are skipped.
            const QStringList lines = row.cells[c].mid(first, count);
            if (lines.isEmpty())
                continue;
            const Column column = columns[c];
            m_flow.add([=](QPainter &painter) {
                double lineTop = top;
                for (const QString &line : lines) {
                    drawLine(painter, font, style.color,
                        QRectF(column.x + kCellPadding, lineTop, column.width - 2 * kCellPadding, lineHeight),
                        column.alignment, line);
                    lineTop += lineHeight;
                }
            });
        }
        // Each slice of a row is padded above and below, so a row split across pages is padded on
        // both pages.
        m_flow.advance(count * lineHeight + 2 * kCellPadding);
    }

    void layoutTable(const QList<QuoteItem> &items)
    {
        const QList<Column> columns = tableColumns();
        const TextStyle headerStyle {10.0, true};
        const TextStyle rowStyle {9.0, false, false, kInk};
        const double headerRule = 1.2;
        const double rowLineHeight = m_type.lineHeight(rowStyle);

        const TableRow header = tableRow({QStringLiteral("DESCRIZIONE LAVORO / RICAMBIO"), QStringLiteral("Q.TÀ"),
                                             QStringLiteral("PREZZO UNIT."), QStringLiteral("TOTALE")},
            headerStyle, columns);
        // Includes the rule under the header; the grey background below leaves the rule out.
        const double headerHeight = header.lineCount * m_type.lineHeight(headerStyle) + 2 * kCellPadding + headerRule;

        const auto placeHeader = [&] {
            const double top = m_flow.y();
            m_flow.add([top, height = headerHeight - headerRule](QPainter &painter) {
                painter.fillRect(QRectF(kMarginX, top, kContentWidth, height), kTableHeaderBackground);
            });
            placeRowLines(header, 0, header.lineCount, headerStyle, columns);
            m_flow.add(paintRule(kMarginX, m_flow.y(), kContentWidth, headerRule, Qt::black));
            m_flow.advance(headerRule);
        };

        // The header never stays alone at the bottom of a page: it goes with the first line of a row.
        const double oneLineRow = rowLineHeight + 2 * kCellPadding;
        // With no items, only the header itself has to fit.
        if (m_flow.remaining() < headerHeight + (items.isEmpty() ? 0.0 : oneLineRow))
            m_flow.newPage();
        placeHeader();

        for (const QuoteItem &item : items) {
            // The line total is computed here as quantity × unit price.
            const TableRow row = tableRow({item.description, decimalWithPoint(item.quantity), money(item.unitPrice),
                                              money(item.quantity * item.unitPrice)},
                rowStyle, columns);
            // The room under a repeated header on a fresh page, used to tell whether a row could
            // ever fit on one page.
            const double fullPage = m_flow.pageHeight() - headerHeight;
            int first = 0;
            while (first < row.lineCount) {
                const int left = row.lineCount - first;
                // Lines that fit in the space left after padding; the small epsilon keeps a value
                // like 3.9999999 from flooring to 3. Example: 60 pt left with 11 pt lines gives
                // floor(50 / 11) = 4.
                const int fitting = int(std::floor((m_flow.remaining() - 2 * kCellPadding) / rowLineHeight + 1e-9));
                // Only the first slice of a row can move whole; once split, the rest simply
                // continues.
                const bool fitsOnFreshPage = first == 0 && left * rowLineHeight + 2 * kCellPadding <= fullPage;
                if (fitting >= left) {
                    placeRowLines(row, first, left, rowStyle, columns);
                    break;
                }
                // A row moves to the next page whole; only a row taller than a page is split.
                if (fitting > 0 && !fitsOnFreshPage) {
                    placeRowLines(row, first, fitting, rowStyle, columns);
                    first += fitting;
                }
                // After a partial slice, or when the row is moved whole, the next page repeats the
                // table header and the loop places the lines still left.
                m_flow.newPage();
                placeHeader();
            }
        }
    }

    // The notes at the left and the totals at the right, sharing the width 5 to 4.
    void layoutNotesAndTotals(const QList<QuoteItem> &items, const Quote &quote)
    {
        // Of the 485.28 points beside the gap, notes get about 269.6 and totals about 215.7.
        const double notesWidth = (kContentWidth - kTotalsGap) * 5.0 / 9.0;
        const double totalsWidth = (kContentWidth - kTotalsGap) * 4.0 / 9.0;
        const double totalsX = kMarginX + notesWidth + kTotalsGap;

        double subtotal = 0.0;
        for (const QuoteItem &item : items)
            subtotal += item.quantity * item.unitPrice;
        // Totals are computed from the items and the settings' VAT rate, not read from the quote.
        const VatTotals totals = VatTotals::of(subtotal, m_settings.vatRate);

        // Totals: rows of a label at the left and an amount at the right, and the rule before the total.
        struct TotalsRow
        {
            QString label;
            QString amount;
            TextStyle style;
            double spaceBefore = 2.0;
        };
        const TextStyle plain;
        const TextStyle bold {10.0, true};
        const TextStyle muted {10.0, false, false, kMuted};
        QList<TotalsRow> rows {
            {QStringLiteral("Imponibile"), money(totals.subtotal), plain},
            {QStringLiteral("IVA (") + vatRateText(m_settings.vatRate) + QStringLiteral("%)"), money(totals.vat),
                plain},
            {QStringLiteral("TOTALE:"), money(totals.total), bold, 5.0},
        };
        // The paid line appears only on invoices with a positive paid amount, and the method only
        // with it and when not empty.
        const bool showPaid = quote.isInvoice && quote.paidAmount > 0.0;
        if (showPaid)
            rows.append({QStringLiteral("Già pagato"), QLatin1Char(' ') + money(quote.paidAmount), muted, 8.0});
        const QString method = showPaid && quote.paymentMethod && !quote.paymentMethod->isEmpty()
            ? QStringLiteral("(") + *quote.paymentMethod + QStringLiteral(")")
            : QString();
        const TextStyle methodStyle {8.0, false, false, kMuted};

        // Must match the placing loop below: each row's space before plus its line, 1 pt for the
        // rule and the method line when shown.
        double totalsHeight = 0.0;
        for (const TotalsRow &row : rows)
            totalsHeight += row.spaceBefore + m_type.lineHeight(row.style);
        totalsHeight += 1.0; // the rule
        if (!method.isEmpty())
            totalsHeight += m_type.lineHeight(methodStyle);

        // Notes, line by line, so that long notes can continue on the next page.
        const TextStyle caption {10.0, false, true, kMuted};
        const TextStyle notesStyle;
        const QStringList noteLines = m_type.wrap(quote.notes, notesStyle, notesWidth);
        const double captionHeight = m_type.lineHeight(caption) + 2.0;
        const double noteLineHeight = m_type.lineHeight(notesStyle);
        // The least the notes need beside the totals: their caption and first line.
        const double notesStart = noteLines.isEmpty() ? 0.0 : captionHeight + noteLineHeight;
        const double wholeHeight
            = std::max(totalsHeight, noteLines.isEmpty() ? 0.0 : captionHeight + noteLines.size() * noteLineHeight);

        // The block moves to the next page whole when it does not fit here; only notes longer than a page
        // are carried on, line by line, once the totals and the first line of the notes are placed.
        if (m_flow.remaining() < wholeHeight
            && (wholeHeight <= m_flow.pageHeight() || m_flow.remaining() < std::max(totalsHeight, notesStart)))
            m_flow.newPage();

        const double top = m_flow.y();
        double y = top;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const TotalsRow &row = rows[i];
            // Row 2 is TOTALE: of its 5 pt space before, 3 go above the rule, and after the 1 pt
            // rule 2 remain below.
            if (i == 2) {
                y += row.spaceBefore - 2.0;
                m_flow.add(paintRule(totalsX, y, totalsWidth, 1.0, Qt::black));
                y += 3.0;
            } else {
                y += row.spaceBefore;
            }
            const double height = m_type.lineHeight(row.style);
            const QFont font = m_type.font(row.style);
            const QRectF box(totalsX, y, totalsWidth, height);
            const QColor color = row.style.color;
            // Label and amount share one box, aligned to its two sides.
            m_flow.add([font, color, box, label = row.label, amount = row.amount](QPainter &painter) {
                drawLine(painter, font, color, box, Qt::AlignLeft, label);
                drawLine(painter, font, color, box, Qt::AlignRight, amount);
            });
            y += height;
        }
        // Right-aligned under the last totals row.
        if (!method.isEmpty())
            m_flow.add(
                paintBlock(m_type, TextBlock {methodStyle, {method}, m_type.lineHeight(methodStyle), Qt::AlignRight},
                    totalsX, y, totalsWidth));

        if (noteLines.isEmpty()) {
            // Without notes the flow moves past the totals only.
            m_flow.advance(totalsHeight);
            return;
        }
        // The caption is painted at the block's top; the totals were placed at absolute positions,
        // so the flow advances for the notes alone from here.
        m_flow.add(
            paintBlock(m_type, block(QStringLiteral("Note aggiuntive:"), caption, notesWidth, Qt::AlignLeft, 2.0),
                kMarginX, top, notesWidth));
        m_flow.advance(captionHeight);
        const QFont notesFont = m_type.font(notesStyle);
        for (const QString &line : noteLines) {
            // Long notes break page by page, one line at a time.
            if (m_flow.remaining() < noteLineHeight)
                m_flow.newPage();
            const QRectF box(kMarginX, m_flow.y(), notesWidth, noteLineHeight);
            m_flow.add([notesFont, box, line](
                           QPainter &painter) { drawLine(painter, notesFont, Qt::black, box, Qt::AlignLeft, line); });
            m_flow.advance(noteLineHeight);
        }
    }

    double footerTextHeight() const { return m_type.lineHeight(footerStyle()); }
    static TextStyle footerStyle() { return TextStyle {9.0, false, false, kMuted}; }
    // Page height less the bottom margin, the footer text, a 5 pt gap and the 1 pt rule.
    double footerTop() const { return kPageHeight - kMarginY - footerTextHeight() - 5.0 - 1.0; }

    // The grey rule, then "Note:" at the left and the page number at the right.
    void paintFooter(QPainter &painter, int page, int pageCount) const
    {
        const double top = footerTop();
        painter.fillRect(QRectF(kMarginX, top, kContentWidth, 1.0), kFooterRule);
        // The text sits 6 pt below the rule's top: 1 pt of rule plus the 5 pt gap.
        const QRectF box(kMarginX, top + 6.0, kContentWidth, footerTextHeight());
        const QFont font = m_type.font(footerStyle());
        drawLine(painter, font, kMuted, box, Qt::AlignLeft, QStringLiteral("Note:"));
        drawLine(
            painter, font, kMuted, box, Qt::AlignRight, QStringLiteral("Pagina %1 di %2").arg(page).arg(pageCount));
    }

    Typesetter m_type;
    ShopSettings m_settings;
    std::optional<QImage> m_logo;
    // Must stay declared after m_type, since its initialiser calls footerTop(), which measures
    // with m_type.
    PageFlow m_flow;
};

} // namespace

QByteArray buildQuoteDocument(
    const Client &client, const QList<QuoteItem> &items, const Quote &quote, const Vehicle &vehicle)
{
    // Settings are read on every build, so changes to the shop data show in the next document.
    const ShopSettings settings = DatabaseHelper::instance().querySettings();
    std::optional<QImage> logo = loadLogo(settings);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and layout live in this block, so both are gone before the buffer's bytes are
        // returned.
        QPdfWriter writer(&buffer);
        // 72 dpi makes one device unit one point, the unit of every constant above.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        // Zero margins put the origin at the paper's corner; the layout's own constants provide
        // the margins.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setCreator(QStringLiteral("Ribolta"));
        writer.setTitle(quote.isInvoice ? QStringLiteral("Fattura") : QStringLiteral("Preventivo"));

        QuoteDocumentLayout document(&writer, settings, std::move(logo));
        document.layout(client, items, quote, vehicle);
        document.paint(writer);
    }
    return buffer.data();
}
