#pragma once

#include "progress_indicator.h"

#include <QList>
#include <QString>
#include <QVBoxLayout>

class AppText;
class QScrollArea;
class QWidget;

// Pieces of the list pages of suppliers and purchase invoices.

// The grey centred text (size 18) a list page shows instead of an empty list.
AppText *makeEmptyListText(const QString &text, QWidget *parent);
// A frameless scrolling column of cards, with room under the last one for the floating button; `cards` receives
// the column's layout, which ends in a stretch.
QScrollArea *makeCardListArea(const QString &objectName, QVBoxLayout **cards, QWidget *parent, int top = 0);

// Takes the cards after the first `keep` off the column and deletes them.
template<class Card> void dropCards(QVBoxLayout *layout, QList<Card *> &cards, qsizetype keep = 0)
{
    while (cards.size() > keep) {
        Card *card = cards.takeLast();
        layout->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
}
