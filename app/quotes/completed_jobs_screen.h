#pragma once

#include "app_text_field.h"
#include "scaffold.h"

#include <QList>

#include <optional>

class CompletedJobCard;
class CompletedJobsTotalsHeader;
class JobListView;
class ListScreenControllers;
class QPushButton;

// The search field of the completed jobs: "Cerca Targa o Cliente...", a search icon and a white fill.
class CompletedJobsSearchField : public AppTextField
{
    Q_OBJECT
public:
    explicit CompletedJobsSearchField(QWidget *parent = nullptr);
};

// "Lavori Completati": the cash book of the delivered jobs and invoices of a period, with their billed,
// collected and outstanding sums, filtered by period, payment method and plate or customer, 50 rows at a time
// from AppDataState, the most recently delivered first. It opens on the current month with the payment method
// of its last use and no search text; a tap on a row opens the vehicle's job history.
class CompletedJobsScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit CompletedJobsScreen(QWidget *parent = nullptr);
    ~CompletedJobsScreen() override;

    // The period chip's label: "Tutto il periodo", "Anno 2025" or "Mar 2025".
    static QString periodLabel(std::optional<int> year, std::optional<int> month);

    CompletedJobsTotalsHeader *totalsHeader() const { return m_totals; }
    QPushButton *periodChip() const { return m_periodChip; }
    // The payment-method chip with that label ("Tutti i Metodi", "Contanti", "Elettronico"), or null.
    QPushButton *methodChip(const QString &label) const;
    CompletedJobsSearchField *searchField() const { return m_search; }
    JobListView *listView() const { return m_list; }
    QList<CompletedJobCard *> cards() const;
    ListScreenControllers *controllers() const { return m_controllers; }

    // Opens "Filtra per Periodo".
    void openPeriodDialog();

private:
    QWidget *buildFilterBar();
    void selectMethod(const QString &method);
    void rebuild();
    void loadMore();

    CompletedJobsTotalsHeader *m_totals = nullptr;
    QPushButton *m_periodChip = nullptr;
    QList<QPushButton *> m_methodChips;
    CompletedJobsSearchField *m_search = nullptr;
    JobListView *m_list = nullptr;
    ListScreenControllers *m_controllers = nullptr;
};
