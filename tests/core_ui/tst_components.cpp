/*
 * Tests the program's shared widgets: card lists that build their cards in batches and take them
 * back, the dimming behind dialogs, icons, wrapped and cut texts, buttons, list rows, cards, text
 * fields, form, simple and page dialogs, message bars, the list screens' timers and a scroll
 * area's accessible children. Most tests build a shown window with makeWindow and then check
 * geometry, rendered pixels, signals and accessible interfaces. Pixels are read with renderAlone
 * when only the widget's own painting counts, and with grab() when what lies beneath matters, as
 * for dimming. Many checks flush the event loop first, because layouts, deferred deletes and
 * accessible presses take effect only once posted events run.
 */
#include "accessibility_check.h"
#include "accessible_role.h"
#include "app_button.h"
#include "app_card.h"
#include "app_colors.h"
#include "app_dialog.h"
#include "app_list_tile.h"
#include "app_text.h"
#include "app_text_field.h"
#include "card_column_sync.h"
#include "dashboard_action_card.h"
#include "dialog_backdrop.h"
#include "form_dialog.h"
#include "icons.h"
#include "list_screen_controllers.h"
#include "message_bars.h"
#include "page_dialog.h"
#include "paged_list_view.h"
#include "system_translations.h"
#include "theme.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QGraphicsDropShadowEffect>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A shown top-level window of the given size: what the components measure themselves against.
std::unique_ptr<QWidget> makeWindow(int width, int height = 700)
{
    auto window = std::make_unique<QWidget>();
    window->resize(width, height);
    window->show();
    // A window that never gets exposed only logs a warning; the caller's later checks then fail on
    // their own.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("window not exposed");
    return window;
}

// A paged list in a window whose cards are labels showing their row's text; `made` counts the labels made.
struct CardListFixture
{
    // The list fills the 400 × 300 window through a layout, so its cards get a real width.
    CardListFixture()
        : window(makeWindow(400, 300))
    {
        auto *windowLayout = new QVBoxLayout(window.get());
        list = new PagedListView(QStringLiteral("test"), window.get());
        windowLayout->addWidget(list);
        list->show();
    }

    // Hands the rows to syncCards with each card's text as its key, so a card matches a row with
    // equal text, and with a factory that counts every label it has to make.
    void sync(const QStringList &rows)
    {
        list->syncCards(
            cards, rows, [](const QLabel *card) { return card->text(); },
            [this](const QString &row) {
                ++made;
                return new QLabel(row);
            });
        list->showList(false);
    }

    std::unique_ptr<QWidget> window;
    PagedListView *list = nullptr;
    // The cards in row order, as syncCards leaves them; each sync updates this list in place.
    QList<QLabel *> cards;
    // Raised only by the factory, so it counts new cards and never the ones taken back.
    int made = 0;
};

// Makes the window the active one (needed for keyboard focus); without a window manager it must be asked for.
bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A tall column of labels, to overflow any dialog.
QWidget *tallContent(int rows)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    for (int i = 0; i < rows; ++i)
        column->addWidget(new QLabel(QStringLiteral("Riga %1").arg(i)));
    return content;
}

// Compares red, green and blue only, each within the tolerance; alpha is ignored, so callers check
// it on its own.
bool sameColor(const QColor &a, const QColor &b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The single ellipsis character that cut texts end with, not three dots.
const QString kEllipsis = QStringLiteral("\u2026");

// The widget as it paints itself, over a transparent background (grab() would add its parent's background).
QImage renderAlone(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only DrawChildren: leaving out DrawWindowBackground keeps any background out, so pixels the
    // widget does not paint stay at alpha 0.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counts the moves and resizes of the widgets it watches.
class GeometryWatcher : public QObject
{
public:
    void watch(QWidget *widget) { widget->installEventFilter(this); }
    // Zero for a widget that never moved, or that was never watched.
    int changes(QWidget *widget) const { return m_changes.value(widget); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Moves and resizes are counted for each object; no other event is.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ++m_changes[watched];
        // Returning false passes every event on to the widget, so watching changes nothing in its
        // behaviour.
        return false;
    }

private:
    QHash<QObject *, int> m_changes;
};

// A card of the given height, as a list adds them.
QWidget *fixedCard(int height)
{
    auto *card = new QWidget;
    // A fixed height, so the list's layout can neither stretch nor shrink the card, and the
    // expected y positions are plain sums of these heights.
    card->setFixedHeight(height);
    return card;
}

} // namespace

class TestComponents : public QObject
{
    Q_OBJECT

private slots:
    // Qt's own texts (the text fields' menu, the desktop's dialogs) follow the system's language.
    void desktopTextsFollowTheSystemLanguage()
    {
        QLineEdit field;
        // Builds a new standard menu on each call, so it reflects the translations installed at
        // that moment, and returns the text of its first entry.
        auto firstAction = [&field] {
            std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
            return menu->actions().value(0)->text();
        };
        QVERIFY(installSystemTranslations(QLocale(QLocale::Italian, QLocale::Italy)));
        const QString italian = firstAction();
        QVERIFY(installSystemTranslations(QLocale(QLocale::English, QLocale::UnitedStates)));
        const QString english = firstAction();
        // The part before the tab is the entry's name with its mnemonic; what follows the tab is
        // the shortcut.
        QCOMPARE(italian.section(QLatin1Char('\t'), 0, 0), QStringLiteral("Ann&ulla"));
        QCOMPARE(english.section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Undo"));
        // A locale with no translations to install makes the call return false.
        QVERIFY(!installSystemTranslations(QLocale(QLocale::Swahili, QLocale::Kenya)));
    }

    // The cards of a list lie one under the other from the top margin, as wide as the list; adding cards after
    // them, or in their middle, moves only the cards below the new ones; a hidden card leaves no gap; a card
    // whose text wraps is as tall as the list's width makes it, and the list scrolls over all of them.
    void cardListPlacesOnlyWhatMoved()
    {
        // Lower than the first cards, so that the scroll bar shows from the start and the width stays.
        auto window = makeWindow(400, 150);
        auto *windowLayout = new QVBoxLayout(window.get());
        windowLayout->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout *cards = nullptr;
        // Top margin 4 and bottom margin 16, as the geometry below shows: the first card starts at
        // y 4 and the content ends 16 below the last card.
        QScrollArea *area = makeCardListArea(QStringLiteral("testList"), &cards, window.get(), 4, 16);
        windowLayout->addWidget(area);
        area->show();
        // Three rounds of posted events and event processing, so layout requests that raise
        // further requests have settled.
        auto settle = [] {
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        QList<QWidget *> shown;
        // Keeps shown in the same order as the column, so shown.at(i) is always the card at layout
        // index i.
        auto insert = [&](int index, QWidget *card) {
            cards->insertWidget(index, card);
            shown.insert(index, card);
        };
        for (int height : {50, 60, 70})
            insert(shown.size(), fixedCard(height));
        settle();
        const int width = area->viewport()->width();
        // The heights 50, 60 and 70 stacked from y 4 give y 4, 54 and 114, and the third card ends
        // at 184.
        QCOMPARE(shown.at(0)->geometry(), QRect(0, 4, width, 50));
        QCOMPARE(shown.at(1)->geometry(), QRect(0, 54, width, 60));
        QCOMPARE(shown.at(2)->geometry(), QRect(0, 114, width, 70));

        // Watching starts only now, so the first placement is not counted.
        GeometryWatcher watcher;
        for (QWidget *card : shown)
            watcher.watch(card);
        const QList<QWidget *> first = shown;
        for (int i = 0; i < 20; ++i)
            insert(shown.size(), fixedCard(40));
        settle();
        // Twenty cards added after the first three must not move or resize any of them.
        for (QWidget *card : first)
            QCOMPARE(watcher.changes(card), 0);
        QCOMPARE(shown.at(3)->geometry(), QRect(0, 184, width, 40));
        // The last of the twenty stands at 184 + 19 × 40 = 944, and the content is 184 + 800 + 16
        // = 1000 high.
        QCOMPARE(shown.last()->geometry(), QRect(0, 184 + 19 * 40, width, 40));
        QCOMPARE(area->widget()->height(), 184 + 20 * 40 + 16);
        // The scroll range covers all the content that lies beyond the viewport.
        QCOMPARE(area->verticalScrollBar()->maximum(), area->widget()->height() - area->viewport()->height());

        // A 30-high card at index 1 lands at y 54 and pushes the old second card from 54 to 84,
        // while the first card above it is never touched.
        insert(1, fixedCard(30));
        settle();
        QCOMPARE(watcher.changes(first.at(0)), 0);
        QCOMPARE(shown.at(1)->geometry(), QRect(0, 54, width, 30));
        QCOMPARE(shown.at(2)->geometry(), QRect(0, 84, width, 60));
        QVERIFY(watcher.changes(first.at(1)) > 0);

        // Hiding the inserted card gives its 30 pixels back: the card after it returns to 54 and
        // the content to 1000.
        shown.at(1)->hide();
        settle();
        QCOMPARE(shown.at(2)->geometry(), QRect(0, 54, width, 60));
        QCOMPARE(area->widget()->height(), 184 + 20 * 40 + 16);

        AppText::Style style;
        style.fontSize = 16;
        // Twelve repeats of a phrase, long enough to wrap to more than two lines at the viewport
        // width.
        auto *wrapped = new AppText(QStringLiteral("una riga di testo lunga ").repeated(12), style);
        insert(0, wrapped);
        settle();
        const int wrappedHeight = wrapped->heightForWidth(width);
        QVERIFY(wrappedHeight > wrapped->fontMetrics().height() * 2);
        // Placed first, the wrapped text gets the height heightForWidth gives at the viewport
        // width, and every card below moves down by that height.
        QCOMPARE(wrapped->geometry(), QRect(0, 4, width, wrappedHeight));
        QCOMPARE(shown.at(1)->y(), 4 + wrappedHeight);
        QCOMPARE(area->widget()->height(), wrappedHeight + 184 + 20 * 40 + 16);
    }

    // A list emptied and filled again before the event loop runs (a reload whose rows come back the same) shows
    // the cards it had, not new ones; rows that differ get new cards; cards left off are deleted afterwards.
    void cardListTakesBackTheCardsOfTheSameRows()
    {
        CardListFixture f;
        PagedListView *list = f.list;
        QList<QLabel *> &cards = f.cards;
        int &made = f.made;
        auto sync = [&f](const QStringList &rows) { f.sync(rows); };
        // Three rows make three cards.
        sync({QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla")});
        QCOMPARE(made, 3);
        // QPointers, so the checks below can tell which of the first cards were deleted.
        const QList<QPointer<QLabel>> first(cards.begin(), cards.end());

        // Emptying the list takes every card off at once, before the event loop runs.
        sync({});
        QVERIFY(cards.isEmpty());
        // Anna and Carla match cards taken off in the same turn and get them back; only Dario
        // needs a new card, so made goes from 3 to 4.
        sync({QStringLiteral("Anna"), QStringLiteral("Carla"), QStringLiteral("Dario")});
        QCOMPARE(made, 4);
        QCOMPARE(cards.at(0), first.at(0).data());
        QCOMPARE(cards.at(1), first.at(2).data());
        QCOMPARE(cards.at(2)->text(), QStringLiteral("Dario"));
        // Posted events are sent and then DeferredDelete events by their type: outside a running
        // event loop a plain sendPostedEvents does not carry out deferred deletes.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Bruno's card, left off the list, has been deleted; the cards in use are all visible and
        // stacked with no gap.
        QVERIFY(first.at(1).isNull());
        for (QLabel *card : cards)
            QVERIFY(card->isVisible());
        // geometry().bottom() is the last row inside the first card, hence the + 1.
        QCOMPARE(cards.at(1)->y(), cards.at(0)->geometry().bottom() + 1);

        // Once the event loop has run, the cards taken off are gone: the same rows get new cards.
        const QPointer<QLabel> anna = cards.at(0);
        sync({});
        // This time the event loop runs between emptying and refilling, so Anna's old card is
        // deleted and refilling makes a fifth card.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(anna.isNull());
        sync({QStringLiteral("Anna")});
        QCOMPARE(made, 5);
    }

    // A long list gets its cards a batch per turn of the event loop, in list order; a new list given while cards are
    // still to come drops the batches of the old one, keeps what still matches and takes back what it can.
    void cardListComesInBatches()
    {
        CardListFixture f;
        PagedListView *list = f.list;
        QList<QLabel *> &cards = f.cards;
        int &made = f.made;
        auto sync = [&f](const QStringList &rows) { f.sync(rows); };
        // Row texts from `from` up to, but not including, `to`, numbered with three zero-padded
        // digits: rowsOf(0, 2) gives "Riga 000" and "Riga 001".
        auto rowsOf = [](int from, int to) {
            QStringList rows;
            for (int i = from; i < to; ++i)
                rows.append(QStringLiteral("Riga %1").arg(i, 3, 10, QLatin1Char('0')));
            return rows;
        };
        auto textsOf = [&cards] {
            QStringList texts;
            for (QLabel *card : cards)
                texts.append(card->text());
            return texts;
        };
        // The column the list lays its cards in; inColumnOrder checks that its first items are the
        // cards, in the same order.
        auto *column = qobject_cast<QBoxLayout *>(list->scrollArea()->widget()->layout());
        QVERIFY(column);
        auto inColumnOrder = [&] {
            for (int i = 0; i < cards.size(); ++i)
                if (column->itemAt(i)->widget() != cards.at(i))
                    return false;
            return true;
        };

        const int batch = CardColumnSync::kNewCardsPerTurn;
        // Thirty rows: sync itself builds only the first batch and leaves the list still building.
        sync(rowsOf(0, 30));
        QCOMPARE(cards.size(), batch);
        QVERIFY(list->isBuildingCards());
        // One turn of the event loop adds exactly one more batch.
        QCoreApplication::processEvents();
        QCOMPARE(cards.size(), 2 * batch);
        // QTRY waits for the remaining batches; in the end the cards show all thirty rows in
        // order, each made only once.
        QTRY_VERIFY(!list->isBuildingCards());
        QCOMPARE(textsOf(), rowsOf(0, 30));
        QCOMPARE(made, 30);
        QVERIFY(inColumnOrder());

        // Emptied (a search restarts the list) and filled with other rows before the batches end.
        sync({});
        sync(rowsOf(100, 140));
        // Only the first batch of the forty new rows is there yet.
        QCOMPARE(cards.size(), batch);
        // The first batch kept; the thirty old rows come back taken back, which costs no batch; nothing more is made.
        sync(rowsOf(100, 100 + batch) + rowsOf(0, 30));
        // The first batch of new rows is kept, the thirty old cards come back and the rest of the
        // forty is dropped, so the list is complete at once and stops building.
        QCOMPARE(cards.size(), batch + 30);
        QVERIFY(!list->isBuildingCards());
        QCOMPARE(textsOf(), rowsOf(100, 100 + batch) + rowsOf(0, 30));
        // The thirty made at first, plus one batch for the new rows.
        QCOMPARE(made, 30 + batch);
        QVERIFY(inColumnOrder());
        QCoreApplication::processEvents();
        QCOMPARE(cards.size(), batch + 30); // the batches of the dropped rows do not come back
        QCoreApplication::processEvents();
        // After the deferred deletes the column holds exactly the cards in use: no label is left
        // over from the dropped rows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(list->scrollArea()->widget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly).size(), batch + 30);
        for (QLabel *card : cards)
            QVERIFY(card->isVisible());
    }

    // A reload seen while the list shows cards leaves them until the event loop runs again; a first page in by then
    // ends the hold, otherwise the page is rebuilt once, and then shows what it shows while loading.
    void reloadHoldKeepsTheCardsUntilTheNextTurn()
    {
        ReloadHold hold;
        int rebuilt = 0;
        bool heldAtRebuild = true;
        // The rebuild asks the hold again, with a reload and cards on screen, and records the
        // answer, which must be false: a rebuild never starts a hold of its own.
        std::function<void()> rebuild = [&] {
            ++rebuilt;
            heldAtRebuild = hold.hold(true, true, rebuild);
        };
        QVERIFY(!hold.hold(true, false, rebuild)); // no cards on screen: nothing to keep
        QVERIFY(hold.hold(true, true, rebuild));
        QVERIFY(hold.hold(true, false, rebuild)); // the same reload, later in the same turn
        QVERIFY(!hold.hold(false, true, rebuild)); // the first page came in
        // The turn ends after the first page came in, so no rebuild runs.
        QCoreApplication::processEvents();
        QCOMPARE(rebuilt, 0);

        // Held again, and this time no page comes in before the turn ends: the hold calls rebuild
        // exactly once.
        QVERIFY(hold.hold(true, true, rebuild));
        QTRY_COMPARE(rebuilt, 1);
        QVERIFY(!heldAtRebuild);
        // A further turn brings no second rebuild.
        QCoreApplication::processEvents();
        QCOMPARE(rebuilt, 1);
    }

    // Every dialog dims the windows below it and casts a shadow on them; a dialog over a dialog dims that one too.
    void dialogsDimWhatLiesBelow()
    {
        auto window = makeWindow(1000, 700);
        window->setStyleSheet(QStringLiteral("background: white;"));
        // The visible dimming layers a widget carries: its direct children named dialogBackdrop.
        auto layersOf = [](QWidget *host) {
            QList<QWidget *> shown;
            for (QWidget *child :
                host->findChildren<QWidget *>(QStringLiteral("dialogBackdrop"), Qt::FindDirectChildrenOnly))
                if (child->isVisible())
                    shown.append(child);
            return shown;
        };
        // A corner of the page, far from any dialog and its shadow.
        auto cornerOf = [&]() { return window->grab().toImage().pixelColor(5, 5); };
        QCOMPARE(cornerOf(), QColor(Qt::white));

        auto *lower = new AppDialog(
            QStringLiteral("Modifica Veicolo o Elimina"), new QLabel(QStringLiteral("Targa")), window.get());
        lower->show();
        QVERIFY(QTest::qWaitForWindowExposed(lower));
        QCOMPARE(layersOf(window.get()).size(), 1);
        // The one layer covers the whole window, and the dialog itself carries none.
        QCOMPARE(layersOf(window.get()).first()->geometry(), window->rect());
        QVERIFY(layersOf(lower).isEmpty());
        // White under black at 54 %: 255 × 0.46 ≈ 117.
        QVERIFY(qAbs(cornerOf().red() - 117) <= 2);
        // The shadow: just below the dialog's lower edge the page is darker than the dimming alone.
        const QPoint below = window->mapFromGlobal(lower->mapToGlobal(QPoint(lower->width() / 2, lower->height() + 3)));
        QVERIFY(window->grab().toImage().pixelColor(below).red() < cornerOf().red() - 5);

        // The upper dialog's parent is the lower dialog.
        auto *upper
            = new AppDialog(QStringLiteral("Elimina Auto"), new QLabel(QStringLiteral("Vuoi eliminare?")), lower);
        upper->show();
        QVERIFY(QTest::qWaitForWindowExposed(upper));
        // The page is dimmed by both dialogs, the lower dialog by the upper one.
        QCOMPARE(layersOf(window.get()).size(), 2);
        QCOMPARE(layersOf(lower).size(), 1);
        QVERIFY(layersOf(upper).isEmpty());
        // Two layers stacked: the corner is more than 30 darker than under one.
        QVERIFY(cornerOf().red() < 117 - 30);
        // A point near the lower dialog's top edge must be dark too, under that dialog's own
        // layer.
        const QColor lowerCorner = lower->grab().toImage().pixelColor(lower->width() / 2, 3);
        QVERIFY2(lowerCorner.red() < 130, qPrintable(lowerCorner.name()));
        // A press on the dimmed dialog closes the one above it, as a tap outside a dialog does.
        QSignalSpy rejected(upper, &QDialog::rejected);
        // The press lands at (4, 4) of the lower dialog's layer, away from the upper dialog.
        QTest::mouseClick(layersOf(lower).first(), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_COMPARE(rejected.count(), 1);
        QVERIFY(!upper->isVisible());
        // QTRY, because the layers go only once the rejection has been handled.
        QTRY_VERIFY(layersOf(lower).isEmpty());
        QTRY_COMPARE(layersOf(window.get()).size(), 1);

        // A dialog deleted while shown takes its dimming with it.
        delete lower;
        QTRY_VERIFY(layersOf(window.get()).isEmpty());
        QTRY_COMPARE(cornerOf(), QColor(Qt::white));
    }

    // Under the program's theme the field's own outline and label must still show.
    void textFieldOutlineUnderTheProgramTheme()
    {
        // Theme::apply acts on the whole application; the palette is also set on the window
        // itself.
        Theme::apply(*qApp);
        QWidget window;
        window.setPalette(Theme::palette());
        auto *layout = new QVBoxLayout(&window);
        auto *field = new AppTextField(QStringLiteral("Nome Cliente"));
        field->setText(QStringLiteral("Rossi"));
        layout->addWidget(field);
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = field->grab().toImage();
        // Clears the application style sheet once the image is taken, so the tests that follow do
        // not run under it.
        qApp->setStyleSheet(QString());
        // Left border, half way down the field: the outline, not the window's background.
        const QColor edge = image.pixelColor(int(1 * image.devicePixelRatio()), image.height() / 2 + 4);
        const QColor background = Theme::palette().color(QPalette::Window);
        // The outline must differ from the window's background by more than 40 in lightness.
        QVERIFY2(qAbs(edge.lightness() - background.lightness()) > 40, qPrintable(edge.name()));
    }

    // Icons
    void iconRendersInRequestedColour_data();
    void iconRendersInRequestedColour();
    void iconIsSharpOnHighDensity();
    void iconEngineFollowsSizeAndMode();
    void unknownIconIsTransparent();
    void everyBundledIconLoads();

    // Texts
    void textKeepsLineLimitWithEllipsis_data();
    void textKeepsLineLimitWithEllipsis();
    void textWithoutLimitWraps();
    void textStyleApplies();
    void textLinesMatchFullLayout_data();
    void textLinesMatchFullLayout();
    void textMeasuresFollowChanges();

    // Buttons, rows, cards
    void buttonWithoutIconShowsLabelAlone();
    void buttonWithIconShowsItBeforeLabel();
    void buttonRunsOnPressedOnlyWhenEnabled();
    void listTileCutsTitleAfterTwoLines();
    void listTileTapRunsAction();
    void cardPlacesChildInsideMarginAndBorder();
    void clickableCardReportsButtonAndClicks();
    void cardBuiltBeforePlacementShowsItsContent();
    void iconBadgePaintsRoundedBackground();
    void dashboardCardLooksAndActs();
    void scrollAreaKeepsItsAccessibleChildren_data();
    void scrollAreaKeepsItsAccessibleChildren();

    // Text fields
    void decimalFieldAcceptsOnlyAmountCharacters();
    void decimalFieldWithoutFiltersAcceptsAnything();
    void pastedTextIsFiltered();
    void capitalisationIsOnlyAKeyboardHint_data();
    void capitalisationIsOnlyAKeyboardHint();
    void programTextIsKeptAsGiven();
    void labelFloatsAndHintShowsWhenFocused();
    void readOnlyFieldReportsTaps();
    void fieldTakesFocusWhenShown();
    void suffixViewMakesRoomAndFollowsVisibility();
    void obscuredFieldHidesText();

    // Dialogs
    void dialogStandsWhereItIsShownHoweverOpened_data();
    void dialogStandsWhereItIsShownHoweverOpened();
    void formDialogWidthRule_data();
    void formDialogWidthRule();
    void formDialogInRealWindow_data();
    void formDialogInRealWindow();
    void formDialogScrollsTallContent();
    void formDialogCloseCrossRejects();
    void formDialogActionsAlignRight();
    void enterInFieldDoesNotPressAction();
    void appDialogContentWidth_data();
    void appDialogContentWidth();
    void pageDialogWidthRule_data();
    void pageDialogWidthRule();
    void pageDialogInRealWindow_data();
    void pageDialogInRealWindow();
    void pageDialogTapOutsideClosesWithoutResult();
    void pageDialogExecGivesResult();
    void pageDialogEscapeCloses();

    // Message bars
    void barKinds_data();
    void barKinds();
    void successBarsShowOneAfterAnother();
    void barLetsPressesThrough();
    void barFromDialogGoesToMainWindow();
    void refusalsGoWhenTheirDialogIsAccepted_data();
    void refusalsGoWhenTheirDialogIsAccepted();
    void barStaysAboveOpenedPageDialog();
    void barIsReadByScreenReaders();

    // List screens
    void listControllersPageNearEnd();
    void listControllersDebounceSearch();
    void disposeReleasesControllers();
};

// ---- Icons ---------------------------------------------------------------------------------------------------

void TestComponents::iconRendersInRequestedColour_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    // A filled icon, an outlined one named with its folder, and white, which would vanish if the
    // colour were dropped.
    QTest::newRow("filled garage, red") << "garage" << QColor(AppColors::red800);
    QTest::newRow("outlined add circle, blue") << "outlined/add_circle_outline" << QColor(AppColors::blueAccent);
    QTest::newRow("close, white") << "close" << QColor(Qt::white);
}

void TestComponents::iconRendersInRequestedColour()
{
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QVERIFY(Icons::exists(name));
    // 24 logical pixels at ratio 1.0, so the image is exactly 24 × 24.
    const QImage image = Icons::pixmap(name, color, 24, QStringLiteral("filled"), 1.0).toImage();
    QCOMPARE(image.size(), QSize(24, 24));
    int opaque = 0;
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = image.pixelColor(x, y);
            // Only fully opaque pixels are compared: antialiased edges mix with transparency and
            // would not match.
            if (px.alpha() == 255) {
                ++opaque;
                QVERIFY2(sameColor(px, color), qPrintable(px.name()));
            } else if (px.alpha() == 0) {
                ++transparent;
            }
        }
    }
    // More than twenty pixels of each kind, so both a blank image and a filled square fail.
    QVERIFY(opaque > 20);
    QVERIFY(transparent > 20);
}

void TestComponents::iconIsSharpOnHighDensity()
{
    // Ratio 2 doubles the device pixels to 48 × 48, while the logical size stays 24.
    const QPixmap pm = Icons::pixmap(QStringLiteral("garage"), Qt::black, 24, QStringLiteral("filled"), 2.0);
    QCOMPARE(pm.size(), QSize(48, 48));
    QCOMPARE(pm.devicePixelRatio(), 2.0);
    QCOMPARE(pm.deviceIndependentSize(), QSizeF(24, 24));
}

void TestComponents::iconEngineFollowsSizeAndMode()
{
    const QIcon icon = Icons::icon(QStringLiteral("search"), QColor(AppColors::teal), 24);
    QVERIFY(!icon.isNull());
    // The icon, made at 24, is drawn at whatever size the caller asks for, here 40.
    const QImage normal = icon.pixmap(QSize(40, 40), 1.0).toImage();
    QCOMPARE(normal.size(), QSize(40, 40));
    const QImage disabled = icon.pixmap(QSize(40, 40), 1.0, QIcon::Disabled).toImage();
    int maxNormal = 0, maxDisabled = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            maxNormal = qMax(maxNormal, normal.pixelColor(x, y).alpha());
            maxDisabled = qMax(maxDisabled, disabled.pixelColor(x, y).alpha());
        }
    QCOMPARE(maxNormal, 255);
    // The disabled mode draws the same shape at less than half opacity: never fully opaque, never
    // gone.
    QVERIFY(maxDisabled > 0 && maxDisabled < 128);
}

void TestComponents::unknownIconIsTransparent()
{
    QVERIFY(!Icons::exists(QStringLiteral("no_such_icon")));
    // Declared before the call: QTest fails the test if an expected message never comes, so this
    // also checks that the missing file is reported with this path.
    QTest::ignoreMessage(QtWarningMsg, "Icons: no icon at :/icons/filled/no_such_icon.svg");
    const QImage image
        = Icons::pixmap(QStringLiteral("no_such_icon"), Qt::red, 16, QStringLiteral("filled"), 1.0).toImage();
    // A missing icon still yields an image of the requested size, every pixel transparent.
    QCOMPARE(image.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            QCOMPARE(image.pixelColor(x, y).alpha(), 0);
}

void TestComponents::everyBundledIconLoads()
{
    int count = 0;
    for (const QString &style : {QStringLiteral("filled"), QStringLiteral("outlined")}) {
        // Walks every SVG in the filled and outlined resource folders and parses each one.
        QDirIterator it(QStringLiteral(":/icons/") + style, {QStringLiteral("*.svg")});
        while (it.hasNext()) {
            const QString path = it.next();
            QSvgRenderer renderer(path);
            QVERIFY2(renderer.isValid(), qPrintable(path));
            ++count;
        }
    }
    // At least 160 icons in the two folders together.
    QVERIFY(count >= 160);
    // The names the screens rely on.
    for (const char *name : {"garage", "handyman", "settings", "outlined/add_circle_outline", "outlined/build_circle",
             "outlined/check_circle_outline", "people", "inventory_2", "work_history", "local_shipping",
             "request_quote", "account_balance", "calendar_month", "system_update", "notifications", "person", "lock",
             "visibility", "visibility_off", "arrow_forward_ios", "close", "search", "search_off", "edit", "delete",
             "save", "print", "directions_car"})
        QVERIFY2(Icons::exists(QString::fromLatin1(name)), name);
}

// ---- Texts ---------------------------------------------------------------------------------------------------

void TestComponents::textKeepsLineLimitWithEllipsis_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("width");
    // Every row is too long for its width and line limit, so each must come out cut.
    QTest::newRow("one line") << QStringLiteral("Sostituzione cinghia di distribuzione e pompa acqua") << 1 << 120;
    QTest::newRow("two of many") << QStringLiteral(
        "Tagliando completo con cambio olio motore filtri aria abitacolo e carburante")
                                 << 2 << 150;
    // Three explicit lines under a limit of two.
    QTest::newRow("explicit lines") << QStringLiteral("Uno\nDue\nTre") << 2 << 300;
    // A single word wider than 80 pixels has no space to break at and must still be cut with an
    // ellipsis.
    QTest::newRow("one long word") << QStringLiteral("Supercalifragilistichespiralidoso") << 1 << 80;
}

void TestComponents::textKeepsLineLimitWithEllipsis()
{
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(int, width);
    AppText::Style style;
    style.maxLines = maxLines;
    style.overflow = AppText::Overflow::Ellipsis;
    AppText label(text, style);
    // Given the height heightForWidth asks for, so the lines shown are those of the full layout.
    label.resize(width, label.heightForWidth(width));

    const QStringList lines = label.displayedLines();
    QCOMPARE(lines.size(), maxLines);
    QVERIFY(label.isTruncated());
    QVERIFY2(lines.last().endsWith(kEllipsis), qPrintable(lines.last()));
    const QFontMetrics fm(label.font());
    for (const QString &line : lines)
        QVERIFY2(fm.horizontalAdvance(line) <= width, qPrintable(line));
    QCOMPARE(label.text(), text); // the whole text stays readable
    // Height is the line limit times the font's line spacing: two line spacings for the two-line
    // rows.
    QCOMPARE(label.heightForWidth(width), maxLines * fm.lineSpacing());
}

void TestComponents::textWithoutLimitWraps()
{
    const QString text = QStringLiteral("Il cliente chiede di controllare anche le pastiglie dei freni anteriori");
    AppText label(text);
    // maxLines 0 sets no limit; since joining the lines with single spaces gives back the text,
    // the lines break at spaces and leave them out.
    const QStringList lines = layoutTextLines(text, label.font(), 160, 0, true).lines;
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.join(QLatin1Char(' ')), text);
    // Narrower means more lines, so a greater height.
    QVERIFY(label.heightForWidth(160) > label.heightForWidth(2000));
    label.resize(160, label.heightForWidth(160));
    QVERIFY(!label.isTruncated());
}

void TestComponents::textStyleApplies()
{
    AppText::Style style;
    style.fontSize = 24;
    style.fontWeight = QFont::Bold;
    style.color = QColor(AppColors::blueGrey);
    style.textAlign = Qt::AlignHCenter;
    AppText label(QStringLiteral("RIBOLTA"), style);
    QCOMPARE(label.font().pixelSize(), 24);
    QCOMPARE(label.font().weight(), QFont::Bold);
    QVERIFY(label.alignment() & Qt::AlignHCenter);
    AppText plain(QStringLiteral("x"));
    // A text with no style uses 18 pixels.
    QCOMPARE(plain.font().pixelSize(), 18);

    // The text is painted in the given colour.
    label.resize(label.sizeHint());
    const QImage image = label.grab().toImage();
    bool found = false;
    // Looks for at least one pixel in exactly the style's colour; antialiased pixels elsewhere do
    // not matter.
    for (int y = 0; y < image.height() && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x)
            found = image.pixelColor(x, y) == QColor(AppColors::blueGrey);
    QVERIFY(found);
}

// What the label shows at a width is what the full line layout gives, at the text's natural width, one pixel
// under it and far over it (the label skips the layout for a single paragraph that fits on one line).
void TestComponents::textLinesMatchFullLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("a name") << QStringLiteral("Filtro olio Fiat Panda") << 2;
    QTest::newRow("trailing spaces") << QStringLiteral("Pastiglie freni   ") << 1;
    QTest::newRow("accents and euro") << QStringLiteral("Costo acquisto: €1.234,56 è più") << 0;
    QTest::newRow("explicit lines") << QStringLiteral("Uno\nDue più lunga") << 0;
    QTest::newRow("one long word") << QStringLiteral("Supercalifragilistichespiralidoso") << 1;
}

void TestComponents::textLinesMatchFullLayout()
{
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    AppText::Style style;
    style.fontSize = 17;
    style.fontWeight = QFont::Bold;
    style.maxLines = maxLines;
    style.overflow = AppText::Overflow::Ellipsis;
    AppText label(text, style);
    const int natural = label.sizeHint().width();
    // The natural width, one and two pixels under it, half of it and three times it: the narrower
    // widths force wrapping or cutting, and the widest must still match.
    for (const int width : {natural, natural - 1, natural - 2, natural / 2, natural * 3}) {
        label.resize(width, label.heightForWidth(width));
        const TextLines full = layoutTextLines(text, label.font(), width, maxLines, true);
        QCOMPARE(label.displayedLines(), full.lines);
        QCOMPARE(label.isTruncated(), full.truncated);
        // qMax(1, …): even a label with no lines asks for the height of one line.
        QCOMPARE(
            label.heightForWidth(width), qMax<int>(1, full.lines.size()) * QFontMetrics(label.font()).lineSpacing());
    }
    // The last width leaves every paragraph on one line: two lines only for the row with an
    // explicit break and no one-line limit, one line for every other row.
    QCOMPARE(label.displayedLines().size(), maxLines == 1 || !text.contains(QLatin1Char('\n')) ? 1 : 2);
}

// The measures follow every change of the text, the font and the line limit.
void TestComponents::textMeasuresFollowChanges()
{
    AppText label(QStringLiteral("Rossi"));
    const int lineHeight = QFontMetrics(label.font()).lineSpacing();
    const QSize shortHint = label.sizeHint();
    // A short name fits in 200 pixels: one line.
    QCOMPARE(label.heightForWidth(200), lineHeight);

    label.setText(QStringLiteral("Rossi Mario, via Garibaldi 12, Bologna, cliente dal 2017"));
    QVERIFY(label.sizeHint().width() > shortHint.width());
    // The long text wraps to two lines or more at 200 pixels.
    QVERIFY(label.heightForWidth(200) >= 2 * lineHeight);
    label.resize(200, label.heightForWidth(200));
    QCOMPARE(label.displayedLines().join(QLatin1Char(' ')), label.text());

    // A one-line limit brings the height back to one line and marks the text cut.
    label.setMaxLines(1);
    QCOMPARE(label.heightForWidth(200), lineHeight);
    QVERIFY(label.isTruncated());

    const int before = label.sizeHint().width();
    label.setFontSize(26);
    QVERIFY(label.sizeHint().width() > before);
    // At 4000 pixels the text fits, so the height is one line of the new 26-pixel font.
    QCOMPARE(label.heightForWidth(4000), QFontMetrics(label.font()).lineSpacing());

    QFont small = label.font();
    small.setPixelSize(10);
    label.setFont(small);
    // setFont to 10 pixels must change the measures as well.
    QVERIFY(label.sizeHint().width() < before);

    label.setText(QString());
    QVERIFY(label.displayedLines().isEmpty());
    // An empty text shows no lines, yet still asks for one line of the current font.
    QCOMPARE(label.heightForWidth(200), QFontMetrics(small).lineSpacing());
}

// ---- Buttons, rows, cards ------------------------------------------------------------------------------------

void TestComponents::buttonWithoutIconShowsLabelAlone()
{
    auto window = makeWindow(400, 200);
    auto *button = new AppButton(QStringLiteral("SALVA"), window.get());
    button->move(20, 20);
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QCOMPARE(button->labelView()->text(), QStringLiteral("SALVA"));
    QVERIFY(button->labelView()->isVisible());
    QCOMPARE(button->labelView()->displayedLines(), QStringList {QStringLiteral("SALVA")}); // not cut
    // At least 40 high.
    QVERIFY(button->height() >= 40);
    QVERIFY(!button->iconView()->isVisible());
    QCOMPARE(button->labelView()->font().pixelSize(), 17);
    QCOMPARE(button->labelView()->font().weight(), QFont::Bold);
    QCOMPARE(button->labelView()->color(), QColor(Qt::white));
    QCOMPARE(button->text(), QStringLiteral("SALVA"));
    // Not auto-default: a focused AppButton in a dialog does not become the button Enter presses.
    QVERIFY(!button->autoDefault());

    // Filled with the blue accent by default.
    const QImage image = renderAlone(button);
    // Six pixels in at half height, clear of the rounded corners and the label.
    QVERIFY(sameColor(image.pixelColor(6, button->height() / 2), QColor(AppColors::blueAccent)));
    // Rounded corners: the very corner is not painted.
    QVERIFY(image.pixelColor(0, 0).alpha() < 128);
}

void TestComponents::buttonWithIconShowsItBeforeLabel()
{
    auto window = makeWindow(400, 200);
    auto *button = new AppButton(QStringLiteral("STAMPA"), QStringLiteral("print"), window.get());
    button->setBackgroundColor(QColor(AppColors::green));
    button->setForegroundColor(QColor(Qt::black));
    button->move(0, 120); // away from where earlier tests left the pointer: no hover highlight
    button->show();
    // Sized to its own hint, so the icon and the label sit where the button places them.
    button->resize(button->sizeHint());
    QCoreApplication::processEvents();
    QVERIFY(!button->underMouse());
    QVERIFY(button->iconView()->isVisible());
    QCOMPARE(button->iconView()->size(), QSize(20, 20));
    // The icon ends before the label begins.
    QVERIFY(button->iconView()->geometry().right() < button->labelView()->geometry().left());
    QCOMPARE(button->labelView()->color(), QColor(Qt::black));
    // Four pixels in from the left edge, before the icon, to read the background.
    const QColor px = renderAlone(button).pixelColor(4, button->height() / 2);
    QVERIFY2(sameColor(px, QColor(AppColors::green)), qPrintable(px.name()));
}

void TestComponents::buttonRunsOnPressedOnlyWhenEnabled()
{
    auto window = makeWindow(400, 200);
    auto *button = new AppButton(QStringLiteral("ACCEDI"), window.get());
    button->resize(200, 44);
    button->show();
    int presses = 0;
    button->setOnPressed([&presses] { ++presses; });
    // A click at the centre runs the callback once; the same click on a disabled button does
    // nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(presses, 1);
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(presses, 1);
}

void TestComponents::listTileCutsTitleAfterTwoLines()
{
    auto window = makeWindow(320, 400);
    auto *column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    const QString title
        = QStringLiteral("Kit distribuzione completo con pompa acqua e tendicinghia per motori diesel common rail");
    auto *tile = new AppListTile(QStringLiteral("directions_car"), title, QStringLiteral("Fiat Panda"));
    column->addWidget(tile);
    column->addStretch();
    // The layout is activated after the posted events, so the tile has its real width before
    // anything is measured.
    QCoreApplication::processEvents();
    window->layout()->activate();

    // At this width the title needs at least three lines.
    const int textWidth = tile->titleView()->contentsRect().width();
    // textWidth is the title's own content width, which must lie between 100 and 320.
    QVERIFY(textWidth > 100 && textWidth < 320);
    // Without a limit the title would take at least three lines, so two lines ending in an
    // ellipsis show it was cut.
    QVERIFY(layoutTextLines(title, tile->titleView()->font(), textWidth, 0, false).lines.size() >= 3);

    const QStringList shown = tile->titleView()->displayedLines();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(1).endsWith(kEllipsis), qPrintable(shown.at(1)));
    // title() still gives the whole text.
    QCOMPARE(tile->title(), title);
    QCOMPARE(tile->titleView()->font().pixelSize(), 17);
    QCOMPARE(tile->subtitleView()->font().pixelSize(), 18);
    QCOMPARE(tile->subtitleView()->color(), QColor(AppColors::grey600));
    QCOMPARE(tile->subtitleView()->displayedLines(), QStringList {QStringLiteral("Fiat Panda")});
    // The row is tall enough for both title lines and the subtitle.
    QVERIFY(tile->height() >= tile->titleView()->heightForWidth(textWidth) + tile->subtitleView()->height());
}

void TestComponents::listTileTapRunsAction()
{
    auto window = makeWindow(400, 300);
    auto *tile = new AppListTile(
        QStringLiteral("person"), QStringLiteral("Mario Rossi"), QStringLiteral("333 1234567"), window.get());
    // Sized to heightForWidth at 400 pixels, as a layout would size it.
    tile->resize(400, tile->heightForWidth(400));
    tile->show();
    int taps = 0;
    tile->setOnTap([&taps] { ++taps; });
    // x 60 at half height: a point inside the row, clear of its edges.
    QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(60, tile->height() / 2));
    QCOMPARE(taps, 1);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tile);
    QVERIFY(iface);
    // Reported to screen readers as a button named after its title.
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Mario Rossi"));
}

void TestComponents::cardPlacesChildInsideMarginAndBorder()
{
    auto window = makeWindow(400, 300);
    auto *child = new QLabel(QStringLiteral("Contenuto"));
    auto *card = new AppCard(child, QColor(AppColors::red), window.get());
    card->resize(300, 100);
    card->show();
    QCoreApplication::processEvents();
    // 16 at the sides and 8 at top and bottom, so a 300 × 100 card draws its rectangle at (16, 8),
    // 268 × 84.
    QCOMPARE(card->margin(), QMargins(16, 8, 16, 8));
    QCOMPARE(card->cardRect(), QRect(16, 8, 268, 84));
    // The child lies inside the card rectangle shrunk by one pixel on each side, clear of the
    // border.
    QVERIFY(card->cardRect().adjusted(1, 1, -1, -1).contains(child->geometry()));

    const QImage image = renderAlone(card);
    // The margin stays unpainted, the border is in the given colour, the card is white.
    QCOMPARE(image.pixelColor(4, 50).alpha(), 0);
    // x 16 is the first column of the card rectangle, that is its border; the tolerance of 40
    // allows for antialiasing.
    QVERIFY(sameColor(image.pixelColor(16, 50), QColor(AppColors::red), 40));
    // Near the bottom, at (150, 90), the card is white, unless the label covers that point.
    QVERIFY(sameColor(image.pixelColor(150, 90), Qt::white) || child->geometry().contains(150, 90));
}

// A card is built before it is placed in its list: its content shows once the card is placed, and a child that
// was hidden on purpose is shown by setChild as before.
void TestComponents::cardBuiltBeforePlacementShowsItsContent()
{
    auto window = makeWindow(400, 300);
    auto *column = new QVBoxLayout(window.get());
    auto *content = new QLabel(QStringLiteral("Contenuto"));
    // Made with no parent, as a list builds its cards.
    auto *card = new AppCard(content, QColor(AppColors::grey300));
    QVERIFY(!content->testAttribute(Qt::WA_WState_Polished)); // nothing polished before the card is placed
    column->addWidget(card);
    // QTRY: the content shows once the layout has placed the card and the event loop has run.
    QTRY_VERIFY(content->isVisible());

    auto *hidden = new QLabel(QStringLiteral("Nascosto"));
    hidden->hide();
    // A hidden child given to setChild is shown.
    card->setChild(hidden);
    QVERIFY(hidden->isVisible());

    // A card made empty and given a hidden child before it is placed shows both once placed.
    auto *later = new AppCard;
    auto *explicitlyHidden = new QLabel(QStringLiteral("Altro"));
    explicitlyHidden->hide();
    later->setChild(explicitlyHidden);
    column->addWidget(later);
    QTRY_VERIFY(later->isVisible());
    QVERIFY(explicitlyHidden->isVisible());
}

void TestComponents::iconBadgePaintsRoundedBackground()
{
    // A 26-pixel icon on a 44-pixel square with corner radius 8.
    QLabel *badge = Icons::badge(
        QStringLiteral("inventory_2"), QColor(AppColors::orange800), 26, QColor(AppColors::orange50), 44, 8);
    std::unique_ptr<QLabel> owner(badge);
    QCOMPARE(badge->size(), QSize(44, 44));
    const QImage image = renderAlone(badge);
    // x 2 at mid height: on the background, beside the icon.
    QVERIFY(sameColor(image.pixelColor(2, 22), QColor(AppColors::orange50))); // the edge, beside the icon
    QVERIFY(image.pixelColor(0, 0).alpha() < 128); // a rounded corner
    bool iconColour = false;
    // The icon's colour is looked for in the middle 26 × 26 square, columns and rows 9 to 34, with
    // a tolerance of 8.
    for (int y = 9; y < 35 && !iconColour; ++y)
        for (int x = 9; x < 35 && !iconColour; ++x)
            iconColour = sameColor(image.pixelColor(x, y), QColor(AppColors::orange800), 8);
    QVERIFY(iconColour);

    // Radius 22 is half of 44, so the badge is a circle: (5, 5) lies inside the square but outside
    // the circle, while (22, 2) at the top middle lies inside.
    std::unique_ptr<QLabel> round(Icons::badge(QStringLiteral("assignment"), Qt::red, 24, Qt::green, 44, 22));
    const QImage circle = renderAlone(round.get());
    QVERIFY(circle.pixelColor(5, 5).alpha() < 128); // inside the square, outside the circle
    QVERIFY(sameColor(circle.pixelColor(22, 2), Qt::green));
}

void TestComponents::clickableCardReportsButtonAndClicks()
{
    auto window = makeWindow(400, 300);
    auto *card = new AppCard(new QLabel(QStringLiteral("Officina")), QColor(AppColors::grey300), window.get());
    card->resize(300, 100);
    card->show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
    // Not clickable yet, the card reports itself as a group.
    QCOMPARE(iface->role(), QAccessible::Grouping);

    QSignalSpy clicks(card, &AppCard::clicked);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(150, 50));
    QCOMPARE(clicks.count(), 0); // not clickable yet

    card->setClickable(true);
    card->setAccessibleName(QStringLiteral("Officina"));
    QCOMPARE(iface->role(), QAccessible::Button);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(150, 50));
    QCOMPARE(clicks.count(), 1);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 50)); // in the margin
    QCOMPARE(clicks.count(), 1);
    // A clickable card offers the standard press action to assistive technology.
    QVERIFY(iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The accessible press emits clicked only after the call has returned, on a later turn of the
    // event loop.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.count(), 1); // not inside the accessibility call
    QTRY_COMPARE(clicks.count(), 2);
}

void TestComponents::dashboardCardLooksAndActs()
{
    auto window = makeWindow(800, 400);
    auto *card = new DashboardActionCard(QStringLiteral("NUOVO PREVENTIVO"), QStringLiteral("Accettazione Auto"),
        QStringLiteral("outlined/add_circle_outline"), QColor(AppColors::blueAccent), window.get());
    // Width 250, at the height the card asks for.
    card->resize(250, card->sizeHint().height());
    card->show();
    int taps = 0;
    card->setOnTap([&taps] { ++taps; });
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
    QCOMPARE(taps, 1);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("NUOVO PREVENTIVO"));

    // The shadow falls 4 pixels down, blurred by 8, in the card's own accent colour at 30 %
    // opacity.
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(card->graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->offset(), QPointF(0, 4));
    QCOMPARE(shadow->blurRadius(), 8.0);
    QCOMPARE(shadow->color().rgb(), QColor(AppColors::blueAccent).rgb());
    QVERIFY(qAbs(shadow->color().alphaF() - 0.3) < 0.01);

    QCOMPARE(card->titleView()->font().pixelSize(), 18);
    QCOMPARE(card->titleView()->font().weight(), QFont::Bold);
    QCOMPARE(card->subtitleView()->font().pixelSize(), 12);
    // The subtitle is drawn at 80 % opacity.
    QVERIFY(qAbs(card->subtitleView()->color().alphaF() - 0.8) < 0.01);
    QVERIFY(card->titleView()->alignment() & Qt::AlignHCenter);
}

// ---- Text fields ---------------------------------------------------------------------------------------------

void TestComponents::decimalFieldAcceptsOnlyAmountCharacters()
{
    auto window = makeWindow(400, 200);
    auto *field = new AppTextField(QStringLiteral("Importo (€)"), window.get());
    // The Decimal keyboard type brings an amount filter with it, which the next test takes off.
    field->setKeyboardType(AppTextField::KeyboardType::Decimal);
    field->resize(300, AppTextField::kHeight);
    field->show();
    QStringList changes;
    // Both the callback and the changed signal are watched; each should fire once for each key
    // kept.
    field->setOnChanged([&changes](const QString &text) { changes.append(text); });
    QSignalSpy changedSpy(field, &AppTextField::changed);

    // Letters, '$' and the space are dropped; digits and the comma go through.
    QTest::keyClicks(field, QStringLiteral("1a2b,5$0 x"));
    QCOMPARE(field->text(), QStringLiteral("12,50"));
    // One notice for each of the five characters kept, none for the five dropped keys.
    QCOMPARE(changes, (QStringList {"1", "12", "12,", "12,5", "12,50"}));
    QCOMPARE(changedSpy.count(), 5);

    field->clear();
    QTest::keyClicks(field, QStringLiteral("7.25"));
    // A point is taken as well as a comma.
    QCOMPARE(field->text(), QStringLiteral("7.25"));
}

void TestComponents::decimalFieldWithoutFiltersAcceptsAnything()
{
    auto window = makeWindow(400, 200);
    auto *field = new AppTextField(QStringLiteral("Ore"), window.get());
    field->setKeyboardType(AppTextField::KeyboardType::Decimal);
    // An empty filter list takes away the Decimal type's filter, so anything typed is kept.
    field->setInputFilters({});
    field->show();
    QTest::keyClicks(field, QStringLiteral("1e3x"));
    QCOMPARE(field->text(), QStringLiteral("1e3x"));

    auto *year = new AppTextField(QStringLiteral("Anno"), window.get());
    // The Number type only sets ImhDigitsOnly for on-screen keyboards; with no filter, letters and
    // spaces are kept.
    year->setKeyboardType(AppTextField::KeyboardType::Number);
    year->show();
    QTest::keyClicks(year, QStringLiteral("2019 circa"));
    QCOMPARE(year->text(), QStringLiteral("2019 circa"));
    QVERIFY(year->inputMethodHints() & Qt::ImhDigitsOnly);

    auto *digits = new AppTextField(QStringLiteral("Cifre"), window.get());
    // A field with no keyboard type, given the digitsOnly filter, keeps only the digits: "a1,2.3"
    // becomes "123".
    digits->addInputFilter(AppTextField::digitsOnly());
    digits->show();
    QTest::keyClicks(digits, QStringLiteral("a1,2.3"));
    QCOMPARE(digits->text(), QStringLiteral("123"));
}

void TestComponents::pastedTextIsFiltered()
{
    auto window = makeWindow(400, 200);
    auto *field = new AppTextField(QStringLiteral("Importo"), window.get());
    field->setKeyboardType(AppTextField::KeyboardType::Decimal);
    field->show();
    QApplication::clipboard()->setText(QStringLiteral("€ 1.234,5 circa"));
    // Where the clipboard does not give back what was set, the paste would prove nothing, so the
    // test is skipped.
    if (QApplication::clipboard()->text() != QStringLiteral("€ 1.234,5 circa"))
        QSKIP("no clipboard on this platform");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // The paste goes through the same filter: the euro sign, the spaces and the word are dropped,
    // and the cursor ends after the seven characters kept.
    QCOMPARE(field->text(), QStringLiteral("1.234,5"));
    QCOMPARE(field->cursorPosition(), 7);
}

void TestComponents::capitalisationIsOnlyAKeyboardHint_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("hint"); // Qt::InputMethodHint for an on-screen keyboard
    // None asks the keyboard not to capitalise, Characters asks for capitals, and Words and
    // Sentences set neither of the two hints, as ImhNone shows.
    QTest::newRow("none") << int(AppTextField::Capitalization::None) << "mario rossi" << int(Qt::ImhNoAutoUppercase);
    QTest::newRow("words") << int(AppTextField::Capitalization::Words) << "mario d'annunzio" << int(Qt::ImhNone);
    QTest::newRow("words, a company") << int(AppTextField::Capitalization::Words) << "rossi e figli di forli"
                                      << int(Qt::ImhNone);
    QTest::newRow("characters") << int(AppTextField::Capitalization::Characters) << "ab123cd"
                                << int(Qt::ImhPreferUppercase);
    QTest::newRow("sentences") << int(AppTextField::Capitalization::Sentences) << "affitto. bollette e luce"
                               << int(Qt::ImhNone);
}

void TestComponents::capitalisationIsOnlyAKeyboardHint()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(int, hint);
    auto window = makeWindow(400, 200);
    auto *field = new AppTextField(QStringLiteral("Nome"), window.get());
    // The mode travels as an int in the data table and is cast back here.
    field->setTextCapitalization(static_cast<AppTextField::Capitalization>(mode));
    field->show();
    QTest::keyClicks(field, typed);
    // The field keeps the text exactly as typed.
    QCOMPARE(field->text(), typed);
    QCOMPARE(field->cursorPosition(), int(typed.size()));
    // Only the two capitalisation hints are compared; any other hint the field sets is masked out.
    const Qt::InputMethodHints capitals = Qt::ImhPreferUppercase | Qt::ImhNoAutoUppercase;
    QCOMPARE(int(field->inputMethodHints() & capitals), hint);
}

void TestComponents::programTextIsKeptAsGiven()
{
    AppTextField field(QStringLiteral("Nome"));
    field.setTextCapitalization(AppTextField::Capitalization::Words);
    field.setKeyboardType(AppTextField::KeyboardType::Decimal);
    // Text set by the program passes through neither the Decimal filter nor the capitalisation.
    field.setText(QStringLiteral("mario rossi"));
    QCOMPARE(field.text(), QStringLiteral("mario rossi"));
    QSignalSpy changed(&field, &AppTextField::changed);
    field.setText(QStringLiteral("1500.00"));
    // changed is sent when setText brings a different text.
    QCOMPARE(changed.count(), 1);
    field.setText(QStringLiteral("1500.00"));
    QCOMPARE(changed.count(), 1); // no change, no notice
}

void TestComponents::labelFloatsAndHintShowsWhenFocused()
{
    auto window = makeWindow(400, 200);
    auto *field = new AppTextField(QStringLiteral("Cerca"), window.get());
    field->setHint(QStringLiteral("Nome o Codice ricambio..."));
    field->setPrefixIcon(QStringLiteral("search"));
    // A second focusable field, to take focus away from the one under test.
    auto *other = new QLineEdit(window.get());
    other->move(0, 100);
    field->show();
    other->show();
    // Keyboard focus needs an active window.
    QVERIFY(activate(window.get()));
    other->setFocus();
    QVERIFY(!field->isLabelFloating());
    QVERIFY(field->placeholderText().isEmpty()); // the label rests where the hint would be
    QCOMPARE(field->accessibleName(), QStringLiteral("Cerca"));

    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(field->isLabelFloating());
    // Focused, the label floats and the hint appears as the placeholder.
    QCOMPARE(field->placeholderText(), QStringLiteral("Nome o Codice ricambio..."));
    // The prefix icon stands before the text.
    QVERIFY(field->prefixWidget());
    // The icon's right edge lies left of where the text margin begins.
    QVERIFY(field->prefixWidget()->geometry().right() < field->textMargins().left());

    other->setFocus();
    QTRY_VERIFY(!field->hasFocus());
    field->setText(QStringLiteral("olio"));
    // A field with text keeps its label floating even without focus.
    QVERIFY(field->isLabelFloating());
    // Its preferred height is the fixed kHeight.
    QCOMPARE(field->sizeHint().height(), AppTextField::kHeight);
}

void TestComponents::readOnlyFieldReportsTaps()
{
    auto window = makeWindow(400, 200);
    auto *field = new AppTextField(QStringLiteral("Data Fattura"), window.get());
    field->setReadOnly(true);
    field->setPrefixIcon(QStringLiteral("calendar_month"));
    field->resize(300, AppTextField::kHeight);
    field->show();
    int taps = 0;
    field->setOnTap([&taps] { ++taps; });
    QSignalSpy tapped(field, &AppTextField::tapped);
    // Two clicks anywhere in the field are two taps, reported both to the callback and by the
    // tapped signal.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(150, 30));
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(100, 30));
    QCOMPARE(taps, 2);
    QCOMPARE(tapped.count(), 2);
    // Typed keys change nothing in a read-only field.
    QTest::keyClicks(field, QStringLiteral("01/01/2024"));
    QVERIFY(field->text().isEmpty());
}

void TestComponents::fieldTakesFocusWhenShown()
{
    auto window = makeWindow(400, 200);
    // Activated first, so that focus can move at all.
    QVERIFY(activate(window.get()));
    auto *first = new QLineEdit(window.get());
    first->show();
    first->setFocus();
    auto *field = new AppTextField(QStringLiteral("Targa o Nome Cliente..."), window.get());
    // Asked to take focus when shown, the field takes it from the line edit focused before it.
    field->setTakeFocus(true);
    field->move(0, 60);
    field->show();
    QTRY_VERIFY(field->hasFocus());
    // Only the first time it is shown.
    first->setFocus();
    field->hide();
    field->show();
    // Twenty milliseconds for any deferred focus request to arrive; the first line edit must keep
    // focus.
    QTest::qWait(20);
    QVERIFY(first->hasFocus());
}

void TestComponents::suffixViewMakesRoomAndFollowsVisibility()
{
    auto window = makeWindow(400, 200);
    auto *field = new AppTextField(QStringLiteral("Cerca per nome o telefono..."), window.get());
    auto *clear = new QToolButton;
    clear->setIcon(Icons::icon(QStringLiteral("clear"), Qt::gray));
    clear->setFixedSize(32, 32);
    // Hidden before it is handed over, so the field can be seen following its visibility.
    clear->hide();
    field->setSuffix(clear);
    field->resize(300, AppTextField::kHeight);
    field->show();
    QCoreApplication::processEvents();
    QVERIFY(!clear->isVisible());
    // The right text margin while the suffix is hidden.
    const int narrow = field->textMargins().right();
    clear->setVisible(true);
    QCoreApplication::processEvents();
    QVERIFY(clear->isVisible());
    // Shown, the suffix widens the right margin to at least its own width and sits inside that
    // margin, within the field.
    QVERIFY(field->textMargins().right() > narrow);
    QVERIFY(field->textMargins().right() >= clear->width());
    QVERIFY(clear->geometry().right() < field->width());
    QVERIFY(clear->geometry().left() >= field->width() - field->textMargins().right());
    clear->hide();
    QCoreApplication::processEvents();
    // Hidden again, the margin returns exactly to what it was.
    QCOMPARE(field->textMargins().right(), narrow);
}

void TestComponents::obscuredFieldHidesText()
{
    AppTextField field(QStringLiteral("Password"));
    // setObscureText switches the echo mode between Password and Normal.
    field.setObscureText(true);
    QVERIFY(field.obscureText());
    QCOMPARE(field.echoMode(), QLineEdit::Password);
    field.setObscureText(false);
    QCOMPARE(field.echoMode(), QLineEdit::Normal);
}

// ---- Dialogs -------------------------------------------------------------------------------------------------

void TestComponents::formDialogWidthRule_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    // The rows pin the rule: up to a 600-wide window the dialog takes 95 % of it (600 gives 570,
    // 300 gives 285); above that, the requested width capped at the window less 32 (601 gives 569,
    // 650 gives 618, 1000 gives 700).
    QTest::newRow("wide window") << 1000 << 700 << 700;
    QTest::newRow("600 is narrow") << 600 << 700 << 570;
    QTest::newRow("601 takes the width, less the margins") << 601 << 700 << 569;
    QTest::newRow("500 in a wide window") << 1000 << 500 << 500;
    QTest::newRow("small window") << 300 << 500 << 285;
    QTest::newRow("requested wider than the window") << 650 << 700 << 618;
}

void TestComponents::formDialogWidthRule()
{
    QFETCH(int, windowWidth);
    QFETCH(int, requested);
    QFETCH(int, expected);
    // dialogWidth is a plain function of the window width and the requested width.
    QCOMPARE(FormDialog::dialogWidth(windowWidth, requested), expected);
}

void TestComponents::formDialogInRealWindow_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("expected");
    QTest::newRow("1000") << 1000 << 700;
    QTest::newRow("600") << 600 << 570;
}

void TestComponents::formDialogInRealWindow()
{
    QFETCH(int, windowWidth);
    QFETCH(int, expected);
    auto window = makeWindow(windowWidth, 700);
    auto *page = new QWidget(window.get());
    // The dialog's parent is a page inside the window, yet its width must still come from the
    // window: 600 gives 570.
    FormDialog dialog(QStringLiteral("Nuovo Cliente"), new AppTextField(QStringLiteral("Telefono *")), 700, page);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.width(), expected);
    QCOMPARE(dialog.titleView()->text(), QStringLiteral("Nuovo Cliente"));
    QCOMPARE(dialog.titleView()->font().pixelSize(), 17);
    QCOMPARE(dialog.titleView()->color(), QColor(AppColors::blueGrey));
    // Never taller than the window less the top and bottom margins.
    QVERIFY(dialog.height() <= 700 - 2 * FormDialog::kTopBottomMargin);
    // Centred over the window.
    const QPoint windowCentre = window->mapToGlobal(window->rect().center());
    QVERIFY(qAbs(dialog.geometry().center().x() - windowCentre.x()) <= 1);

    // The window grows: the dialog follows the rule.
    window->resize(1200, 700);
    QCoreApplication::processEvents();
    // After the resize 1200 counts as wide, so the dialog takes the requested 700.
    QCOMPARE(dialog.width(), 700);
}

void TestComponents::formDialogScrollsTallContent()
{
    auto window = makeWindow(1000, 500);
    // Sixty rows in a 500-high window.
    FormDialog dialog(QStringLiteral("Lungo"), tallContent(60), 500, window.get());
    dialog.setActions({new AppButton(QStringLiteral("SALVA"))});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The tall content makes the dialog exactly as tall as the margins allow, and the rest
    // scrolls.
    QCOMPARE(dialog.height(), 500 - 2 * FormDialog::kTopBottomMargin);
    QVERIFY(dialog.scrollArea()->verticalScrollBar()->maximum() > 0);
    // The actions stay visible below the scrolling area.
    QWidget *save = dialog.actionWidgets().first();
    QVERIFY(save->isVisible());
    // The button's bottom edge, in dialog coordinates, is inside the dialog.
    QVERIFY(save->mapTo(&dialog, QPoint(0, save->height())).y() <= dialog.height());
}

void TestComponents::formDialogCloseCrossRejects()
{
    auto window = makeWindow(1000, 700);
    FormDialog dialog(QStringLiteral("Modifica"), new QLabel(QStringLiteral("x")), 500, window.get());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    // finished carries the result code as its argument.
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestComponents::formDialogActionsAlignRight()
{
    auto window = makeWindow(1000, 700);
    FormDialog dialog(QStringLiteral("Azioni"), new QLabel(QStringLiteral("x")), 500, window.get());
    auto *cancel = new QPushButton(QStringLiteral("ANNULLA"));
    auto *save = new AppButton(QStringLiteral("SALVA"));
    dialog.setActions({cancel, save});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int right = save->mapTo(&dialog, QPoint(save->width(), 0)).x();
    // The last action's right edge lies one padding in from the dialog's right edge.
    QCOMPARE(right, dialog.width() - FormDialog::kPadding);
    // The first action is in the right half too: all actions are pushed to the right.
    QVERIFY(cancel->mapTo(&dialog, QPoint(0, 0)).x() > dialog.width() / 2);

    // A flexible gap pushes what follows to the right and leaves the first action at the left.
    auto *remove = new QPushButton(QStringLiteral("Elimina"));
    // nullptr in the action list stands for the flexible gap.
    dialog.setActions({remove, nullptr, cancel, save});
    QCoreApplication::processEvents();
    // The layout is activated so that the new actions are placed before being measured.
    dialog.layout()->activate();
    QCOMPARE(remove->mapTo(&dialog, QPoint(0, 0)).x(), FormDialog::kPadding);
    QCOMPARE(save->mapTo(&dialog, QPoint(save->width(), 0)).x(), dialog.width() - FormDialog::kPadding);
}

void TestComponents::enterInFieldDoesNotPressAction()
{
    auto window = makeWindow(1000, 700);
    auto *field = new AppTextField(QStringLiteral("Nome"));
    FormDialog dialog(QStringLiteral("Nuovo"), field, 500, window.get());
    auto *remove = new QPushButton(QStringLiteral("Elimina"));
    auto *save = new AppButton(QStringLiteral("SALVA"));
    // The remove button is a plain QPushButton, which Qt makes auto-default inside a QDialog;
    // Return and Enter in the field must still press neither button.
    dialog.setActions({remove, nullptr, save});
    QSignalSpy removeSpy(remove, &QPushButton::clicked);
    QSignalSpy saveSpy(save, &QPushButton::clicked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    QCOMPARE(removeSpy.count(), 0);
    QCOMPARE(saveSpy.count(), 0);
    QVERIFY(dialog.isVisible());
}

void TestComponents::appDialogContentWidth_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("expected");
    // 60 % of the window, at most 700: 2000 gives 700, 1000 gives 600 and 500 gives 300.
    QTest::newRow("2000") << 2000 << 700;
    QTest::newRow("1000") << 1000 << 600;
    QTest::newRow("500") << 500 << 300;
}

void TestComponents::appDialogContentWidth()
{
    QFETCH(int, windowWidth);
    QFETCH(int, expected);
    QCOMPARE(AppDialog::contentWidth(windowWidth), expected);

    auto window = makeWindow(windowWidth, 800);
    AppDialog dialog(QStringLiteral("Sei sicuro?"),
        new QLabel(QStringLiteral("Vuoi eliminare definitivamente questo articolo dal catalogo?")), window.get());
    dialog.setActions({new QPushButton(QStringLiteral("ANNULLA")), new AppButton(QStringLiteral("SI, ELIMINA"))});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The content width shows as the width of the dialog's scroll area.
    QCOMPARE(dialog.scrollArea()->width(), expected);
    QCOMPARE(dialog.titleView()->font().weight(), QFont::Bold);
    QVERIFY(dialog.width() < windowWidth);
}

void TestComponents::pageDialogWidthRule_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("expected");
    // Up to 700 the panel takes 95 % of the window (700 gives 665, 400 gives 380); above that, a
    // fixed 650.
    QTest::newRow("700") << 700 << 665;
    QTest::newRow("701") << 701 << 650;
    QTest::newRow("1400") << 1400 << 650;
    QTest::newRow("400") << 400 << 380;
}

void TestComponents::pageDialogWidthRule()
{
    QFETCH(int, windowWidth);
    QFETCH(int, expected);
    QCOMPARE(PageDialog::panelWidth(windowWidth), expected);
}

void TestComponents::pageDialogInRealWindow_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("expected");
    QTest::newRow("700") << 700 << 665;
    QTest::newRow("701") << 701 << 650;
}

void TestComponents::pageDialogInRealWindow()
{
    QFETCH(int, windowWidth);
    QFETCH(int, expected);
    auto window = makeWindow(windowWidth, 600);
    auto *page = new QWidget(window.get());
    auto *search = new AppTextField;
    search->setHint(QStringLiteral("Nome o Codice ricambio..."));
    auto *dialog = new PageDialog(QStringLiteral("Cerca Ricambio"), search, new QLabel(QStringLiteral("vuoto")), page);
    // Kept after closing, so the test can inspect it and delete it itself at the end.
    dialog->setDeleteOnClose(false);
    dialog->open();
    QCoreApplication::processEvents();
    // Opened with a page as its parent, the dialog moves onto the window and covers all of it.
    QCOMPARE(dialog->parentWidget(), window.get());
    QCOMPARE(dialog->geometry(), window->rect());
    QCOMPARE(dialog->panel()->width(), expected);
    QCOMPARE(dialog->panel()->y(), PageDialog::kTopGap);
    QCOMPARE(dialog->panel()->height(), 600 - PageDialog::kTopGap - PageDialog::kBottomGap);
    // Centred: (700 − 665) / 2 = 17 and (701 − 650) / 2 = 25.
    QCOMPARE(dialog->panel()->x(), (windowWidth - expected) / 2);
    QCOMPARE(dialog->titleView()->text(), QStringLiteral("Cerca Ricambio"));
    // The header stands below the title, the body below the header.
    QVERIFY(search->mapTo(dialog->panel(), QPoint(0, 0)).y() > dialog->titleView()->geometry().bottom());
    // The body starts at least 10 pixels below the header.
    QVERIFY(dialog->body()->geometry().top() >= search->geometry().bottom() + 10);

    // The rest of the window is dimmed with black at 54 %.
    const QImage image = window->grab().toImage();
    const QColor dim = image.pixelColor(5, 5);
    // A point outside the panel is darkened by the dimming.
    QVERIFY(dim.lightness() < 130);

    // Resizing the window resizes the dialog with it, and 1200 is past 700, so the panel is 650.
    window->resize(1200, 800);
    QCoreApplication::processEvents();
    QCOMPARE(dialog->geometry(), window->rect());
    QCOMPARE(dialog->panel()->width(), 650);
    delete dialog;
}

void TestComponents::pageDialogTapOutsideClosesWithoutResult()
{
    auto window = makeWindow(900, 600);
    auto *dialog
        = new PageDialog(QStringLiteral("Cerca"), new QLineEdit, new QLabel(QStringLiteral("x")), window.get());
    // By default the dialog deletes itself on close; the QPointer shows when.
    QPointer<PageDialog> guard(dialog);
    QSignalSpy finished(dialog, &PageDialog::finished);
    dialog->open();
    QCoreApplication::processEvents();

    // A tap inside the panel does not close it.
    QTest::mouseClick(dialog->panel(), Qt::LeftButton, {}, QPoint(dialog->panel()->width() / 2, 200));
    QCOMPARE(finished.count(), 0);
    QVERIFY(dialog->isOpen());

    // A tap at (20, 300), outside the panel on the dimmed part, closes the dialog once with an
    // invalid QVariant: no result.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(20, 300));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!finished.first().first().isValid());
    QVERIFY(!dialog->isVisible());
    QTRY_VERIFY(guard.isNull()); // it deletes itself
}

void TestComponents::pageDialogExecGivesResult()
{
    auto window = makeWindow(900, 600);
    auto *dialog
        = new PageDialog(QStringLiteral("Cerca"), new QLineEdit, new QLabel(QStringLiteral("x")), window.get());
    // The single shot runs once exec has started its loop, closing with a value that exec then
    // returns.
    QTimer::singleShot(0, dialog, [dialog] { dialog->close(QStringLiteral("AB123CD")); });
    const QVariant result = dialog->exec();
    QCOMPARE(result.toString(), QStringLiteral("AB123CD"));

    auto *second
        = new PageDialog(QStringLiteral("Cerca"), new QLineEdit, new QLabel(QStringLiteral("x")), window.get());
    // Closing with the close button gives exec an invalid result.
    QTimer::singleShot(0, second, [second] { QTest::mouseClick(second->closeButton(), Qt::LeftButton); });
    QVERIFY(!second->exec().isValid());
}

void TestComponents::pageDialogEscapeCloses()
{
    auto window = makeWindow(900, 600);
    QVERIFY(activate(window.get()));
    auto *field = new AppTextField;
    field->setTakeFocus(true);
    auto *dialog = new PageDialog(QStringLiteral("Cerca"), field, new QLabel(QStringLiteral("x")), window.get());
    QSignalSpy finished(dialog, &PageDialog::finished);
    dialog->open();
    // The field takes focus when the dialog opens; Escape there closes it with no result.
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Escape);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!finished.first().first().isValid());
}

// ---- Message bars --------------------------------------------------------------------------------------------

void TestComponents::barKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("durationMs");
    // Kinds 0, 1 and 2 are the error, warning and success bars; each row gives the colour and
    // duration the host must report.
    QTest::newRow("error") << 0 << QColor(0xC6, 0x28, 0x28) << 5000;
    QTest::newRow("warning") << 1 << QColor(0xEF, 0x6C, 0x00) << 5000;
    QTest::newRow("success") << 2 << QColor(0x4C, 0xAF, 0x50) << 2000;
}

void TestComponents::barKinds()
{
    QFETCH(int, kind);
    QFETCH(QColor, color);
    QFETCH(int, durationMs);
    auto window = makeWindow(1000, 700);
    auto *page = new QWidget(window.get());
    const QString text = QStringLiteral("Messaggio di prova");
    switch (kind) {
    case 0:
        // Asked for through a page, a child of the window.
        showErrorSnack(page, text);
        break;
    case 1:
        showWarningSnack(page, text);
        break;
    default:
        showSuccessSnack(page, text);
    }
    MessageBarHost *host = MessageBarHost::find(window.get());
    QVERIFY(host);
    // The host is placed on the top-level window, not on the page the bar was asked for from.
    QCOMPARE(host->parentWidget(), window.get());
    QVERIFY(host->isVisible());
    QCOMPARE(host->currentText(), text);
    QCOMPARE(host->currentColor(), color);
    QCOMPARE(host->currentDurationMs(), durationMs);
    // 450 wide, centred, floating just above the bottom.
    QCOMPARE(host->width(), MessageBarHost::kWidth);
    QCOMPARE(host->x(), (1000 - 450) / 2);
    // QRect::bottom() is y + height − 1, hence the − 1: the bar's last row is kBottomMargin above
    // the window's last row; above, x is (1000 − 450) / 2 = 275.
    QCOMPARE(host->geometry().bottom(), 700 - 1 - MessageBarHost::kBottomMargin);
    // Painted in its colour, with the text in white.
    const QImage image = renderAlone(host);
    // x 20 at mid height, clear of the rounded corners and the text.
    QVERIFY(sameColor(image.pixelColor(20, host->height() / 2), color));
    QVERIFY(image.pixelColor(0, 0).alpha() < 128); // rounded corner
    auto *label = host->findChild<AppText *>();
    QCOMPARE(label->text(), text);
    QCOMPARE(label->color(), QColor(Qt::white));
    QCOMPARE(label->font().weight(), QFont::Bold);
    QVERIFY(label->alignment() & Qt::AlignHCenter);
}

void TestComponents::barLetsPressesThrough()
{
    // A bar floats over the page's bottom button; a press where the bar is reaches the button.
    auto window = makeWindow(1000, 700);
    auto *button = new QPushButton(QStringLiteral("SALVA"), window.get());
    button->setGeometry(0, 600, 1000, 100);
    button->show();
    showSuccessSnack(window.get(), QStringLiteral("Kit Aggiunto"));
    MessageBarHost *host = MessageBarHost::find(window.get());
    QVERIFY(host && host->isVisible());
    QVERIFY(host->geometry().intersects(button->geometry()));
    // childAt at the bar's centre answers the button below, not the bar, so the bar takes no
    // presses there.
    QCOMPARE(window->childAt(host->geometry().center()), button);
}

void TestComponents::successBarsShowOneAfterAnother()
{
    auto window = makeWindow(1000, 700);
    showSuccessSnack(window.get(), QStringLiteral("Cliente salvato"));
    MessageBarHost *host = MessageBarHost::find(window.get());
    // Spies made after the first bar, so they count only what follows.
    QSignalSpy shown(host, &MessageBarHost::barShown);
    QSignalSpy hidden(host, &MessageBarHost::barHidden);
    showSuccessSnack(window.get(), QStringLiteral("Veicolo salvato"));

    QCOMPARE(host->currentText(), QStringLiteral("Cliente salvato"));
    // The second bar waits while the first is showing.
    QCOMPARE(host->queuedTexts(), QStringList {QStringLiteral("Veicolo salvato")});
    QCOMPARE(host->currentDurationMs(), 2000);

    // The first goes by itself after its time, then the second shows for its own.
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 5000);
    // The first bar's 2000 ms end well within the 5000 ms the wait allows; by then exactly one bar
    // has hidden, the first.
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(hidden.first().first().toString(), QStringLiteral("Cliente salvato"));
    QCOMPARE(shown.first().first().toString(), QStringLiteral("Veicolo salvato"));
    QCOMPARE(host->currentText(), QStringLiteral("Veicolo salvato"));
    QCOMPARE(host->queuedCount(), 0);
    QCOMPARE(host->currentDurationMs(), 2000);

    // finishCurrent ends the bar at once, leaving nothing showing and the host hidden.
    host->finishCurrent();
    QVERIFY(!host->isShowingBar());
    QVERIFY(!host->isVisible());
    QCOMPARE(host->currentText(), QString());

    // A new bar shows at once when none is visible.
    showWarningSnack(window.get(), QStringLiteral("Compila i campi"));
    QCOMPARE(host->currentText(), QStringLiteral("Compila i campi"));
    QCOMPARE(MessageBarHost::find(window.get()), host); // one host per window
}

void TestComponents::barFromDialogGoesToMainWindow()
{
    auto window = makeWindow(1000, 700);
    auto *field = new AppTextField(QStringLiteral("Nome"));
    auto *dialog = new FormDialog(QStringLiteral("Nuovo"), field, 500, window.get());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Asked for from a field inside the dialog.
    showWarningSnack(field, QStringLiteral("Il nome è obbligatorio"));
    // The dialog closes right after: the bar belongs to the window and stays.
    dialog->close();
    delete dialog;
    MessageBarHost *host = MessageBarHost::find(window.get());
    QVERIFY(host);
    QCOMPARE(host->currentText(), QStringLiteral("Il nome è obbligatorio"));
    QVERIFY(host->isVisible());
}

void TestComponents::refusalsGoWhenTheirDialogIsAccepted_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("waiting");
    QTest::newRow("accepted") << true << "Salvato!" << QStringList();
    QTest::newRow("cancelled") << false << "Il nome è obbligatorio"
                               << QStringList {"Salvato!", "ATTENZIONE: Importo non valido!"};
}

// The error and warning bars a dialog showed for what it refused go once its action goes through (it is accepted),
// the one shown and those waiting; a bar of the page, and any bar when the dialog is cancelled, stay.
void TestComponents::refusalsGoWhenTheirDialogIsAccepted()
{
    QFETCH(bool, accepted);
    auto window = makeWindow(1000, 700);
    auto *field = new AppTextField(QStringLiteral("Nome"));
    QPointer<FormDialog> dialog = new FormDialog(QStringLiteral("Nuovo"), field, 500, window.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Three bars: a warning from the dialog's field, a success from the window and an error from
    // the dialog itself; the first shows, the other two wait in that order.
    showWarningSnack(field, QStringLiteral("Il nome è obbligatorio"));
    showSuccessSnack(window.get(), QStringLiteral("Salvato!"));
    showErrorSnack(dialog, QStringLiteral("ATTENZIONE: Importo non valido!"));
    if (accepted)
        dialog->accept();
    else
        dialog->reject();
    // Accepted or rejected, the dialog closes and, having WA_DeleteOnClose, deletes itself.
    QTRY_VERIFY(dialog.isNull());
    MessageBarHost *host = MessageBarHost::find(window.get());
    // Accepted, only the window's success is left; cancelled, every bar stays where it was.
    QTEST(host->currentText(), "shown");
    QTEST(host->queuedTexts(), "waiting");
}

void TestComponents::barStaysAboveOpenedPageDialog()
{
    auto window = makeWindow(1000, 700);
    showErrorSnack(window.get(), QStringLiteral("Errore"));
    MessageBarHost *host = MessageBarHost::find(window.get());
    auto *dialog
        = new PageDialog(QStringLiteral("Cerca"), new QLineEdit, new QLabel(QStringLiteral("x")), window.get());
    dialog->open();
    QCoreApplication::processEvents();
    // Siblings are stacked in the order of the window's children: the last one is drawn on top. (The bar lets
    // presses through, so a hit test cannot tell.)
    const QObjectList stack = window->children();
    QVERIFY(host->isVisible() && dialog->isVisible());
    QVERIFY(stack.indexOf(host) > stack.indexOf(dialog));
    dialog->close();
}

void TestComponents::barIsReadByScreenReaders()
{
    auto window = makeWindow(1000, 700);
    showSuccessSnack(window.get(), QStringLiteral("Backup completato"));
    MessageBarHost *host = MessageBarHost::find(window.get());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(host);
    QVERIFY(iface);
    // Announced as an alert whose name is the bar's text.
    QCOMPARE(iface->role(), QAccessible::AlertMessage);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Backup completato"));
}

// ---- List screens --------------------------------------------------------------------------------------------

void TestComponents::listControllersPageNearEnd()
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    ListScreenControllers controllers;
    int requests = 0;
    // The request runs when the scroll value comes near the end of the range.
    controllers.attachScrollBar(&bar, [&requests] { ++requests; });
    QVERIFY(controllers.isScrollListenerAttached());
    bar.setValue(799);
    QCOMPARE(requests, 0);
    // On a 0 to 1000 range the threshold lies between 799 and 800; each value past it asks again,
    // 1000 a second time, and going back up asks nothing.
    bar.setValue(800);
    QCOMPARE(requests, 1);
    bar.setValue(1000);
    QCOMPARE(requests, 2);
    bar.setValue(100);
    QCOMPARE(requests, 2);
}

void TestComponents::listControllersDebounceSearch()
{
    ListScreenControllers controllers;
    QStringList searches;
    // A 20 ms delay keeps the test short; restarting before it runs out replaces the first search,
    // so only "ab" is searched.
    controllers.restartSearchDebounce([&searches] { searches.append(QStringLiteral("a")); }, 20);
    QVERIFY(controllers.isSearchPending());
    controllers.restartSearchDebounce([&searches] { searches.append(QStringLiteral("ab")); }, 20);
    QTRY_COMPARE(searches, QStringList {QStringLiteral("ab")});
    QVERIFY(!controllers.isSearchPending());
    // The delay the screens use by default.
    QCOMPARE(ListScreenControllers::kSearchDelayMs, 300);
}

void TestComponents::disposeReleasesControllers()
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    ListScreenControllers controllers;
    int requests = 0;
    int searches = 0;
    controllers.attachScrollBar(&bar, [&requests] { ++requests; });
    controllers.restartSearchDebounce([&searches] { ++searches; }, 10);

    // Disposing stops the pending search and detaches the scroll listener: neither fires
    // afterwards.
    disposeListScreenControllers(controllers);
    QVERIFY(controllers.isDisposed());
    QVERIFY(!controllers.isSearchPending());
    QVERIFY(!controllers.isScrollListenerAttached());
    bar.setValue(1000);
    QCOMPARE(requests, 0);
    // Four times the 10 ms delay, and the disposed search has still not run.
    QTest::qWait(40);
    QCOMPARE(searches, 0);
    // Disposing twice, or with nothing set, is harmless.
    disposeListScreenControllers(controllers);
    ListScreenControllers empty;
    disposeListScreenControllers(empty);
    QVERIFY(empty.isDisposed());
}

QTEST_MAIN(TestComponents)
namespace {
// A list of the program's own kind: a scroll area subclass.
class ListArea : public QScrollArea
{
    Q_OBJECT
public:
    using QScrollArea::QScrollArea;
};
} // namespace

void TestComponents::scrollAreaKeepsItsAccessibleChildren_data()
{
    QTest::addColumn<bool>("subclass");
    // The plain class, and a subclass whose Q_OBJECT gives it a class name of its own, so the
    // check also covers a class name other than QScrollArea.
    QTest::newRow("QScrollArea") << false;
    QTest::newRow("subclass") << true;
}

// A screen reader counts a scroll area's children and then asks for them one by one; a page going out of view in
// between (its scroll bar hidden with it) must not leave it asking for a child that is no longer counted.
void TestComponents::scrollAreaKeepsItsAccessibleChildren()
{
    QFETCH(bool, subclass);
    installAccessibleInterfaces();
    auto window = makeWindow(300, 200);
    QScrollArea *area = subclass ? new ListArea(window.get()) : new QScrollArea(window.get());
    area->setWidget(tallContent(60));
    area->setGeometry(0, 0, 300, 200);
    area->show();
    // Sixty rows overflow 200 pixels, so the vertical scroll bar shows.
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(area);
    QVERIFY(iface);
    const int counted = iface->childCount();
    QVERIFY(counted >= 2); // the viewport and the vertical scroll bar
    QCOMPARE(brokenAccessibleTree(iface), QString());

    // Hiding the window hides the scroll bar, yet the count read before must stay good.
    window->hide();
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QCOMPARE(iface->childCount(), counted);
    // Every index below the old count still gives a valid child; at and past it there is none.
    for (int i = 0; i < counted; ++i)
        QVERIFY(iface->child(i) && iface->child(i)->isValid());
    QVERIFY(!iface->child(counted));
    QVERIFY(!iface->child(counted + 5));
    QCOMPARE(brokenAccessibleTree(iface), QString());
}

void TestComponents::dialogStandsWhereItIsShownHoweverOpened_data()
{
    QTest::addColumn<bool>("throughAccessibility");
    QTest::addColumn<bool>("formDialog");
    QTest::newRow("mouse, form dialog") << false << true;
    QTest::newRow("accessible press, form dialog") << true << true;
    QTest::newRow("mouse, simple dialog") << false << false;
    QTest::newRow("accessible press, simple dialog") << true << false;
}

// However a dialog is opened, assistive technology finds it where it is drawn, centred over the window, and the page
// behind it is dimmed once and evenly: no shadow or dimming stands anywhere else.
// CTest runs this check twice: offscreen, and on a virtual display under openbox (tst_components_window_manager),
// where a window manager places, frames and reports the new window. The race that RoundedDialog::confirmPlace
// mends (a manager that reports its frame's origin for the new dialog) could not be brought about there: with the
// re-placement taken out, every row still passes under openbox. So this check guards the placement by mouse, by an
// accessible press and over a real window manager, not the race itself.
void TestComponents::dialogStandsWhereItIsShownHoweverOpened()
{
    QFETCH(bool, throughAccessibility);
    QFETCH(bool, formDialog);
    auto window = makeWindow(1000, 700);
    // Moved away from the screen's corner; the QTRY below waits until the window is reported at
    // that position.
    window->move(120, 90);
    window->setStyleSheet(QStringLiteral("background: white;"));
    // Away from the screen's corner, so that a dialog taken to stand at (0, 0) shows.
    QTRY_VERIFY(window->mapToGlobal(QPoint(0, 0)).x() >= 120 && window->mapToGlobal(QPoint(0, 0)).y() >= 90);

    auto *card = new AppCard(new QLabel(QStringLiteral("Olio motore")), QColor(AppColors::grey300), window.get());
    card->setClickable(true);
    card->setAccessibleName(QStringLiteral("Olio motore"));
    card->setGeometry(20, 20, 400, 100);
    card->show();
    QPointer<ContentDialog> dialog;
    // The dialog is made in the card's clicked handler, with the card as its parent, and deletes
    // itself on close.
    connect(card, &AppCard::clicked, card, [&] {
        if (formDialog)
            dialog = new FormDialog(QStringLiteral("Modifica Ricambio"), tallContent(4), 700, card);
        else
            dialog = new AppDialog(QStringLiteral("Elimina Ricambio"), tallContent(2), card);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });

    if (throughAccessibility) {
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(card);
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!dialog); // opened once the call has returned
    } else {
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(200, 50));
    }
    QTRY_VERIFY(dialog && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    // Where the dialog must stand: centred over the window, in global coordinates.
    const QPoint centred = window->mapToGlobal(
        QPoint((window->width() - dialog->width()) / 2, (window->height() - dialog->height()) / 2));
    const QRect reported = QAccessible::queryAccessibleInterface(dialog)->rect();
    // The accessible rectangle may be off by at most 4 pixels, the x and y differences added
    // together.
    QVERIFY2((reported.topLeft() - centred).manhattanLength() <= 4,
        qPrintable(QStringLiteral("reported at %1,%2, drawn at %3,%4")
                       .arg(reported.x())
                       .arg(reported.y())
                       .arg(centred.x())
                       .arg(centred.y())));
    QCOMPARE(reported.size(), dialog->size());
    // The widget's own position must agree exactly with what it reports.
    QCOMPARE(dialog->geometry().topLeft(), reported.topLeft());

    // One dimming layer over the whole window.
    QList<QWidget *> layers;
    for (QWidget *child : window->findChildren<QWidget *>(QStringLiteral("dialogBackdrop"), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            layers.append(child);
    QCOMPARE(layers.size(), 1);
    QCOMPARE(layers.first()->geometry(), window->rect());
    // The backdrop reports the same layers that were found on the window.
    QCOMPARE(dialog->backdrop()->layers(), layers);

    // Away from the dialog and its shadow the page is dimmed once (white under black at 54 %: about 117), in the
    // top-left corner as much as anywhere else.
    const QImage page = window->grab().toImage();
    // Points within 30 pixels of the dialog are skipped, since its shadow reaches there.
    const QRect aroundDialog
        = QRect(window->mapFromGlobal(reported.topLeft()), reported.size()).adjusted(-30, -30, 30, 30);
    for (const QPoint &p : {QPoint(5, 5), QPoint(dialog->width() / 4, dialog->height() / 4),
             QPoint(dialog->width() / 2, 60), QPoint(995, 695), QPoint(5, 695)}) {
        if (aroundDialog.contains(p))
            continue;
        const int red = page.pixelColor(p).red();
        // Every point checked must be about 117, within 3.
        QVERIFY2(qAbs(red - 117) <= 3, qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(red)));
    }
    // The shadow stands under the dialog's lower edge, where the dialog is.
    const QPoint below = window->mapFromGlobal(dialog->mapToGlobal(QPoint(dialog->width() / 2, dialog->height() + 3)));
    QVERIFY(page.pixelColor(below).red() < 117 - 5);
    // Rejecting closes the dialog, which then deletes itself.
    dialog->reject();
    QTRY_VERIFY(dialog.isNull());
}

#include "tst_components.moc"
