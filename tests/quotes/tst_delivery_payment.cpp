/*
 * Drives the delivery and payment dialogs through a vehicle history page backed by a fixture
 * database, then checks the dialog texts, the stored quote rows, the quote cards and the message
 * bar. Each test builds a fresh HistoryFixture, stores quotes or invoices, opens the history page
 * and either opens a dialog directly or presses a card button and catches the modal with
 * whenModalOpens. The shared state between tests is the clock, fixed by init to kNow, and the INI
 * preferences, redirected to a temporary folder in initTestCase and cleared before each test.
 * Amount parsing, VAT proposals, layout, accessibility names, cancellation and database failures
 * are each covered by their own slot.
 */
#include "history_test_fixture.h"

#include "accessibility_check.h"

#include "app_colors.h"
#include "app_text.h"
#include "app_text_field.h"
#include "clock.h"
#include "delivery_dialog.h"
#include "include_vat_preference.h"
#include "payment_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// 15 June 2024, 10:30:15.250 UTC: its milliseconds since the epoch end in 15250.
const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1718447415250));

// Collects the text of every AppText under root, at any depth, in the order findChildren returns
// them; tests then check membership or compare the whole list.
QStringList texts(QWidget *root)
{
    QStringList found;
    for (const AppText *text : root->findChildren<AppText *>())
        found << text->text();
    return found;
}

// Returns the first push button under root whose text equals label exactly, or nullptr when none
// matches, so callers wrap it in QVERIFY or click it only after that check.
QPushButton *buttonLabelled(QWidget *root, const QString &label)
{
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// Replaces the field's text as a user would: select everything, then type.
void retype(AppTextField *field, const QString &typed)
{
    // Focus comes first so the key clicks reach the field; selecting all and pressing Backspace
    // empties it even when it held text, and an empty typed string leaves it empty.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!typed.isEmpty())
        QTest::keyClicks(field, typed);
}

} // namespace

// QtTest runs the private slots in declaration order, calling init before and cleanup after each
// one; a slot named with _data feeds the slot of the same name without the suffix, wherever it
// sits.
class TestDeliveryPayment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must run before any settings or dialogs are touched, because the steps below depend on
        // the environment it prepares.
        initTestEnvironment();
        // The preference file of the tests lives in a folder of their own.
        QVERIFY(m_preferences.isValid());
        // Redirects user-scope INI files into the temporary folder, so the include-VAT choice
        // written by the dialogs lands there and not in the real preferences.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_preferences.path());
    }

    void init()
    {
        // Opens the same organization and application settings the dialogs use, so clearing here
        // resets the remembered include-VAT choice before every test.
        QSettings settings(
            QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ribolta"), QStringLiteral("Ribolta"));
        settings.clear();
        // Sync writes the cleared state to disk at once, so a dialog reading the file sees no
        // leftover value from the previous test.
        settings.sync();
        // Every date the dialogs stamp comes from this source, which is why delivery dates and the
        // invoice number below can be compared with fixed values.
        Clock::setSource([] { return kNow; });
    }

    // An empty function restores the default clock source, so a later test never inherits the
    // fixed time by accident.
    void cleanup() { Clock::setSource({}); }

    // Full delivery path: a quote of 100 with one line is delivered with VAT added, then the
    // refund dialog for the overpaid amount is opened and cancelled.
    void deliveryWithVatThenRefund()
    {
        HistoryFixture f;
        f.store(HistoryFixture::quote("q1", 100));
        f.storeLine("q1", "l1", "Tagliando", 100);
        VehicleHistoryScreen *page = f.openHistory();

        QString proposed;
        QString withVat;
        // The handler runs when the modal DeliveryDialog opens; it reads the proposed amount,
        // ticks the VAT box and delivers, while run records whether the dialog was found and
        // whether it stayed open.
        auto run = whenModalOpens<DeliveryDialog>([&](DeliveryDialog *dialog) {
            proposed = dialog->amountField()->text();
            QTest::mouseClick(dialog->includeVatBox(), Qt::LeftButton);
            withVat = dialog->amountField()->text();
            QTest::mouseClick(dialog->deliverButton(), Qt::LeftButton);
        });
        QVERIFY(pressCardButton(page->card("q1"), QStringLiteral("Consegna Auto")));
        QVERIFY(run->found);
        QVERIFY(!run->leftOpen);
        QCOMPARE(proposed, QStringLiteral("100.00"));
        // 100 plus 22 % VAT gives 122.00, the rate shown by the dialog when the settings are
        // untouched.
        QCOMPARE(withVat, QStringLiteral("122.00"));
        QCOMPARE(f.currentBar(), QStringLiteral("Auto Consegnata!"));

        const Quote stored = f.stored("q1");
        QCOMPARE(stored.total, 100.0);
        // The stored total stays at the net 100 while the paid amount records the 122 actually
        // collected.
        QCOMPARE(stored.paidAmount, 122.0);
        QVERIFY(stored.isInvoice);
        QCOMPARE(stored.status, QStringLiteral("Completato"));
        QCOMPARE(stored.paymentMethod, std::optional<QString>(QStringLiteral("Elettronico")));
        QCOMPARE(stored.deliveryDate, std::optional<QString>(toIsoText(kNow)));
        // The expected number is INV- followed by 15250, the last five digits of kNow in
        // milliseconds as noted at the top.
        QCOMPARE(stored.invoiceNumber, std::optional<QString>(QStringLiteral("INV-15250")));
        // The quote date is left as stored by the fixture; only the delivery date takes the
        // current time.
        QCOMPARE(stored.date, QStringLiteral("2024-03-05T10:00:00.000"));
        QCOMPARE(f.database.helper().queryQuoteItems("q1").size(), 1);

        QuoteCard *card = page->card("q1");
        QVERIFY(card);
        QCOMPARE(card->titleText(), QStringLiteral("Lavoro Completato"));
        QCOMPARE(card->balanceText(), QStringLiteral("✓ SALDATO: €122.00"));
        // The card shows the delivery date of kNow, not the quote date.
        QCOMPARE(card->dateText(), QStringLiteral("Consegna: 15/06/2024"));
        QCOMPARE(card->totalText(), QStringLiteral("€ 100.00"));

        QString refundAmount;
        QString refundTitle;
        bool refundMode = false;
        // Paid 122 against a total of 100 makes the card offer a refund; the handler records what
        // the dialog proposes and then rejects it.
        auto refund = whenModalOpens<PaymentDialog>([&](PaymentDialog *dialog) {
            refundMode = dialog->isRefund();
            refundAmount = dialog->amountField()->text();
            refundTitle = dialog->title();
            dialog->reject();
        });
        QVERIFY(pressCardButton(card, QStringLiteral("REGISTRA RESO")));
        QVERIFY(refund->found);
        QVERIFY(refundMode);
        QCOMPARE(refundTitle, QStringLiteral("Registra Reso"));
        // 122 paid minus 100 total gives the proposed refund of 22.00.
        QCOMPARE(refundAmount, QStringLiteral("22.00"));
        // Rejecting the refund dialog leaves the paid amount as delivered.
        QCOMPARE(f.stored("q1").paidAmount, 122.0);
    }

    // The include-VAT box state is written to the preferences when it changes and read back by the
    // next dialog, across two dialogs built one after the other.
    void includeVatChoiceSurvivesARestart()
    {
        HistoryFixture f;
        VehicleHistoryScreen *page = f.openHistory();
        const Quote quote = HistoryFixture::quote("q1", 100);
        // Path of the INI file inside the redirected folder, read directly to see what the dialog
        // wrote.
        const QString file = QDir(m_preferences.path()).filePath(QStringLiteral("Ribolta/Ribolta.ini"));
        QVERIFY(!readIncludeVatFlag());
        {
            DeliveryDialog dialog(quote, page);
            dialog.show();
            QVERIFY(!dialog.includeVatBox()->isChecked());
            QCOMPARE(dialog.amountField()->text(), QStringLiteral("100.00"));
            // A change of the box overwrites whatever was typed.
            retype(dialog.amountField(), QStringLiteral("50"));
            QCOMPARE(dialog.amountField()->text(), QStringLiteral("50"));
            QTest::mouseClick(dialog.includeVatBox(), Qt::LeftButton);
            QVERIFY(dialog.includeVat());
            // Ticking the box replaces the typed 50 with 100 plus 22 %, 122.00, rather than adding
            // VAT to 50.
            QCOMPARE(dialog.amountField()->text(), QStringLiteral("122.00"));
        }
        // The dialog has been destroyed at the end of the block; the file must already hold the
        // choice.
        QVERIFY(QFile::exists(file));
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("remember_include_iva")).toBool(), true);
        {
            DeliveryDialog dialog(quote, page);
            dialog.show();
            // The second dialog starts ticked because it read true back from the file, and
            // proposes 122.00 at once.
            QVERIFY(dialog.includeVatBox()->isChecked());
            QCOMPARE(dialog.amountField()->text(), QStringLiteral("122.00"));
            QTest::mouseClick(dialog.includeVatBox(), Qt::LeftButton);
            QCOMPARE(dialog.amountField()->text(), QStringLiteral("100.00"));
        }
        // Unticking in the second dialog writes false back, which readIncludeVatFlag then also
        // reports.
        QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("remember_include_iva")).toBool(), false);
        QVERIFY(!readIncludeVatFlag());
    }

    void freshStartProposesTheStoredRate_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("withVat");
        // 100 plus 10 % gives 110.00.
        QTest::newRow("100.00") << 100.0 << "110.00";
        // 60.75 × 10 % = 6.075, rounded half away from zero to 6.08.
        QTest::newRow("60.75") << 60.75 << "66.83";
    }

    void freshStartProposesTheStoredRate()
    {
        QFETCH(double, total);
        HistoryFixture f;
        // Writes a VAT rate of 10 into the stored settings row, replacing the default 22.
        ShopSettings settings = f.database.helper().querySettings();
        settings.vatRate = 10;
        f.database.helper().updateSettingsRow(settings);
        // A new start of the program: new holders, nobody has opened the settings screen.
        HolderRegistry restarted;
        restarted.registerHolder<SettingsState>();
        DeliveryDialog dialog(HistoryFixture::quote("q1", total), f.window.get());
        QVERIFY(texts(&dialog).contains(QStringLiteral("Includi IVA (10%)")));
        // Ticks the box through the method rather than a click, since the dialog is never shown.
        dialog.setIncludeVat(true);
        QTEST(dialog.amountField()->text(), "withVat");
    }

    // Two window sizes select the two layouts: the wide one gives a landscape dialog of width 700
    // with the short card label, the tall one a portrait dialog of width 500 with the long label.
    void deliveryDialogTexts_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("cardChoice");
        QTest::addColumn<int>("width");
        QTest::newRow("wide window") << QSize(1280, 720) << true << "Carta" << 700;
        QTest::newRow("tall window") << QSize(700, 900) << false << "Carta/Bancomat" << 500;
    }

    void deliveryDialogTexts()
    {
        QFETCH(QSize, window);
        QFETCH(bool, landscape);
        QFETCH(int, width);
        // The fixture takes a user name and the window size, so the dialog measures itself against
        // that window.
        HistoryFixture f(QStringLiteral("admin"), window);
        VehicleHistoryScreen *page = f.openHistory();
        DeliveryDialog dialog(HistoryFixture::quote("q1", 100), page);
        dialog.show();
        // Lets the layout settle before widget positions are mapped and compared.
        QCoreApplication::processEvents();

        QCOMPARE(dialog.title(), QStringLiteral("Consegna Auto"));
        QCOMPARE(dialog.isLandscape(), landscape);
        QCOMPARE(dialog.requestedWidth(), width);
        QTEST(dialog.electronicChoice()->text(), "cardChoice");
        QCOMPARE(dialog.cashChoice()->text(), QStringLiteral("Contanti"));
        const QStringList shown = texts(&dialog);
        QVERIFY(shown.contains(
            QStringLiteral("Il lavoro verrà segnato come completato e la data di consegna verrà registrata ad oggi.")));
        QVERIFY(shown.contains(QStringLiteral("Quanto paga il cliente oggi?")));
        QVERIFY(shown.contains(QStringLiteral("Includi IVA (22%)")));
        QVERIFY(shown.contains(QStringLiteral("Metodo di pagamento:")));
        QCOMPARE(dialog.amountField()->label(), QStringLiteral("Importo Incassato"));
        QCOMPARE(dialog.amountField()->prefixText(), QStringLiteral("€ "));
        QVERIFY(buttonLabelled(&dialog, QStringLiteral("ANNULLA")));
        QCOMPARE(dialog.deliverButton()->label(), QStringLiteral("CONSEGNA"));
        QCOMPARE(dialog.deliverButton()->backgroundColor(), QColor(AppColors::green));

        // Side by side on a wide window, one under the other on a tall one.
        const QPoint amount = dialog.amountField()->mapTo(&dialog, QPoint(0, 0));
        const QPoint choice = dialog.electronicChoice()->mapTo(&dialog, QPoint(0, 0));
        if (landscape) {
            // In landscape the payment choice starts at or right of the amount field's right edge.
            QVERIFY(choice.x() >= amount.x() + dialog.amountField()->width());
        } else {
            // In portrait the choice shares the amount field's left edge and starts below its
            // bottom.
            QCOMPARE(choice.x(), amount.x());
            QVERIFY(choice.y() > amount.y() + dialog.amountField()->height());
        }

        // Only digits, point and comma get into the amount.
        retype(dialog.amountField(), QStringLiteral("1a2,5-#"));
        // Letters, minus and hash are dropped as they are typed, leaving 12,5.
        QCOMPARE(dialog.amountField()->text(), QStringLiteral("12,5"));
    }

    void deliveryMethod_data()
    {
        QTest::addColumn<QVariant>("storedMethod");
        QTest::addColumn<bool>("pickCash");
        QTest::addColumn<QString>("saved");
        // Even with cash stored on the quote the dialog proposes card, so the first row saves
        // Elettronico without any click.
        QTest::newRow("cash stored, card proposed") << QVariant("Contanti") << false << "Elettronico";
        QTest::newRow("nothing stored, cash picked") << QVariant() << true << "Contanti";
    }

    void deliveryMethod()
    {
        QFETCH(QVariant, storedMethod);
        QFETCH(bool, pickCash);
        HistoryFixture f;
        Quote quote = HistoryFixture::quote("q1", 80);
        // An invalid QVariant stands for a quote with no stored method.
        if (storedMethod.isValid())
            quote.paymentMethod = storedMethod.toString();
        f.store(quote);
        VehicleHistoryScreen *page = f.openHistory();
        DeliveryDialog dialog(quote, page);
        dialog.show();
        QVERIFY(dialog.electronicChoice()->isChecked());
        QVERIFY(!dialog.cashChoice()->isChecked());
        QCOMPARE(dialog.paymentMethod(), QStringLiteral("Elettronico"));
        if (pickCash)
            QTest::mouseClick(dialog.cashChoice(), Qt::LeftButton);
        QTest::mouseClick(dialog.deliverButton(), Qt::LeftButton);
        // Clicking deliver with the untouched amount accepts the dialog and stores the full total
        // of 80 as paid.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QTEST(f.stored("q1").paymentMethod.value_or(QString()), "saved");
        QCOMPARE(f.stored("q1").paidAmount, 80.0);
    }

    // An emptied amount field is accepted and stored as zero paid, leaving the invoice in debt for
    // its whole total.
    void emptyAmountStoresZero()
    {
        HistoryFixture f;
        const Quote quote = HistoryFixture::quote("q1", 100);
        f.store(quote);
        VehicleHistoryScreen *page = f.openHistory();
        DeliveryDialog dialog(quote, page);
        dialog.show();
        retype(dialog.amountField(), QString());
        QVERIFY(dialog.amountField()->text().isEmpty());
        QTest::mouseClick(dialog.deliverButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        const Quote stored = f.stored("q1");
        QVERIFY(stored.isInvoice);
        QCOMPARE(stored.paidAmount, 0.0);
        QuoteCard *card = page->card("q1");
        // Nothing paid against 100 puts the card in debt for €100.00.
        QCOMPARE(card->balanceText(), QStringLiteral("⚠ DEBITORE: €100.00"));
        QVERIFY(pressCardButton(card, QStringLiteral("Anteprima PDF"))); // collapses and leaves the page
        // Returns to the history page; the card must then be expanded again by clicking its header
        // before its actions are looked up.
        f.navigator->pop();
        QTest::mouseClick(page->card("q1")->header(), Qt::LeftButton);
        // An invoice in debt offers the collect-payment action.
        QVERIFY(page->card("q1")->actionButton(QStringLiteral("REGISTRA INCASSO")));
    }

    // Text with two decimal separators or no digit at all is refused at delivery time, since the
    // field lets each of these characters through.
    void amountThatIsNotANumberIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("1,2,3") << "1,2,3";
        QTest::newRow("1.2.3") << "1.2.3";
        QTest::newRow("lone comma") << ",";
    }
    void amountThatIsNotANumberIsRefused()
    {
        QFETCH(QString, typed);
        HistoryFixture f;
        const Quote quote = HistoryFixture::quote("q1", 100);
        f.store(quote);
        VehicleHistoryScreen *page = f.openHistory();
        DeliveryDialog dialog(quote, page);
        dialog.show();
        retype(dialog.amountField(), typed);
        QTest::mouseClick(dialog.deliverButton(), Qt::LeftButton);
        // The refused delivery keeps the dialog open with the typed text untouched and stores
        // nothing: no invoice, no payment, status still draft and no delivery date.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.amountField()->text(), typed);
        QCOMPARE(f.currentBar(), QStringLiteral("Importo non valido"));
        const Quote stored = f.stored("q1");
        QVERIFY(!stored.isInvoice);
        QCOMPARE(stored.paidAmount, 0.0);
        QCOMPARE(stored.status, QStringLiteral("Bozza"));
        QVERIFY(!stored.deliveryDate);

        // Mended, the amount delivers the car, and the refusal gives way to the success at once.
        retype(dialog.amountField(), QStringLiteral("100,00"));
        QTest::mouseClick(dialog.deliverButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.currentBar(), QStringLiteral("Auto Consegnata!"));
        // No message waits behind the success: the refusal was replaced, not queued ahead of it.
        QVERIFY(MessageBarHost::find(page)->queuedTexts().isEmpty());
        QCOMPARE(f.stored("q1").paidAmount, 100.0);
    }

    // Fifteen hundred euros and fifty cents, written the Italian way.
    void amountWithThousandsPointsIsStored()
    {
        HistoryFixture f;
        f.store(HistoryFixture::quote("q1", 1500.5));
        VehicleHistoryScreen *page = f.openHistory();
        auto run = whenModalOpens<DeliveryDialog>([&](DeliveryDialog *dialog) {
            // Points group thousands and the comma marks decimals, so 1.500,50 parses to 1500.5.
            retype(dialog->amountField(), QStringLiteral("1.500,50"));
            QTest::mouseClick(dialog->deliverButton(), Qt::LeftButton);
        });
        QVERIFY(pressCardButton(page->card("q1"), QStringLiteral("Consegna Auto")));
        QVERIFY(run->found);
        QVERIFY(!run->leftOpen);
        QCOMPARE(f.currentBar(), QStringLiteral("Auto Consegnata!"));
        QCOMPARE(f.stored("q1").paidAmount, 1500.5);
        // Paid equals the total of 1500.5, so the card shows the invoice as settled.
        QCOMPARE(page->card("q1")->balanceText(), QStringLiteral("✓ SALDATO: €1500.50"));
    }

    // A quote that already has an invoice number keeps it on delivery instead of receiving one
    // built from the clock.
    void existingInvoiceNumberIsKept()
    {
        HistoryFixture f;
        Quote quote = HistoryFixture::quote("q1", 100);
        quote.invoiceNumber = QStringLiteral("FT-2024-7");
        f.store(quote);
        VehicleHistoryScreen *page = f.openHistory();
        DeliveryDialog dialog(quote, page);
        dialog.show();
        QTest::mouseClick(dialog.deliverButton(), Qt::LeftButton);
        QCOMPARE(f.stored("q1").invoiceNumber, std::optional<QString>(QStringLiteral("FT-2024-7")));
        QVERIFY(f.stored("q1").isInvoice);
    }

    // Cancelling by the ANNULLA button and by the window's close button must both reject the
    // dialog.
    void deliveryCancelledChangesNothing_data()
    {
        QTest::addColumn<bool>("byCross");
        QTest::newRow("ANNULLA") << false;
        QTest::newRow("close cross") << true;
    }

    void deliveryCancelledChangesNothing()
    {
        QFETCH(bool, byCross);
        HistoryFixture f;
        const Quote quote = HistoryFixture::quote("q1", 100);
        f.store(quote);
        VehicleHistoryScreen *page = f.openHistory();
        DeliveryDialog dialog(quote, page);
        dialog.show();
        if (byCross)
            QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
        else
            QTest::mouseClick(buttonLabelled(&dialog, QStringLiteral("ANNULLA")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The stored quote compares equal field by field to the one saved before the dialog
        // opened.
        QCOMPARE(f.stored("q1"), quote);
        QVERIFY(f.currentBar().isEmpty());
    }

    // The page is popped while the delivery write is still notifying, and the dialog must then
    // neither close itself nor show the success message.
    void pageClosedDuringDeliveryGetsNoConfirmation()
    {
        HistoryFixture f;
        const Quote quote = HistoryFixture::quote("q1", 100);
        f.store(quote);
        VehicleHistoryScreen *page = f.openHistory();
        QPointer<DeliveryDialog> dialog = new DeliveryDialog(quote, page);
        dialog->show();
        // The page leaves while the write and its reloads run.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(holder<AppDataState>(), &AppDataState::changed, [&f, connection] {
            QObject::disconnect(*connection);
            f.navigator->pop();
        });
        // Called directly, so the write, its change signals and the page pop all happen inside
        // this call.
        dialog->deliverQuote();
        QVERIFY(f.stored("q1").isInvoice); // the write is done
        QVERIFY(dialog);
        QCOMPARE(dialog->result(), 0); // neither closed by the action ...
        QVERIFY(f.currentBar().isEmpty()); // ... nor confirmed
        // The dialog is a child of the popped page; the QPointer turns null once that page is
        // destroyed, and QTRY_VERIFY keeps processing events until then.
        QTRY_VERIFY(!dialog); // it goes with its page
    }

    void failedDeliveryKeepsTheDialogOpenSilently()
    {
        HistoryFixture f;
        const Quote quote = HistoryFixture::quote("q1", 100);
        f.store(quote);
        VehicleHistoryScreen *page = f.openHistory();
        // Renaming the quotes table makes the delivery write fail.
        f.database.db().execute(QStringLiteral("ALTER TABLE quotes RENAME TO quotes_moved"));
        DeliveryDialog dialog(quote, page);
        dialog.show();
        // Captures the debug log from here on, where the failure is expected to be reported.
        DebugLogCapture log;
        QTest::mouseClick(dialog.deliverButton(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        // After the failure the dialog stays open with its proposed amount and no message is
        // shown.
        QCOMPARE(dialog.amountField()->text(), QStringLiteral("100.00"));
        QVERIFY(f.currentBar().isEmpty());
        QVERIFY(log.text().contains(QStringLiteral("Errore durante la consegna: ")));
    }

    void paymentOfAnInvoiceInDebt()
    {
        HistoryFixture f;
        // An invoice of 100 with 40 already paid by card.
        f.store(HistoryFixture::invoice("i1", 100, 40, QStringLiteral("Elettronico")));
        VehicleHistoryScreen *page = f.openHistory();

        QString title;
        QStringList shown;
        QString amount;
        QColor remainingColor;
        QString save;
        QColor saveColor;
        bool cardChecked = false;
        QString cardLabel;
        // The handler records what the payment dialog shows, switches to cash and saves the
        // proposed amount.
        auto run = whenModalOpens<PaymentDialog>([&](PaymentDialog *dialog) {
            title = dialog->title();
            shown = dialog->texts();
            amount = dialog->amountField()->text();
            remainingColor = dialog->remainingView()->color();
            save = dialog->saveButton()->label();
            saveColor = dialog->saveButton()->backgroundColor();
            cardChecked = dialog->electronicChoice()->isChecked();
            cardLabel = dialog->electronicChoice()->text();
            QTest::mouseClick(dialog->cashChoice(), Qt::LeftButton);
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        });
        QVERIFY(pressCardButton(page->card("i1"), QStringLiteral("REGISTRA INCASSO")));
        QVERIFY(run->found);
        QVERIFY(!run->leftOpen);
        QCOMPARE(title, QStringLiteral("Registra Pagamento"));
        QCOMPARE(shown,
            (QStringList {"Totale Lavoro: € 100.00", "Già Pagato: € 40.00", "Rimanente: € 60.00",
                "Importo da incassare oggi:", "Metodo di pagamento:"}));
        // 100 total minus 40 paid proposes 60.00, and paying it brings the paid amount to 100.
        QCOMPARE(amount, QStringLiteral("60.00"));
        QCOMPARE(remainingColor, QColor(AppColors::red));
        QCOMPARE(save, QStringLiteral("SALVA PAGAMENTO"));
        QCOMPARE(saveColor, QColor(AppColors::green));
        QVERIFY(cardChecked);
        QCOMPARE(cardLabel, QStringLiteral("Carta/Bancomat"));

        const Quote stored = f.stored("i1");
        QCOMPARE(stored.paidAmount, 100.0);
        // The method chosen at payment time replaces the one stored before.
        QCOMPARE(stored.paymentMethod, std::optional<QString>(QStringLiteral("Contanti")));
        QCOMPARE(stored.total, 100.0);
        QCOMPARE(stored.invoiceNumber, std::optional<QString>(QStringLiteral("INV-i1")));
        QCOMPARE(f.currentBar(), QStringLiteral("Pagamento registrato!"));
        QCOMPARE(page->card("i1")->balanceText(), QStringLiteral("✓ SALDATO: €100.00"));
    }

    void refundOfAnOverPaidInvoice()
    {
        HistoryFixture f;
        // Paid 110 against a total of 100 makes the card offer a refund instead of a payment.
        f.store(HistoryFixture::invoice("i1", 100, 110, QStringLiteral("Contanti")));
        VehicleHistoryScreen *page = f.openHistory();

        QString title;
        QStringList shown;
        QString amount;
        QColor remainingColor;
        QString save;
        QColor saveColor;
        bool cashChecked = false;
        auto run = whenModalOpens<PaymentDialog>([&](PaymentDialog *dialog) {
            title = dialog->title();
            shown = dialog->texts();
            amount = dialog->amountField()->text();
            remainingColor = dialog->remainingView()->color();
            save = dialog->saveButton()->label();
            saveColor = dialog->saveButton()->backgroundColor();
            cashChecked = dialog->cashChoice()->isChecked();
            // Refunds only 5 of the 10 proposed, and switches the method from the stored cash to
            // card.
            retype(dialog->amountField(), QStringLiteral("5"));
            QTest::mouseClick(dialog->electronicChoice(), Qt::LeftButton);
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        });
        QVERIFY(pressCardButton(page->card("i1"), QStringLiteral("REGISTRA RESO")));
        QVERIFY(run->found);
        QVERIFY(!run->leftOpen);
        QCOMPARE(title, QStringLiteral("Registra Reso"));
        QCOMPARE(shown,
            (QStringList {"Totale Lavoro: € 100.00", "Già Pagato: € 110.00", "Da Rimborsare: € 10.00",
                "Importo restituito oggi:", "Metodo di rimborso:"}));
        // 110 paid minus 100 total proposes a refund of 10.00.
        QCOMPARE(amount, QStringLiteral("10.00"));
        QCOMPARE(remainingColor, QColor(AppColors::orange));
        QCOMPARE(save, QStringLiteral("SALVA RIMBORSO"));
        QCOMPARE(saveColor, QColor(AppColors::amber));
        QVERIFY(cashChecked);

        const Quote stored = f.stored("i1");
        // The refund is subtracted from the paid amount: 110 minus 5 leaves 105.
        QCOMPARE(stored.paidAmount, 105.0);
        QCOMPARE(stored.paymentMethod, std::optional<QString>(QStringLiteral("Elettronico")));
        QCOMPARE(f.currentBar(), QStringLiteral("Rimborso registrato!"));
        // 105 paid is at least the total of 100, so the card shows the invoice as settled even
        // though 5 was overpaid.
        QCOMPARE(page->card("i1")->balanceText(), QStringLiteral("✓ SALDATO: €105.00"));
    }

    // Each row gives what is typed and what the field holds afterwards; letters never enter, so
    // abc leaves the field empty.
    void amountsThatAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fieldText");
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("zero with comma") << "0,00"
                                         << "0,00";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters are not let in") << "abc"
                                                << "";
        QTest::newRow("a lone point") << "."
                                      << ".";
        QTest::newRow("two points") << "1.2.3"
                                    << "1.2.3";
        QTest::newRow("two commas") << "1,,5"
                                    << "1,,5";
    }

    // The two rows open the payment dialog once for a debt and once for an overpayment, and each
    // expects its own caption as the amount field's accessible name.
    void everyControlHasAnItalianName_data()
    {
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("amountName");
        QTest::newRow("payment") << 40.0 << "Importo da incassare oggi";
        QTest::newRow("refund") << 110.0 << "Importo restituito oggi";
    }

    void everyControlHasAnItalianName()
    {
        QFETCH(double, paid);
        HistoryFixture f;
        const Quote invoice = HistoryFixture::invoice("i1", 100, paid, QStringLiteral("Elettronico"));
        f.store(invoice);
        f.store(HistoryFixture::quote("q1", 50));
        VehicleHistoryScreen *page = f.openHistory();
        {
            // What the check looks for: a button nobody named.
            QToolButton nameless(page);
            nameless.show();
            // The check must report exactly the one unnamed button; leaving the block destroys it
            // before the real checks.
            QCOMPARE(unnamedControls(f.window.get()).size(), 1);
        }
        // The page with its cards, collapsed and expanded, and its back arrow.
        QCOMPARE(unnamedControls(f.window.get()), QStringList());
        QuoteCard *card = page->card("i1");
        QCOMPARE(card->header()->accessibleName(), QStringLiteral("Mostra azioni"));
        QTest::mouseClick(card->header(), Qt::LeftButton);
        // The card header's accessible name changes with its state: show actions when collapsed,
        // hide actions when expanded.
        QCOMPARE(card->header()->accessibleName(), QStringLiteral("Nascondi azioni"));
        QTest::mouseClick(page->card("q1")->header(), Qt::LeftButton);
        QCOMPARE(unnamedControls(f.window.get()), QStringList());

        // The payment dialog: its amount field is named by its caption.
        PaymentDialog payment(invoice, page);
        payment.show();
        // Waits until the window is shown on screen so its geometry is final before it is
        // compared.
        QVERIFY(QTest::qWaitForWindowExposed(&payment));
        QTEST(payment.amountField()->accessibleName(), "amountName");
        QCOMPARE(unnamedControls(&payment), QStringList());
        // A dialog reports where it stands on the screen.
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(&payment);
        QCOMPARE(access->role(), QAccessible::Dialog);
        // The accessible rectangle must match the dialog's client area mapped to global
        // coordinates.
        QCOMPARE(access->rect(), QRect(payment.mapToGlobal(QPoint(0, 0)), payment.size()));
        // The top-left corner must also coincide with the frame geometry, so the rectangle starts
        // where the window frame starts.
        QCOMPARE(access->rect().topLeft(), payment.frameGeometry().topLeft());
        // Closes the payment dialog before the delivery dialog is checked on its own.
        payment.reject();

        DeliveryDialog delivery(HistoryFixture::quote("q1", 50), page);
        delivery.show();
        QCOMPARE(unnamedControls(&delivery), QStringList());
    }

    void amountsThatAreRefused()
    {
        QFETCH(QString, typed);
        HistoryFixture f;
        const Quote invoice = HistoryFixture::invoice("i1", 100, 40, QStringLiteral("Elettronico"));
        f.store(invoice);
        VehicleHistoryScreen *page = f.openHistory();
        PaymentDialog dialog(invoice, page);
        dialog.show();
        // Counts change notifications from the data state; a refused amount must write nothing and
        // so emit none.
        QSignalSpy changes(holder<AppDataState>(), &AppDataState::changed);
        retype(dialog.amountField(), typed);
        // Checks the field's contents after typing and before saving, since the typing filter
        // changes some inputs.
        QTEST(dialog.amountField()->text(), "fieldText");
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        // A result of 0 means the dialog was neither accepted nor rejected.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(f.stored("i1"), invoice);
        QVERIFY(f.currentBar().isEmpty());
    }

    void textSetThatIsNotANumberIsRefused()
    {
        HistoryFixture f;
        const Quote invoice = HistoryFixture::invoice("i1", 100, 40);
        f.store(invoice);
        VehicleHistoryScreen *page = f.openHistory();
        PaymentDialog dialog(invoice, page);
        dialog.show();
        // setText skips the per-keystroke filter, so the letters reach the save step and must be
        // refused there.
        dialog.amountField()->setText(QStringLiteral("dieci"));
        // Called directly rather than by clicking the save button.
        dialog.registerPayment();
        QVERIFY(dialog.isVisible());
        QCOMPARE(f.stored("i1"), invoice);
    }

    void storedMethodOutsideTheChoicesIsKept()
    {
        HistoryFixture f;
        // A method that matches neither radio button leaves both unchecked.
        const Quote invoice = HistoryFixture::invoice("i1", 100, 40, QStringLiteral("Bonifico"));
        f.store(invoice);
        VehicleHistoryScreen *page = f.openHistory();
        PaymentDialog dialog(invoice, page);
        dialog.show();
        QVERIFY(!dialog.electronicChoice()->isChecked());
        QVERIFY(!dialog.cashChoice()->isChecked());
        retype(dialog.amountField(), QStringLiteral("20,5"));
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        const Quote stored = f.stored("i1");
        // 40 already paid plus 20.5 typed as 20,5 gives 60.5, and the stored method stays as it
        // was because no radio button was picked.
        QCOMPARE(stored.paidAmount, 60.5);
        QCOMPARE(stored.paymentMethod, std::optional<QString>(QStringLiteral("Bonifico")));
    }

    void invoiceWithoutMethodProposesCard()
    {
        HistoryFixture f;
        // Nothing paid and no stored method: the dialog proposes card and the whole 100 as the
        // amount.
        const Quote invoice = HistoryFixture::invoice("i1", 100, 0);
        f.store(invoice);
        VehicleHistoryScreen *page = f.openHistory();
        PaymentDialog dialog(invoice, page);
        dialog.show();
        QVERIFY(dialog.electronicChoice()->isChecked());
        QCOMPARE(dialog.paymentMethod(), QStringLiteral("Elettronico"));
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        QCOMPARE(f.stored("i1").paidAmount, 100.0);
        QCOMPARE(f.stored("i1").paymentMethod, std::optional<QString>(QStringLiteral("Elettronico")));
    }

    void paymentsReloadTheListsAndTheYear()
    {
        HistoryFixture f;
        Quote invoice = HistoryFixture::invoice("i1", 100, 40);
        // A delivery date in April 2024 puts the invoice in the month loaded for the dashboard
        // below.
        invoice.deliveryDate = QStringLiteral("2024-04-10T12:00:00.000");
        f.store(invoice);
        AppDataState *data = holder<AppDataState>();
        data->setCompletedJobsFilter({});
        // Loads the totals for April 2024 before the payment, so only the 40 already paid is
        // counted.
        data->loadDashboardTotals(2024, 4);
        QCOMPARE(data->collected(), 40.0);
        QCOMPARE(data->totalCollected(), 40.0);
        VehicleHistoryScreen *page = f.openHistory();
        PaymentDialog dialog(invoice, page);
        dialog.show();
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        // The figures and the completed jobs are loaded when their screens open.
        QCOMPARE(data->selectedMonth(), std::nullopt);
        QVERIFY(data->staleViews().testFlags(DataView::CompletedJobs | DataView::Figures));
        // Reloading every view brings in the 60 just paid: collected and total become 100.
        data->ensureFresh(kAllDataViews);
        QCOMPARE(data->collected(), 100.0);
        QCOMPARE(data->totalCollected(), 100.0);
        QCOMPARE(data->selectedMonth(), std::nullopt);
        // The first completed-job row carries the new paid amount; value(0) yields an empty row if
        // none was loaded, so the comparison then fails instead of crashing.
        QCOMPARE(data->completedJobs().rows.value(0).value("paidAmount").toDouble(), 100.0);
    }

    void failedPaymentKeepsTheDialogOpenSilently()
    {
        HistoryFixture f;
        const Quote invoice = HistoryFixture::invoice("i1", 100, 40);
        f.store(invoice);
        VehicleHistoryScreen *page = f.openHistory();
        // With the quotes table renamed, the payment write fails, and the dialog must stay open
        // and log the error without any message on the bar.
        f.database.db().execute(QStringLiteral("ALTER TABLE quotes RENAME TO quotes_moved"));
        PaymentDialog dialog(invoice, page);
        dialog.show();
        DebugLogCapture log;
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(f.currentBar().isEmpty());
        QVERIFY(log.text().contains(QStringLiteral("Errore nella registrazione del pagamento: ")));
    }

private:
    // Holds the INI preferences for the whole test run; QTemporaryDir removes the folder when the
    // test object is destroyed.
    QTemporaryDir m_preferences;
};

// Creates the application object the widgets need and runs every test slot of the class.
QTEST_MAIN(TestDeliveryPayment)
#include "tst_delivery_payment.moc"
