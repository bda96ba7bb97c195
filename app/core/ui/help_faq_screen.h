#pragma once

#include "scaffold.h"

#include <QList>
#include <utility>

class FaqEntryTile;

// The help page "Guida e FAQ": the fixed questions and answers, each opening in place. Pushed from the about
// page, to which its back arrow returns.
class HelpFaqScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit HelpFaqScreen(QWidget *parent = nullptr);

    // The questions and answers, in the order shown.
    static QList<std::pair<QString, QString>> entries();
    QList<FaqEntryTile *> tiles() const;
};
