/*
 * Checks the PDF that buildQuoteDocument makes from a client, a vehicle, a quote and its items.
 * The bytes are loaded with QPdfDocument through PdfReader, then read back as page text, text
 * boxes and a rendered image. A fresh TestDatabase with fixed shop settings is emplaced before
 * each test, because the document reads the shop's settings, VAT rate and logo path among them,
 * when it is built. cleanup resets the clock source and the test environment before dropping the
 * database. The tests cover header text, the date falling back to Clock, rounding of amounts and
 * VAT, the paid amount, lines left out, pagination, logo loading and the DatabaseError raised when
 * the settings cannot be read.
 */
#include "assets.h"
#include "clock.h"
#include "database_helper.h"
#include "large_pictures.h"
#include "quote_document.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPolygonF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The four inputs of one document, in the order build passes them on.
struct Sample
{
    Client client;
    Vehicle vehicle;
    Quote quote;
    QList<QuoteItem> items;
};

// The id is derived from the description, so items with different descriptions get different ids,
// all in quote "q1".
QuoteItem item(const QString &description, double quantity, double unitPrice)
{
    QuoteItem line;
    line.id = QStringLiteral("item-") + description;
    line.quoteId = QStringLiteral("q1");
    line.description = description;
    line.quantity = quantity;
    line.unitPrice = unitPrice;
    return line;
}

// Every field is filled so each test clears only what it wants absent. The two items come to 1 ×
// 120 = 120 and 4.5 × 12.5 = 56.25.
Sample sample()
{
    Sample s;
    s.client = Client {QStringLiteral("c1"), QStringLiteral("Mario Rossi"), QStringLiteral("333 1234567"),
        QStringLiteral("mario@example.it"), QStringLiteral("Via Roma 1, Trento"), QStringLiteral("RSSMRA80A01L378X")};
    s.vehicle = Vehicle {QStringLiteral("v1"), QStringLiteral("c1"), QStringLiteral("AB123CD"), QStringLiteral("Fiat"),
        QStringLiteral("Panda"), QStringLiteral("2018"), QStringLiteral("ZFA31200000123456")};
    s.quote.id = QStringLiteral("q1");
    s.quote.vehicleId = QStringLiteral("v1");
    s.quote.date = QStringLiteral("2025-03-14T09:30:00.000");
    s.quote.status = QStringLiteral("pending");
    s.items = {item(QStringLiteral("Tagliando completo"), 1, 120), item(QStringLiteral("Olio motore 5W30"), 4.5, 12.5)};
    return s;
}

QByteArray build(const Sample &s)
{
    // buildQuoteDocument takes the items before the quote and the vehicle last.
    return buildQuoteDocument(s.client, s.items, s.quote, s.vehicle);
}

// Reads a document back: one text per page.
class PdfReader
{
public:
    // The buffer serves the member copy of the bytes, and the document reads through the buffer.
    // The members are declared bytes, buffer, document, so the document is destroyed before the
    // buffer it reads from.
    explicit PdfReader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        m_buffer.setData(m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
    }

    // Ready only when the bytes were parsed as a PDF.
    bool isReady() const { return m_document.status() == QPdfDocument::Status::Ready; }
    int pageCount() const { return m_document.pageCount(); }
    QString text(int page) { return m_document.getAllText(page).text(); }
    QString allText()
    {
        QString all;
        for (int page = 0; page < pageCount(); ++page)
            all += text(page) + QLatin1Char('\n');
        return all;
    }
    // The box of the first occurrence of a text on a page, in points from the top left corner.
    std::optional<QRectF> find(int page, const QString &needle)
    {
        const QString all = text(page);
        // Only the first occurrence is looked up; nullopt when the text is not on the page.
        const qsizetype at = all.indexOf(needle);
        if (at < 0)
            return std::nullopt;
        QRectF box;
        // A selection that crosses lines yields several polygons, and their bounding rectangles
        // are united into one box.
        for (const QPolygonF &polygon : m_document.getSelectionAtIndex(page, int(at), int(needle.size())).bounds())
            box = box.united(polygon.boundingRect());
        return box;
    }
    QSizeF pageSize(int page) const { return m_document.pagePointSize(page); }
    // The page drawn at one pixel per point, on white paper.
    QImage render(int page)
    {
        // Rendering at the page's point size gives one pixel per point, 595 × 842 for an A4 page.
        const QImage drawn = m_document.render(page, m_document.pagePointSize(page).toSize());
        // The render is painted over an opaque white image so that areas left unpainted read as
        // white when pixels are tested.
        QImage paper(drawn.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, drawn);
        return paper;
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
};

// The pixels of a region that match a colour (within a tolerance).
int countPixels(const QImage &image, const QRect &region, const std::function<bool(QColor)> &match)
{
    int count = 0;
    // QRect's right and bottom are inclusive, so kLogoColumn (214, 35, 167, 60) spans x 214 to 380
    // and y 35 to 94.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (match(image.pixelColor(x, y)))
                ++count;
    return count;
}

// What the program writes to its debug log while the work runs (the test's own output is not captured).
QString debugLogOf(const std::function<void()> &work)
{
    // The capture lives only while work runs, so the text holds what that call logged and nothing
    // from before or after.
    DebugLogCapture capture;
    work();
    return capture.text();
}

bool isWhite(QColor c)
{
    // A small margin below 255 accepts the near-white pixels left by antialiasing.
    return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}

bool isPureRed(QColor c)
{
    // Matches the red of the test logos while rejecting the icon's amber, whose green is above
    // 150.
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

// The amber of the icon's badge.
bool isIconAmber(QColor c)
{
    // Green between 150 and 210 with little blue separates this amber from white, black and pure
    // red.
    return c.red() > 230 && c.green() > 150 && c.green() < 210 && c.blue() < 60;
}

// The centre column of the header, where the logo goes, above the rule (page at one pixel per point).
const QRect kLogoColumn(214, 35, 167, 60);

void setSettings(const std::function<void(ShopSettings &)> &change)
{
    ShopSettings settings = DatabaseHelper::instance().querySettings();
    change(settings);
    // Writes the changed settings back so the next build reads them; exactly one settings row must
    // be updated.
    QCOMPARE(DatabaseHelper::instance().updateSettingsRow(settings), 1);
}

QByteArray pngOf(const QSize &size, const QColor &color)
{
    // One opaque colour across the whole picture, saved as PNG into memory.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestQuoteDocument : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a new database, which the settings written just below go into.
        m_db.emplace();
        setSettings([](ShopSettings &s) {
            s.shopName = QStringLiteral("Officina Bianchi");
            s.address = QStringLiteral("Via Brennero 12, Trento");
            s.phone = QStringLiteral("0461 123456");
            s.email = QStringLiteral("info@officinabianchi.it");
            s.taxCode = QStringLiteral("01234567890");
            s.vatRate = 22.0;
        });
    }

    void cleanup()
    {
        // Removes any fixed clock so the next test sees the real time.
        Clock::setSource({});
        initTestEnvironment();
        m_db.reset();
    }

    void isA4WithShopCustomerAndVehicle()
    {
        PdfReader pdf(build(sample()));
        QVERIFY(pdf.isReady());
        QCOMPARE(pdf.pageCount(), 1);
        // 595 × 842 points is A4.
        QCOMPARE(pdf.pageSize(0).toSize(), QSize(595, 842));
        const QString text = pdf.text(0);
        for (const char *expected : {"OFFICINA BIANCHI", "Via Brennero 12, Trento", "Tel: 0461 123456",
                 "Email: info@officinabianchi.it", "P.IVA/C.F: 01234567890", "Data: 14/03/2025", "SPETT.LE CLIENTE:",
                 "MARIO ROSSI", "Via Roma 1, Trento", "Tel: 333 1234567", "C.F./P.IVA: RSSMRA80A01L378X",
                 "VEICOLO:", "FIAT PANDA", "Targa: AB123CD", "Telaio: ZFA31200000123456",
                 "DESCRIZIONE LAVORO / RICAMBIO", "Q.TÀ", "PREZZO UNIT.", "TOTALE", "Note:", "Pagina 1 di 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // Neither the invoice number nor the delivery date is part of the document.
        Sample s = sample();
        // The invoice number and delivery date are filled only to show that neither reaches the
        // text.
        s.quote.isInvoice = true;
        s.quote.invoiceNumber = QStringLiteral("2025/0042");
        s.quote.deliveryDate = QStringLiteral("2025-03-20T10:00:00.000");
        const QString invoice = PdfReader(build(s)).text(0);
        QVERIFY(!invoice.contains(QStringLiteral("2025/0042")));
        QVERIFY(!invoice.contains(QStringLiteral("20/03/2025")));
    }

    void titleFollowsIsInvoice_data()
    {
        QTest::addColumn<bool>("isInvoice");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("other");
        QTest::newRow("quote") << false << "PREVENTIVO"
                               << "FATTURA";
        QTest::newRow("invoice") << true << "FATTURA"
                                 << "PREVENTIVO";
    }

    void titleFollowsIsInvoice()
    {
        QFETCH(bool, isInvoice);
        QFETCH(QString, title);
        QFETCH(QString, other);
        Sample s = sample();
        s.quote.isInvoice = isInvoice;
        const QString text = PdfReader(build(s)).text(0);
        QVERIFY(text.contains(title));
        QVERIFY(!text.contains(other));
    }

    void dateOfTheQuoteOrToday_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date and time") << "2025-03-14T09:30:00.000"
                                       << "Data: 14/03/2025";
        QTest::newRow("date only") << "2024-12-31"
                                   << "Data: 31/12/2024";
        QTest::newRow("not a date") << "ieri"
                                    << "Data: 02/01/2026";
        QTest::newRow("empty") << ""
                               << "Data: 02/01/2026";
        QTest::newRow("day that does not exist") << "2025-02-30"
                                                 << "Data: 02/01/2026";
    }

    void dateOfTheQuoteOrToday()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // With the clock fixed to 2 January 2026, text that is not a date, an empty text and 30
        // February all print that day. A date-only value and one with a time both print their own
        // day.
        Clock::setSource([] { return QDateTime(QDate(2026, 1, 2), QTime(8, 0)); });
        Sample s = sample();
        s.quote.date = stored;
        const QString text = PdfReader(build(s)).text(0);
        QVERIFY2(text.contains(shown), qPrintable(text));
    }

    void amountsAndQuantities()
    {
        Sample s = sample();
        // 1 × 12.5 = 12.50, 2.5 × 40 = 100.00 and 0.3 × 10 = 3.00 sum to 115.50. At 22 % that
        // gives 25.41 VAT and a total of 140.91. A quantity of 1 prints as "1.0".
        s.items = {item(QStringLiteral("Filtro aria"), 1, 12.5), item(QStringLiteral("Manodopera"), 2.5, 40),
            item(QStringLiteral("Liquido"), 0.3, 10)};
        const QString text = PdfReader(build(s)).text(0);
        // Quantities in their shortest form with a decimal point, amounts "EUR " with two.
        for (const char *expected : {"1.0", "2.5", "0.3", "EUR 12.50", "EUR 40.00", "EUR 100.00", "EUR 10.00",
                 "EUR 3.00", "Imponibile", "EUR 115.50", "IVA (22%)", "EUR 25.41", "TOTALE:", "EUR 140.91"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    void figuresAddUpToTheCent_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // 60.75 × 22 % = 13.365: the VAT is rounded half away from zero and the total is the sum of the two
        // figures shown, not 74.115 rounded on its own.
        QTest::newRow("60.75 at 22 %") << 1.0 << 60.75
                                       << QStringList {"Imponibile", "EUR 60.75", "IVA (22%)", "EUR 13.37",
                                              "TOTALE:", "EUR 74.12"}
                                       << QStringList {"EUR 74.11", "EUR 13.36"};
        // An hour and a quarter prints as 1.25, not 1.3.
        QTest::newRow("1.25 hours") << 1.25 << 48.6
                                    << QStringList {"1.25", "EUR 48.60", "EUR 60.75", "EUR 13.37", "EUR 74.12"}
                                    << QStringList {"1.3 ", "EUR 74.11"};
    }

    void figuresAddUpToTheCent()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        Sample s = sample();
        s.items = {item(QStringLiteral("Manodopera"), quantity, price)};
        const QString text = PdfReader(build(s)).text(0);
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" in ") + text));
        for (const QString &a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a));
    }

    void vatLabelShowsTheStoredRate_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("total");
        // The label shows the stored rate with no trailing zeros (10, not 10.0). On a 100 subtotal
        // the VAT equals the rate in euros.
        QTest::newRow("22.5") << 22.5 << "IVA (22.5%)"
                              << "EUR 22.50"
                              << "EUR 122.50";
        QTest::newRow("10") << 10.0 << "IVA (10%)"
                            << "EUR 10.00"
                            << "EUR 110.00";
        QTest::newRow("4.4") << 4.4 << "IVA (4.4%)"
                             << "EUR 4.40"
                             << "EUR 104.40";
        QTest::newRow("0.5") << 0.5 << "IVA (0.5%)"
                             << "EUR 0.50"
                             << "EUR 100.50";
        QTest::newRow("0") << 0.0 << "IVA (0%)"
                           << "EUR 0.00"
                           << "EUR 100.00";
    }

    void vatLabelShowsTheStoredRate()
    {
        QFETCH(double, rate);
        QFETCH(QString, label);
        QFETCH(QString, vat);
        QFETCH(QString, total);
        setSettings([rate](ShopSettings &s) { s.vatRate = rate; });
        Sample s = sample();
        s.items = {item(QStringLiteral("Revisione"), 1, 100)};
        const QString text = PdfReader(build(s)).text(0);
        QVERIFY2(text.contains(label), qPrintable(text));
        QVERIFY(text.contains(vat));
        QVERIFY(text.contains(total));
    }

    void vatIsTheSettingsOfBuildTime()
    {
        // Written at 22 %, with its stored total; printed after the rate changed to 10 %.
        Sample s = sample();
        s.items = {item(QStringLiteral("Frizione"), 1, 200)};
        // 244 is 200 plus 22 %, the same as the document computes at 22 %, so the first build
        // shows it either way.
        s.quote.total = 244.0;
        QVERIFY(PdfReader(build(s)).text(0).contains(QStringLiteral("EUR 244.00")));

        setSettings([](ShopSettings &settings) { settings.vatRate = 10.0; });
        const QString text = PdfReader(build(s)).text(0);
        QVERIFY(text.contains(QStringLiteral("IVA (10%)")));
        QVERIFY(text.contains(QStringLiteral("EUR 20.00")));
        QVERIFY(text.contains(QStringLiteral("EUR 220.00")));
        // After the rate changes, the figures come from the current 10 % and the stored total of
        // 244 appears nowhere.
        QVERIFY(!text.contains(QStringLiteral("244")));
        QVERIFY(!text.contains(QStringLiteral("IVA (22%)")));
    }

    void alreadyPaidOnlyOnInvoicesWithAPaidAmount_data()
    {
        QTest::addColumn<bool>("isInvoice");
        QTest::addColumn<double>("paid");
        // The method is left unset, set but empty, or set with a value, since each of these prints
        // differently.
        QTest::addColumn<std::optional<QString>>("method");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("methodLine");
        QTest::newRow("invoice paid, with method")
            << true << 150.0 << std::optional<QString>(QStringLiteral("Contanti")) << true << "(Contanti)";
        QTest::newRow("invoice paid, no method") << true << 150.0 << std::optional<QString>() << true << "";
        QTest::newRow("invoice paid, empty method") << true << 150.0 << std::optional<QString>(QString()) << true << "";
        QTest::newRow("invoice not paid")
            << true << 0.0 << std::optional<QString>(QStringLiteral("Bonifico")) << false << "";
        QTest::newRow("quote with a paid amount")
            << false << 150.0 << std::optional<QString>(QStringLiteral("Contanti")) << false << "";
    }

    void alreadyPaidOnlyOnInvoicesWithAPaidAmount()
    {
        QFETCH(bool, isInvoice);
        QFETCH(double, paid);
        QFETCH(std::optional<QString>, method);
        QFETCH(bool, shown);
        QFETCH(QString, methodLine);
        Sample s = sample();
        // 4 × 80 = 320, plus 70.40 VAT, gives 390.40, which is printed whether or not the paid
        // line appears.
        s.items = {item(QStringLiteral("Gomme"), 4, 80)};
        s.quote.isInvoice = isInvoice;
        s.quote.paidAmount = paid;
        s.quote.paymentMethod = method;
        const QString text = PdfReader(build(s)).text(0);
        QCOMPARE(text.contains(QStringLiteral("Già pagato")), shown);
        // The paid amount may differ from the total (here it is less).
        QCOMPARE(text.contains(QStringLiteral("EUR 150.00")), shown);
        QVERIFY(text.contains(QStringLiteral("EUR 390.40")));
        if (!methodLine.isEmpty())
            QVERIFY(text.contains(methodLine));
        // An empty or absent method leaves out the parentheses altogether.
        QVERIFY(!text.contains(QStringLiteral("()")));
        if (!shown)
            QVERIFY(!text.contains(QStringLiteral("(Contanti)")) && !text.contains(QStringLiteral("(Bonifico)")));
    }

    void absentFieldsLeaveNoLines()
    {
        setSettings([](ShopSettings &s) {
            s.address.clear();
            s.phone.clear();
            s.email.clear();
            s.taxCode.clear();
        });
        Sample s = sample();
        // A client with only an id and a name.
        s.client = Client {QStringLiteral("c1"), QStringLiteral("Anna Verdi"), {}, {}, {}, {}};
        s.vehicle.model.clear();
        s.vehicle.vin.clear();
        PdfReader pdf(build(s));
        const QString text = pdf.text(0);
        for (const char *absent : {"Tel:", "Email:", "P.IVA/C.F:", "C.F./P.IVA:", "Telaio:", "PANDA"})
            QVERIFY2(!text.contains(QString::fromUtf8(absent)), absent);
        QVERIFY(text.contains(QStringLiteral("ANNA VERDI")));
        QVERIFY(text.contains(QStringLiteral("FIAT")));

        // The plate comes right under the brand, with no room kept for the missing lines.
        const auto brand = pdf.find(0, QStringLiteral("FIAT"));
        const auto plate = pdf.find(0, QStringLiteral("Targa: AB123CD"));
        QVERIFY(brand && plate);
        // Less than 16 points between the tops of the two lines means no line's worth of space is
        // kept for the missing model or VIN.
        QVERIFY2(plate->top() - brand->top() < 16.0, qPrintable(QString::number(plate->top() - brand->top())));

        // A customer with only a tax code: that line comes right under the name.
        s.client.taxCode = QStringLiteral("VRDNNA90B41H501Z");
        PdfReader withTaxCode(build(s));
        const auto name = withTaxCode.find(0, QStringLiteral("ANNA VERDI"));
        const auto taxCode = withTaxCode.find(0, QStringLiteral("C.F./P.IVA: VRDNNA90B41H501Z"));
        QVERIFY(name && taxCode);
        QVERIFY(taxCode->top() > name->top());
        QVERIFY2(taxCode->top() - name->top() < 16.0, qPrintable(QString::number(taxCode->top() - name->top())));
    }

    void notesOnlyWhenPresent()
    {
        Sample s = sample();
        QVERIFY(!PdfReader(build(s)).text(0).contains(QStringLiteral("Note aggiuntive:")));
        s.quote.notes = QStringLiteral("Ricontrollare i freni tra 1000 km");
        const QString text = PdfReader(build(s)).text(0);
        QVERIFY(text.contains(QStringLiteral("Note aggiuntive:")));
        QVERIFY(text.contains(QStringLiteral("Ricontrollare i freni tra 1000 km")));
    }

    void longQuoteRunsOntoSeveralPages()
    {
        Sample s = sample();
        s.items.clear();
        // 80 rows priced 1 to 80 sum to 3240; the long row adds 450, giving 3690. It is inserted
        // at index 40, between row 040 and row 041.
        for (int i = 1; i <= 80; ++i)
            s.items.append(item(QStringLiteral("Lavorazione numero %1").arg(i, 3, 10, QLatin1Char('0')), 1, i));
        // A description long enough to take several lines.
        s.items.insert(40,
            item(QStringLiteral("Sostituzione completa ") + QStringLiteral("della distribuzione ").repeated(12)
                    + QStringLiteral("fine descrizione"),
                1, 450));
        s.quote.notes = QStringLiteral("Garanzia 12 mesi");
        PdfReader pdf(build(s));
        const int pages = pdf.pageCount();
        // This content comes to exactly three pages.
        QCOMPARE(pages, 3);

        QString all;
        for (int page = 0; page < pages; ++page) {
            const QString text = pdf.text(page);
            all += text;
            QVERIFY2(text.contains(QStringLiteral("DESCRIZIONE LAVORO / RICAMBIO")), qPrintable(QString::number(page)));
            QVERIFY(text.contains(QStringLiteral("PREZZO UNIT.")));
            QVERIFY(text.contains(QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(pages)));
            QVERIFY(text.contains(QStringLiteral("Note:")));
            // The table header opens every page's table, above the rows.
            const auto header = pdf.find(page, QStringLiteral("DESCRIZIONE LAVORO"));
            const auto firstRow = pdf.find(page, QStringLiteral("Lavorazione numero"));
            // Only pages that hold ordinary rows are checked for the header being above the first
            // of them.
            if (firstRow)
                QVERIFY(header->top() < firstRow->top());
        }
        // Every row is there once, in order; the totals close the last page.
        qsizetype at = 0;
        for (int i = 1; i <= 80; ++i) {
            const QString row = QStringLiteral("Lavorazione numero %1").arg(i, 3, 10, QLatin1Char('0'));
            // Each search starts where the previous row was found, so rows out of order fail; the
            // count check below rules out repeats.
            const qsizetype found = all.indexOf(row, at);
            QVERIFY2(found >= at, qPrintable(row));
            QCOMPARE(all.count(row), 1);
            at = found;
        }
        QVERIFY(all.contains(QStringLiteral("fine descrizione")));
        QVERIFY(!pdf.text(0).contains(QStringLiteral("Imponibile")));
        QVERIFY(pdf.text(pages - 1).contains(QStringLiteral("Imponibile")));
        QVERIFY(pdf.text(pages - 1).contains(QStringLiteral("EUR 3690.00")));
        QVERIFY(pdf.text(pages - 1).contains(QStringLiteral("Garanzia 12 mesi")));
        // The header of the document is on the first page only.
        QVERIFY(!pdf.text(1).contains(QStringLiteral("SPETT.LE CLIENTE:")));
    }

    void rowTallerThanAPageIsCarriedOn()
    {
        Sample s = sample();
        QString words;
        // 700 words make one description too tall for a single page.
        for (int i = 1; i <= 700; ++i)
            words += QStringLiteral("parola%1 ").arg(i);
        s.items = {item(words.trimmed(), 1, 10)};
        PdfReader pdf(build(s));
        QVERIFY(pdf.pageCount() >= 2);
        const QString all = pdf.allText();
        QVERIFY(all.contains(QStringLiteral("parola1 ")));
        QVERIFY(all.contains(QStringLiteral("parola700")));
        // Every page carrying part of the long description repeats the table header.
        for (int page = 0; page < pdf.pageCount(); ++page)
            if (pdf.text(page).contains(QStringLiteral("parola")))
                QVERIFY(pdf.text(page).contains(QStringLiteral("DESCRIZIONE LAVORO / RICAMBIO")));
    }

    void emptyQuoteHasTheTableHeaderAndZeroTotals()
    {
        Sample s = sample();
        s.items.clear();
        PdfReader pdf(build(s));
        QCOMPARE(pdf.pageCount(), 1);
        const QString text = pdf.text(0);
        QVERIFY(text.contains(QStringLiteral("DESCRIZIONE LAVORO / RICAMBIO")));
        QVERIFY(text.contains(QStringLiteral("EUR 0.00")));
        // With no items the amounts print as 0.00, never as negative zero.
        QVERIFY(!text.contains(QStringLiteral("-0.00")));
    }

    void noLogoSetShowsTheIcon()
    {
        QByteArray bytes;
        const QString log = debugLogOf([&] { bytes = build(sample()); });
        const QImage page = PdfReader(bytes).render(0);
        // With no logo path set, the application icon is drawn in the logo column and nothing
        // about a logo is logged.
        QVERIFY(countPixels(page, kLogoColumn, isIconAmber) > 50);
        QVERIFY2(!log.contains(QStringLiteral("logo"), Qt::CaseInsensitive), qPrintable(log));
    }

    void logoSetAndPresentIsScaledIntoItsBox_data()
    {
        QTest::addColumn<QString>("storedPath");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QSize>("drawn");
        // 400 × 100 fits 140 × 60 at 140 × 35; a camera's 8000 × 6000 at 80 × 60.
        const QByteArray wide = pngOf(QSize(400, 100), Qt::red);
        QTest::newRow("path of this machine")
            << "/home/officina/programma/data/shop_logo_1700000000000.png" << wide << QSize(140, 35);
        QTest::newRow("Windows path") << "C:\\Ribolta\\data\\shop_logo_1700000000000.png" << wide << QSize(140, 35);
        QTest::newRow("file name only") << "shop_logo_1700000000000.png" << wide << QSize(140, 35);
        QTest::newRow("photo of a camera")
            << "shop_logo_1700000000000.jpg" << LargePictures::uniformJpeg(QSize(8000, 6000), Qt::red) << QSize(80, 60);
    }

    void logoSetAndPresentIsScaledIntoItsBox()
    {
        QFETCH(QString, storedPath);
        QFETCH(QByteArray, picture);
        QFETCH(QSize, drawn);
        // Only the last part of the stored path is kept, split on "/" or "\". The picture is
        // written under that name in the data folder, where the document finds it whatever folder
        // the stored path names.
        const QString name = storedPath.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
        QFile file(QDir(DatabaseHelper::dataFolder()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(picture);
        file.close();
        setSettings([&](ShopSettings &s) { s.logoPath = storedPath; });
        QByteArray bytes;
        const QString log = debugLogOf([&] { bytes = build(sample()); });
        const QImage page = PdfReader(bytes).render(0);
        QVERIFY2(!log.contains(QStringLiteral("logo"), Qt::CaseInsensitive), qPrintable(log));

        // Centred in the middle column.
        QRect red;
        // Bounding box of every pure red pixel in the top 200 rows, which is where the logo is
        // drawn.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (isPureRed(page.pixelColor(x, y)))
                    red = red.united(QRect(x, y, 1, 1));
        QVERIFY(!red.isEmpty());
        QVERIFY2(qAbs(red.width() - drawn.width()) <= 2, qPrintable(QString::number(red.width())));
        QVERIFY2(qAbs(red.height() - drawn.height()) <= 2, qPrintable(QString::number(red.height())));
        // 297 is half of the page's 595-point width, so the logo is centred on the page.
        QVERIFY2(qAbs(red.center().x() - 297) <= 2, qPrintable(QString::number(red.center().x())));
        // When a logo is drawn, the icon is not.
        QCOMPARE(countPixels(page, kLogoColumn, isIconAmber), 0);
    }

    void logoSetButDeletedFallsBackToTheIcon()
    {
        setSettings([](ShopSettings &s) { s.logoPath = QStringLiteral("/vecchio/percorso/data/shop_logo_42.jpg"); });
        QByteArray bytes;
        const QString log = debugLogOf([&] { bytes = build(sample()); });
        const QImage page = PdfReader(bytes).render(0);
        QVERIFY(countPixels(page, kLogoColumn, isIconAmber) > 50);
        // The logged path is the data folder joined with the stored file name, not the stored path
        // itself.
        const QString expected = QStringLiteral("Logo non trovato nel percorso: ")
            + QDir(DatabaseHelper::dataFolder()).filePath(QStringLiteral("shop_logo_42.jpg"))
            + QStringLiteral(". Caricato default.");
        QVERIFY2(log.split(QLatin1Char('\n')).contains(expected), qPrintable(log));
    }

    void unreadableLogoLeavesNoLogo_data()
    {
        QTest::addColumn<bool>("corruptFile");
        QTest::newRow("file that is not a picture") << true;
        QTest::newRow("application icon missing") << false;
    }

    void unreadableLogoLeavesNoLogo()
    {
        QFETCH(bool, corruptFile);
        // An empty folder used as the assets root leaves the application icon nowhere to be found.
        QTemporaryDir emptyAssets;
        if (corruptFile) {
            QFile file(QDir(DatabaseHelper::dataFolder()).filePath(QStringLiteral("shop_logo_7.png")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("questo non è un PNG");
            file.close();
            setSettings([](ShopSettings &s) { s.logoPath = QStringLiteral("shop_logo_7.png"); });
        } else {
            Assets::setRoot(emptyAssets.path());
        }
        QByteArray bytes;
        const QString log = debugLogOf([&] { bytes = build(sample()); });
        PdfReader pdf(bytes);
        QVERIFY(pdf.isReady());
        QVERIFY(pdf.text(0).contains(QStringLiteral("PREVENTIVO")));
        const QImage page = pdf.render(0);
        // An unreadable logo or a missing icon leaves the logo column blank. The document still
        // builds and keeps its text.
        QCOMPARE(countPixels(page, kLogoColumn, [](QColor c) { return !isWhite(c); }), 0);
        // The failure is logged, and it is the first thing in the log.
        QVERIFY2(log.startsWith(QStringLiteral("Errore nel caricamento del logo per il PDF: ")), qPrintable(log));
    }

    void settingsThatCannotBeReadEndTheBuild()
    {
        DatabaseHelper::instance().database().execute(QStringLiteral("DROP TABLE settings"));
        // Without the settings table the build throws DatabaseError instead of returning a
        // document.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, build(sample()));
    }

private:
    // optional so that each test can construct a new database in init and drop it in cleanup.
    std::optional<TestDatabase> m_db;
};

QTEST_MAIN(TestQuoteDocument)
#include "tst_quote_document.moc"
