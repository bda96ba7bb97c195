#pragma once

#include "app_text_field.h"
#include "scaffold.h"

#include <QList>

class InProgressQuoteCard;
class JobListView;
class ListScreenControllers;

// The search field of the jobs in progress: "Cerca per Targa o Cliente...", a search icon, a white fill and
// rounder corners (radius 15).
class JobsInProgressSearchField : public AppTextField
{
    Q_OBJECT
public:
    explicit JobsInProgressSearchField(QWidget *parent = nullptr);
};

// "Preventivi e Lavori in Corso": every quote not delivered yet, across all customers, newest first, 50 at a
// time from AppDataState, searched by plate or customer 300 ms after the last change of the field. A tap on a
// row opens the vehicle's job history.
class JobsInProgressScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit JobsInProgressScreen(QWidget *parent = nullptr);
    ~JobsInProgressScreen() override;

    JobsInProgressSearchField *searchField() const { return m_search; }
    JobListView *listView() const { return m_list; }
    QList<InProgressQuoteCard *> cards() const;
    ListScreenControllers *controllers() const { return m_controllers; }

private:
    void rebuildList();
    void loadMore();

    JobsInProgressSearchField *m_search = nullptr;
    JobListView *m_list = nullptr;
    ListScreenControllers *m_controllers = nullptr;
};
