// The main road of the workshop through the real screens: a new customer with a car from the new-quote search,
// a quote with a labour line, its PDF, the delivery with a first payment, the rest cashed in, and the invoice.

#include "app_button.h"
#include "app_text.h"
#include "app_text_field.h"
#include "client_vehicles_screen.h"
#include "clients_screen.h"
#include "dashboard_action_card.h"
#include "dashboard_screen.h"
#include "delivery_dialog.h"
#include "document_preview_screen.h"
#include "file_saver.h"
#include "labour_dialog.h"
#include "new_quote_search_screen.h"
#include "payment_dialog.h"
#include "pdf_preview_module.h"
#include "platform_registry.h"
#include "quick_add_client_vehicle_dialog.h"
#include "quote_card.h"
#include "quote_editor_screen.h"
#include "quote_totals_panel.h"
#include "screen_registry.h"
#include "shop_window.h"
#include "update_check.h"
#include "vehicle_card.h"
#include "vehicle_history_screen.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfView>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Stands in for the file-saving service: keeps the bytes it is given.
class CapturingSaver : public FileSaver
{
public:
    // Holds one entry per call, in call order. saved and names are filled together, so their
    // indexes match.
    QList<QByteArray> saved;
    QStringList names;
    Result savePdf(const QByteArray &bytes, const QString &defaultFileName, const QRect &, QWidget *) override
    {
        saved.append(bytes);
        names.append(defaultFileName);
        // Always reports success with a path under /tmp. The rectangle and parent widget are
        // ignored.
        return {Result::Status::Saved, QStringLiteral("/tmp/") + defaultFileName, QString()};
    }
};

QString pdfText(const QByteArray &pdf)
{
    // Loads the PDF from memory with no file on disk.
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // Only the first page's text is returned. A document with no pages, including one that failed
    // to load, gives an empty string.
    return document.pageCount() > 0 ? document.getAllText(0).text() : QString();
}

// Runs `act` on the dialog of type T as soon as one is shown (the history page waits in the dialog's exec()).
template<class T> void whenShown(std::function<void(T *)> act, bool *done)
{
    // Polls every 10 ms. The button that opens the dialog enters the dialog's exec(), which does
    // not return until the dialog closes, so the timer must fire inside that nested event loop.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act, done] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<T *>(w); dialog && dialog->isVisible()) {
                // The timer is stopped before acting so it cannot fire again while the dialog is
                // being driven.
                poll->stop();
                poll->deleteLater();
                act(dialog);
                *done = true;
                return;
            }
        }
    });
    poll->start();
}

template<class T> T *top(ShopWindow &w)
{
    // Returns null when the top screen is not a T, which lets the QVERIFY after each call check
    // the navigation.
    return qobject_cast<T *>(w.navigator->top());
}

} // namespace

class TestMainRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initTestEnvironment();
        // Points the preview module at the data folder the build supplies.
        PdfPreviewModule::setFolder(QStringLiteral(RIBOLTA_DATA_DIR));
        // Sends user-scope INI settings into the temporary directory, which lasts as long as the
        // test object.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_preferences.path());
        setReleasesFeedAddress(QUrl("http://127.0.0.1:1/")); // no network in tests
    }
    void cleanup()
    {
        ScreenRegistry::clear();
        // Also drops the saver registered by the test.
        PlatformRegistry::instance().clear();
    }

    void newCustomerQuoteDeliveryPaymentInvoice()
    {
        ShopWindow w;
        auto *saver = new CapturingSaver;
        // From here on, the save button of the preview hands its bytes to this saver.
        PlatformRegistry::instance().registerInterface(QString::fromLatin1(FileSaver::interfaceName), saver);
        // The screens as the program registers them.
        ScreenRegistry::registerScreen(ScreenRegistry::clients, [] { return new ClientsScreen; });
        ScreenRegistry::registerScreen(ScreenRegistry::newQuote, [] { return new NewQuoteSearchScreen; });
        ScreenRegistry::registerClientVehiclesScreen([](const Client &c) { return new ClientVehiclesScreen(c); });
        auto *dashboard = new DashboardScreen;
        w.navigator->push(dashboard);

        // Dashboard → "NUOVO PREVENTIVO": the search over the dashboard; nothing found for a new plate.
        DashboardActionCard *newQuoteTile = nullptr;
        for (DashboardActionCard *card : dashboard->findChildren<DashboardActionCard *>())
            if (card->accessibleName() == "NUOVO PREVENTIVO")
                newQuoteTile = card;
        QVERIFY(newQuoteTile);
        QTest::mouseClick(newQuoteTile, Qt::LeftButton);
        // Held as a QPointer so it turns null once the search screen is destroyed; the wait
        // further down relies on that.
        QPointer<NewQuoteSearchScreen> search = w.window.findChild<NewQuoteSearchScreen *>();
        QVERIFY(search && search->isVisible());
        QTest::keyClicks(search->searchField(), "gh456jk");
        QTRY_COMPARE(search->view(), NewQuoteSearchScreen::View::NothingFound);

        // Quick add: the customer and the car, then the customer's vehicles.
        QTest::mouseClick(search->addNewButton(), Qt::LeftButton);
        auto *quickAdd = w.openDialog<QuickAddClientVehicleDialog>();
        QVERIFY(quickAdd);
        // The plate typed in the search is carried into the quick-add dialog unchanged.
        QCOMPARE(quickAdd->plateField()->text(), QStringLiteral("gh456jk"));
        // Emptied first so that only the typed name remains in the field.
        quickAdd->nameField()->clear();
        QTest::keyClicks(quickAdd->nameField(), "giulia verdi");
        QTest::keyClicks(quickAdd->phoneField(), "339 7654321");
        QTest::keyClicks(quickAdd->brandField(), "alfa romeo");
        QTest::mouseClick(quickAdd->saveButton(), Qt::LeftButton);
        // Saving closes the search screen and leaves the new customer's vehicles on top.
        QTRY_VERIFY(!search);
        auto *vehicles = top<ClientVehiclesScreen>(w);
        QVERIFY(vehicles);
        QCOMPARE(vehicles->client().name, QStringLiteral("giulia verdi"));
        QCOMPARE(vehicles->cards().size(), 1);
        QCOMPARE(vehicles->cards().first()->titleView()->text(), QStringLiteral("alfa romeo"));

        // The car's job history, empty, and "Nuovo Preventivo".
        QTest::mouseClick(vehicles->cards().first(), Qt::LeftButton);
        auto *history = top<VehicleHistoryScreen>(w);
        QVERIFY(history);
        // The plate typed as "gh456jk" is stored in capitals.
        QCOMPARE(history->vehicle().plate, QStringLiteral("GH456JK"));
        QTRY_VERIFY(history->isShowingEmptyView());
        QTest::mouseClick(history->newQuoteButton(), Qt::LeftButton);
        auto *editor = top<QuoteEditorScreen>(w);
        QVERIFY(editor);

        // One labour line of 120 €.
        QTest::mouseClick(editor->totalsPanel()->labourButton(), Qt::LeftButton);
        auto *labour = w.openDialog<LabourDialog>();
        QVERIFY(labour);
        labour->descriptionField()->setText(QStringLiteral("Tagliando completo"));
        labour->priceField()->setText(QStringLiteral("120"));
        labour->quantityField()->setText(QStringLiteral("1"));
        QTest::mouseClick(labour->addButton(), Qt::LeftButton);
        // The editor now holds that line, costing 120 × 1 = 120 €.
        QCOMPARE(editor->items().size(), 1);

        // "SALVA E ANTEPRIMA PDF": the editor gives way to the preview of the quote.
        QCOMPARE(editor->totalsPanel()->saveButton()->label(), QStringLiteral("SALVA E ANTEPRIMA PDF"));
        QTest::mouseClick(editor->totalsPanel()->saveButton(), Qt::LeftButton);
        auto *quotePreview = top<DocumentPreviewScreen>(w);
        QVERIFY(quotePreview);
        QCOMPARE(quotePreview->baseName(), QStringLiteral("Preventivo_GH456JK"));
        quotePreview->findChild<QToolButton *>("savePdfButton")->click();
        QCOMPARE(saver->saved.size(), 1);
        QVERIFY(pdfText(saver->saved.first()).contains("PREVENTIVO"));
        QVERIFY(pdfText(saver->saved.first()).contains("Tagliando completo"));

        // Back to the history: the quote; "Consegna Auto" with a first payment of 50 € in cash.
        w.navigator->pop();
        QCOMPARE(top<VehicleHistoryScreen>(w), history);
        QTRY_COMPARE(history->cards().size(), 1);
        QuoteCard *card = history->cards().first();
        QVERIFY(!card->quote().isInvoice);
        QCOMPARE(card->quote().total, 120.0);
        card->setExpanded(true);
        bool delivered = false;
        // Armed before the click, because the click blocks in the dialog's exec() until the dialog
        // is closed.
        whenShown<DeliveryDialog>(
            [](DeliveryDialog *dialog) {
                // With VAT left out, the amount due stays 120 €, so 50 € paid leaves 70 €, as the
                // balance check below shows.
                dialog->setIncludeVat(false);
                dialog->amountField()->setText(QStringLiteral("50"));
                dialog->cashChoice()->click();
                dialog->deliverButton()->click();
            },
            &delivered);
        QTest::mouseClick(card->actionButton("Consegna Auto"), Qt::LeftButton);
        QVERIFY(delivered);
        QTRY_COMPARE(history->cards().size(), 1);
        // The card is taken again from the list after the reload.
        card = history->cards().first();
        QVERIFY(card->quote().isInvoice);
        QCOMPARE(card->quote().paidAmount, 50.0);
        QCOMPARE(card->quote().paymentMethod, std::optional<QString>("Contanti"));
        QVERIFY(card->balanceText().startsWith(QStringLiteral("⚠ DEBITORE: €70")));

        // "REGISTRA INCASSO": the 70 € still missing.
        card->setExpanded(true);
        bool paid = false;
        whenShown<PaymentDialog>(
            [](PaymentDialog *dialog) {
                dialog->amountField()->setText(QStringLiteral("70"));
                dialog->saveButton()->click();
            },
            &paid);
        QTest::mouseClick(card->actionButton("REGISTRA INCASSO"), Qt::LeftButton);
        QVERIFY(paid);
        // Waits until the reloaded card shows 50 + 70 = 120 € paid.
        QTRY_VERIFY(history->cards().size() == 1 && history->cards().first()->quote().paidAmount == 120.0);
        card = history->cards().first();
        QVERIFY(card->balanceText().startsWith(QStringLiteral("✓ SALDATO: €120")));
        // A settled invoice no longer offers a payment action.
        QVERIFY(card->actionButton("REGISTRA INCASSO") == nullptr);

        // "Anteprima PDF": the invoice.
        card->setExpanded(true);
        QTest::mouseClick(card->actionButton("Anteprima PDF"), Qt::LeftButton);
        auto *invoicePreview = top<DocumentPreviewScreen>(w);
        QVERIFY(invoicePreview);
        QCOMPARE(invoicePreview->baseName(), QStringLiteral("Fattura_GH456JK"));
        // The on-screen preview shows the invoice before anything is saved.
        const auto *invoiceView = qobject_cast<QPdfView *>(invoicePreview->previewView());
        QVERIFY(invoiceView && invoiceView->document());
        QVERIFY(invoiceView->document()->getAllText(0).text().contains("FATTURA"));
        invoicePreview->findChild<QToolButton *>("savePdfButton")->click();
        QCOMPARE(saver->saved.size(), 2);
        const QString invoice = pdfText(saver->saved.last());
        QVERIFY(invoice.contains("FATTURA"));
        // The customer's name was typed in lower case but appears in capitals on the invoice.
        QVERIFY(invoice.contains("GIULIA VERDI"));
        QVERIFY(invoice.contains("Targa: GH456JK"));
        QVERIFY(invoice.contains("Già pagato EUR 120.00"));
        // The file name offered to the saver is the preview's base name plus ".pdf".
        QCOMPARE(saver->names.last(), QStringLiteral("Fattura_GH456JK.pdf"));

        // What the database holds at the end of the road.
        QCOMPARE(w.db().database().scalar("SELECT COUNT(*) FROM clients").toInt(), 1);
        const Rows quotes = w.db().queryQuotesOfVehicle(history->vehicle().id);
        QCOMPARE(quotes.size(), 1);
        const Quote stored = Quote::fromMap(quotes.first());
        QVERIFY(stored.isInvoice);
        QCOMPARE(stored.paidAmount, 120.0);
        // The delivery set both an invoice number and a delivery date on the stored quote.
        QVERIFY(stored.invoiceNumber.has_value());
        QVERIFY(stored.deliveryDate.has_value());
    }

private:
    // Removed together with the test object once all test functions have run.
    QTemporaryDir m_preferences;
};

QTEST_MAIN(TestMainRoad)
#include "tst_main_road.moc"
