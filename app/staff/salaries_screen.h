#pragma once

#include "column_map.h"
#include "scaffold.h"

#include <QList>

#include <optional>

class CardColumnSync;
class AppButton;
class AppText;
class AppTextField;
class DeleteSalaryRecordDialog;
class ListScreenControllers;
class NewSalaryMonthDialog;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SalariesTotalsHeader;
class SalaryPeriodChip;
class SalaryRecordRow;

// "Stipendi Dipendenti": the salary payments of all employees, newest first, 50 at a time from AppDataState,
// narrowed in memory to the page's year or month, with their totals, the search (300 ms after the last keystroke),
// "Nuovo Mese" and, for administrators, the delete of a payment.
//
// The period filter only sees the rows loaded so far. Whenever it leaves the list too short to reach the paging
// distance (nothing to scroll, or the end already in view) while more pages exist, the page asks for the next page
// by itself, one page per turn of the event loop, until enough rows pass or no page remains: a month whose payments
// lie further down is found without scrolling through empty pages.
class SalariesScreen : public Scaffold
{
    Q_OBJECT
public:
    explicit SalariesScreen(QWidget *parent = nullptr);
    ~SalariesScreen() override;

    int selectedYear() const { return m_selectedYear; }
    std::optional<int> selectedMonth() const { return m_selectedMonth; }
    void setPeriod(int year, std::optional<int> month);

    SalariesTotalsHeader *totalsHeader() const { return m_header; }
    SalaryPeriodChip *periodChip() const { return m_chip; }
    AppTextField *searchField() const { return m_search; }
    QScrollArea *listView() const { return m_scroll; }
    QList<SalaryRecordRow *> rows() const { return m_rows; }
    // "Nessun pagamento nel periodo selezionato." while no row passes and nothing more is on its way, else empty.
    QString emptyText() const;
    bool isShowingProgress() const;
    // The progress entry after the last row, shown while more pages exist.
    bool isShowingMoreEntry() const;
    // True while the page has asked itself for a look at whether the list needs a further page.
    bool isFillPending() const { return m_fillScheduled; }
    AppButton *newMonthButton() const { return m_newMonth; }
    ListScreenControllers *controllers() const { return m_controllers; }

    // "Nuovo Mese": a warning when no employee exists, otherwise NewSalaryMonthDialog (returned).
    NewSalaryMonthDialog *openNewSalaryMonth();
    DeleteSalaryRecordDialog *confirmDeleteSalaryRecord(const ColumnMap &row);

private:
    void onSearchChanged(const QString &text);
    void reload(const QString &search);
    void loadMore();
    void rebuildList();
    void scheduleFill();
    void fillIfShort();
    bool isListShort() const;
    void deleteSalaryRecord(const QString &id, DeleteSalaryRecordDialog *confirmation);

    int m_selectedYear;
    std::optional<int> m_selectedMonth;
    // The page has started its first load: from then on it may ask for further pages by itself.
    bool m_loadStarted = false;
    // A page asked for by the page itself failed: no more until the next search or period.
    bool m_fillStopped = false;
    bool m_fillScheduled = false;
    int m_passingRows = 0;

    SalariesTotalsHeader *m_header = nullptr;
    SalaryPeriodChip *m_chip = nullptr;
    AppTextField *m_search = nullptr;
    QStackedWidget *m_views = nullptr;
    QWidget *m_progressView = nullptr;
    AppText *m_emptyView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_moreEntry = nullptr;
    QList<SalaryRecordRow *> m_rows;
    CardColumnSync *m_sync = nullptr;
    AppButton *m_newMonth = nullptr;
    ListScreenControllers *m_controllers = nullptr;
};
