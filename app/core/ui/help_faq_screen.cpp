/*
 * Builds the help page from the fixed list in entries(): one FaqEntryTile for each pair, stacked
 * in a scrolling column with 16 of margin all round under the title "Guida e FAQ", with a stretch
 * below so that a short list stays at the top. Each tile opens and closes by itself, so the screen
 * holds no state of its own. tiles() keeps no list either: it finds the tiles again by searching
 * the screen's descendants.
 */
#include "help_faq_screen.h"

#include "faq_entry_tile.h"

#include "scrolling_column.h"

#include <QScrollArea>
#include <QVBoxLayout>

HelpFaqScreen::HelpFaqScreen(QWidget *parent)
    : Scaffold(QStringLiteral("Guida e FAQ"), parent)
{
    setObjectName(QStringLiteral("helpFaqScreen"));
    // The helper is const yet its layout is filled: only the pointers it holds are const, not the
    // widgets they point to.
    const ScrollingColumn body(QMargins(16, 16, 16, 16));
    for (const auto &[question, answer] : entries())
        body.layout->addWidget(new FaqEntryTile(question, answer, body.column));
    // The stretch after the last tile takes the spare height, so tiles keep their natural height
    // when the list is shorter than the page.
    body.layout->addStretch();
    setBody(body.scroll);
}

QList<FaqEntryTile *> HelpFaqScreen::tiles() const
{
    return findChildren<FaqEntryTile *>();
}

// A fresh list is built on each call, and the screen and any other caller read the same pairs, so
// the order written here is the order shown.
QList<std::pair<QString, QString>> HelpFaqScreen::entries()
{
    // Answers are plain text and wrap inside each tile; the accented letters rely on
    // QStringLiteral reading the source as UTF-8.
    return {
        {QStringLiteral("Come inizio a usare l'app?"),
            QStringLiteral(
                "Il flusso è molto semplice: vai su 'Clienti', crea un nuovo cliente e aggiungi la sua auto "
                "nel 'Parco Auto'. Dalla scheda dell'auto, clicca sull'icona del foglio per creare subito un "
                "nuovo Preventivo.")},
        {QStringLiteral("Come creo un nuovo preventivo?"),
            QStringLiteral("Dopo aver selezionato un'auto, clicca su 'Nuovo Preventivo'. Potrai aggiungere i ricambi "
                           "cercandoli dal catalogo, inserire interi 'Lavori Frequenti' (Kit) con un click, oppure "
                           "digitare voci a mano libere.")},
        {QStringLiteral("Come trasformo un preventivo in fattura?"),
            QStringLiteral(
                "Nello Storico dell'auto, apri il preventivo in stato 'Bozza' e clicca sul bottone 'Completa "
                "Lavoro'. Inserisci quanto ha pagato il cliente e il documento diventerà definitivo e non "
                "più modificabile.")},
        {QStringLiteral("Posso segnare gli appuntamenti in officina? (NOVITÀ)"),
            QStringLiteral(
                "Certamente! Abbiamo introdotto il Calendario. Ora puoi aggiungere gli appuntamenti dei tuoi "
                "clienti, segnare promemoria per le revisioni e tenere la tua agenda sempre sotto controllo "
                "direttamente dall'app.")},
        {QStringLiteral("Cosa sono i 'Lavori Frequenti' (o Kit)?"),
            QStringLiteral(
                "Sono raggruppamenti preimpostati di ricambi e manodopera che usi spesso (es. 'Tagliando "
                "Base', 'Cambio Pastiglie'). Creali dal menu laterale e aggiungili ai preventivi con un solo "
                "click per risparmiare tempo.")},
        {QStringLiteral("Come funzionano le notifiche in Dashboard? (NOVITÀ)"),
            QStringLiteral("La tua Dashboard è ora dotata di un centro notifiche intelligente. Ti avviserà "
                           "tempestivamente per eventi importanti o quando è disponibile un nuovo aggiornamento di "
                           "Ribolta da installare.")},
        {QStringLiteral("Come funziona il pagamento ai Fornitori?"),
            QStringLiteral(
                "Vai nella sezione Fornitori e apri le fatture di un'azienda. Puoi saldare una singola "
                "fattura, oppure usare il bottone 'Regista Acconto Globale': inserisci una cifra (es. 1000€) "
                "e l'app salderà automaticamente le fatture partendo dalla più vecchia!")},
        {QStringLiteral("Come cancello un Fornitore, un Cliente o un'Auto?"),
            QStringLiteral("Usa l'icona del cestino rosso. Per la sicurezza della tua contabilità, il sistema ti "
                           "permetterà di cancellarli SOLO se non ci sono fatture, preventivi o lavori già collegati a "
                           "quel nome.")},
        {QStringLiteral("Se cambio l'aliquota IVA, i vecchi preventivi cambiano?"),
            QStringLiteral("Assolutamente no. Se modifichi l'IVA nelle Impostazioni (es. passi dal 22% a 0% per regime "
                           "forfettario), la modifica si applicherà solo ai nuovi preventivi creati da quel momento in "
                           "poi.")},
    };
}
