/*
 * The texts of every job sit end to end in one string and are reached by offset. Payment methods
 * are indices into a list of distinct methods. finish() sorts an index array once for paging, and
 * each search scans the jobs in a single pass.
 */
#include "period_jobs.h"

#include "sqlite_like.h"

#include <algorithm>

void PeriodJobs::append(qint64 rowid, std::string_view date, std::optional<std::string_view> plate,
    std::optional<std::string_view> name, std::optional<std::string_view> paymentMethod, std::optional<double> total,
    std::optional<double> paid)
{
    // The payment method starts at -1 for none; the two flags keep a NULL amount apart from a zero
    // one.
    Job job {rowid, total.value_or(0.0), paid.value_or(0.0), store(date), store(plate), store(name), -1,
        total.has_value(), paid.has_value()};
    if (paymentMethod) {
        const auto found = std::find(m_paymentMethods.begin(), m_paymentMethods.end(), *paymentMethod);
        // The index is taken before the append, so a new method gets the position it is about to
        // fill: the third distinct method gets 2.
        job.paymentMethod = int(found - m_paymentMethods.begin());
        if (found == m_paymentMethods.end())
            m_paymentMethods.emplace_back(*paymentMethod);
    }
    m_jobs.push_back(job);
}

void PeriodJobs::finish()
{
    m_pageOrder.resize(m_jobs.size());
    for (std::size_t i = 0; i < m_pageOrder.size(); ++i)
        m_pageOrder[i] = quint32(i);
    // `byDate > 0` puts the later text first ("2024-03-05" before "2024-03-04"); equal dates fall
    // back to ascending rowid.
    std::sort(m_pageOrder.begin(), m_pageOrder.end(), [this](quint32 a, quint32 b) {
        // std::string_view compares bytes as unsigned, as memcmp does, a prefix first.
        const int byDate = view(m_jobs[a].date).compare(view(m_jobs[b].date));
        return byDate != 0 ? byDate > 0 : m_jobs[a].rowid < m_jobs[b].rowid;
    });
}

PeriodJobs::Text PeriodJobs::store(std::optional<std::string_view> text)
{
    if (!text)
        return {};
    // The offsets are kept instead of views, so m_texts can reallocate as it grows without
    // spoiling earlier jobs.
    const Text stored {quint32(m_texts.size()), quint32(text->size()), true};
    m_texts.append(*text);
    return stored;
}

std::string_view PeriodJobs::view(const Text &text) const
{
    return std::string_view(m_texts).substr(text.start, text.length);
}

int PeriodJobs::methodIndex(const std::optional<std::string> &paymentMethod) const
{
    if (!paymentMethod)
        return -1;
    const auto found = std::find(m_paymentMethods.begin(), m_paymentMethods.end(), *paymentMethod);
    // -2 lets callers return an empty result at once, since no job can match a method that was
    // never read.
    return found == m_paymentMethods.end() ? -2 : int(found - m_paymentMethods.begin());
}

bool PeriodJobs::matches(const Job &job, std::string_view pattern, int paymentMethod) const
{
    // A NULL plate or name matches nothing, as "NULL LIKE p" is NULL.
    if (paymentMethod != -1 && job.paymentMethod != paymentMethod)
        return false;
    return (job.plate.present && likeMatches(pattern, view(job.plate)))
        || (job.name.present && likeMatches(pattern, view(job.name)));
}

PeriodJobs::Totals PeriodJobs::totals(const Search &search) const
{
    const int method = methodIndex(search.paymentMethod);
    Totals totals;
    if (method == -2)
        return totals;
    for (const Job &job : m_jobs) {
        if (!matches(job, search.pattern, method))
            continue;
        // value_or(0.0) starts each sum at the first matching job that has the amount.
        if (job.hasTotal)
            totals.billed = totals.billed.value_or(0.0) + job.total;
        if (job.hasPaid)
            totals.collected = totals.collected.value_or(0.0) + job.paid;
    }
    return totals;
}

std::vector<qint64> PeriodJobs::rowids(const Search &search, std::size_t offset, std::size_t count) const
{
    const int method = methodIndex(search.paymentMethod);
    std::vector<qint64> found;
    if (method == -2)
        return found;
    std::size_t skipped = 0;
    for (const quint32 position : m_pageOrder) {
        const Job &job = m_jobs[position];
        // The count is checked before matching, so a count of zero returns nothing and the scan
        // stops once the page is full.
        if (found.size() == count)
            break;
        if (!matches(job, search.pattern, method))
            continue;
        // The offset counts matches, not scanned jobs: an offset of 20 skips the first 20 jobs
        // that match.
        if (skipped < offset)
            ++skipped;
        else
            found.push_back(job.rowid);
    }
    return found;
}
