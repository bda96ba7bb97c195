#pragma once

#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The delivered jobs of one period as the completed-jobs search joins them: each job's rowid, its car's plate and its
// customer's name (none when the car or the customer is missing), its payment method, total and paid amount. A search
// over the period filters these rows with the program's LIKE, as "(v.plate LIKE ? OR c.name LIKE ?) AND
// q.paymentMethod = ?" would filter the joined rows, instead of looking up every job's car and customer again. The
// sums add the jobs in the order they were read, the page lists them in its own order (most recently delivered first,
// equal dates in insertion order).
class PeriodJobs
{
public:
    // The sums of the jobs a search matches, as SUM gives them: none when no matching job has the amount.
    struct Totals
    {
        std::optional<double> billed;
        std::optional<double> collected;
    };

    // Adds the next job read; `date` is the text that places it in the period and in the page's order, a missing
    // text or amount is a NULL of the joined row. finish() follows the last one.
    void append(qint64 rowid, std::string_view date, std::optional<std::string_view> plate,
        std::optional<std::string_view> name, std::optional<std::string_view> paymentMethod,
        std::optional<double> total, std::optional<double> paid);
    // Puts the jobs in the page's order: the dates compared as SQLite compares texts (byte by byte), latest first,
    // then by rowid.
    void finish();

    // What a search asks for: the UTF-8 LIKE pattern that the plate or the name must match, and the payment method
    // (none for every method).
    struct Search
    {
        std::string pattern;
        std::optional<std::string> paymentMethod;
    };

    Totals totals(const Search &search) const;
    // The rowids of the matching jobs from the offset-th match on, at most `count` of them, in the page's order.
    std::vector<qint64> rowids(const Search &search, std::size_t offset, std::size_t count) const;

private:
    // A text of m_texts, or none.
    struct Text
    {
        quint32 start = 0;
        quint32 length = 0;
        bool present = false;
    };
    struct Job
    {
        qint64 rowid;
        double total;
        double paid;
        Text date;
        Text plate;
        Text name;
        int paymentMethod; // index into m_paymentMethods, -1 for none
        bool hasTotal;
        bool hasPaid;
    };

    Text store(std::optional<std::string_view> text);
    std::string_view view(const Text &text) const;
    bool matches(const Job &job, std::string_view pattern, int paymentMethod) const;
    // The index of a method among those the jobs hold: -1 for every method, -2 for one no job holds.
    int methodIndex(const std::optional<std::string> &paymentMethod) const;

    // The jobs as read, the positions of m_jobs in the page's order.
    std::vector<Job> m_jobs;
    std::vector<quint32> m_pageOrder;
    std::string m_texts;
    std::vector<std::string> m_paymentMethods;
};
