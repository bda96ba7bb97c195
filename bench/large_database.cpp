/*
 * Writes a reproducible large shop database. writeLargeDatabase removes any old file and its side
 * files, opens a fresh one through DatabaseHelper, and runs Generator inside one transaction.
 * Generator draws every value from one Random with a constant seed and fills the tables in the
 * fixed order of run(). Later steps pick from the ids, parts and salaries that earlier steps keep
 * in its vectors: parts before job items and quote lines, clients before vehicles, vehicles before
 * quotes, suppliers before purchase invoices, employees before salary records. DateRange turns day
 * indices into days of the last `years` calendar years, ending with kLargeDatabaseLastYear.
 */
#include "large_database.h"

#include "database_helper.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Every value below comes from this engine with a fixed seed. Only the raw engine output is used (not the
// standard distributions, whose results differ between standard libraries), so every platform writes the
// same rows.
class Random
{
public:
    // The engine is std::mt19937, whose output sequence for a seed is fixed by the C++ standard,
    // so one seed gives one stream everywhere.
    explicit Random(std::uint32_t seed)
        : m_engine(seed)
    {
    }

    // Raw 32-bit output, used directly for identifiers and for the skewed supplier choice.
    std::uint32_t next() { return m_engine(); }
    // 0 .. n - 1
    int below(int n) { return int(m_engine() % std::uint32_t(n)); }
    // lo .. hi, both included
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // below(100) gives 0..99, so chance(70) is true for the 70 values 0..69.
    bool chance(int percent) { return below(100) < percent; }
    // An amount in euro with cents, lo .. hi.
    double money(double lo, double hi)
    {
        // Works in whole cents, so both ends can be drawn and no fraction of a cent appears:
        // money(2.5, 380.0) draws 250..38000 and returns 2.50..380.00.
        const int cents = between(int(std::lround(lo * 100)), int(std::lround(hi * 100)));
        return cents / 100.0;
    }
    // The list must not be empty, since below takes the remainder by its size.
    template<typename T> const T &pick(const std::vector<T> &list) { return list[size_t(below(int(list.size())))]; }
    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QLatin1Char(char('0' + below(10)));
        return text;
    }
    QString letters(int count, const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ")
    {
        const int size = int(std::strlen(alphabet));
        QString text;
        for (int i = 0; i < count; ++i)
            text += QLatin1Char(alphabet[below(size)]);
        return text;
    }
    // An identifier in the form of a version-4 UUID, as the program makes them.
    QString id()
    {
        const std::uint32_t a = next();
        // Sets the top four bits of b's low half to 4, so the third group of the text always
        // starts with '4'.
        const std::uint32_t b = (next() & 0xffff0fffu) | 0x00004000u;
        // Forces the two top bits of c to binary 10, so the fourth group starts with 8, 9, a or b.
        const std::uint32_t c = (next() & 0x3fffffffu) | 0x80000000u;
        const std::uint32_t d = next();
        // Every part is zero-padded hex, giving groups of 8, 4, 4, 4 and 12 digits; c's low half
        // and all of d make up the last group.
        return QStringLiteral("%1-%2-%3-%4-%5%6")
            .arg(a, 8, 16, QLatin1Char('0'))
            .arg(b >> 16, 4, 16, QLatin1Char('0'))
            .arg(b & 0xffffu, 4, 16, QLatin1Char('0'))
            .arg(c >> 16, 4, 16, QLatin1Char('0'))
            .arg(c & 0xffffu, 4, 16, QLatin1Char('0'))
            .arg(d, 8, 16, QLatin1Char('0'));
    }

private:
    std::mt19937 m_engine;
};

using Names = std::vector<QString>;

Names names(std::initializer_list<const char *> list)
{
    Names result;
    for (const char *text : list)
        result.push_back(QString::fromUtf8(text));
    return result;
}

const Names kSurnames = names({"Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci",
    "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa", "Giordano", "Rizzo", "Lombardi",
    "Moretti", "Barbieri", "Fontana", "Santoro", "Mariani", "Rinaldi", "Caruso", "Ferrara", "Galli", "Martini", "Leone",
    "Longo", "Gentile", "Martinelli", "Vitale", "Lombardo", "Serra", "Coppola", "De Santis", "D'Angelo", "Marchetti",
    "Parisi", "Villa", "Conte", "Ferraro", "Ferri", "Fabbri", "Bianco", "Marini", "Grasso", "Valentini", "Messina",
    "Sala", "De Angelis", "Gatti", "Pellegrini", "Palumbo", "Sanna", "Farina", "Rizzi", "Monti"});
const Names kFirstNames = names({"Marco", "Giuseppe", "Giovanni", "Antonio", "Mario", "Luigi", "Francesco", "Andrea",
    "Luca", "Alessandro", "Paolo", "Stefano", "Roberto", "Davide", "Matteo", "Simone", "Federico", "Lorenzo",
    "Riccardo", "Fabio", "Claudio", "Massimo", "Giorgio", "Enrico", "Sergio", "Pietro", "Nicola", "Daniele", "Alberto",
    "Franco", "Maria", "Anna", "Giulia", "Francesca", "Chiara", "Sara", "Laura", "Valentina", "Elena", "Alessandra",
    "Silvia", "Martina", "Federica", "Paola", "Roberta", "Giovanna", "Cristina", "Elisa", "Monica", "Barbara", "Simona",
    "Lucia", "Teresa", "Angela", "Rosa", "Caterina", "Ilaria", "Marta", "Beatrice", "Noemi"});
const Names kStreets = names({"Roma", "Garibaldi", "Mazzini", "Cavour", "Dante", "Verdi", "Marconi", "Matteotti",
    "XX Settembre", "Vittorio Emanuele", "dei Mille", "della Repubblica", "Manzoni", "Leopardi", "Carducci",
    "San Francesco", "del Corso", "Nazionale", "dell'Industria", "delle Rose"});
const Names kCities = names({"Trento", "Rovereto", "Verona", "Brescia", "Bergamo", "Milano", "Padova", "Vicenza",
    "Bolzano", "Mantova", "Cremona", "Riva del Garda", "Arco", "Pergine Valsugana", "Cles", "Lavis", "Borgo Valsugana",
    "Mezzolombardo", "Ala", "Mori", "Treviso", "Udine", "Modena", "Parma", "Bologna"});
const Names kCars = names({"Fiat Panda", "Fiat Punto", "Fiat 500", "Fiat Tipo", "Fiat Doblò", "Lancia Ypsilon",
    "Alfa Romeo Giulietta", "Alfa Romeo Giulia", "Volkswagen Golf", "Volkswagen Polo", "Renault Clio", "Renault Captur",
    "Ford Fiesta", "Ford Focus", "Toyota Yaris", "Toyota Aygo", "Opel Corsa", "Opel Astra", "Peugeot 208",
    "Peugeot 308", "Citroën C3", "Dacia Sandero", "Dacia Duster", "Jeep Renegade", "Audi A3", "BMW Serie 1",
    "Mercedes Classe A", "Hyundai i10", "Kia Picanto", "Nissan Qashqai", "Suzuki Swift", "Skoda Octavia"});
const Names kPartKinds = names({"Filtro olio", "Filtro aria", "Filtro abitacolo", "Filtro carburante",
    "Pastiglie freno anteriori", "Pastiglie freno posteriori", "Dischi freno anteriori", "Dischi freno posteriori",
    "Ganasce freno", "Kit distribuzione", "Pompa acqua", "Cinghia servizi", "Candele accensione", "Candelette",
    "Bobina accensione", "Batteria 60Ah", "Batteria 74Ah", "Ammortizzatore anteriore", "Ammortizzatore posteriore",
    "Kit frizione", "Volano bimassa", "Tergicristallo", "Lampada H7", "Lampada H4", "Termostato", "Radiatore",
    "Sonda lambda", "Valvola EGR", "Testina sterzo", "Braccio oscillante", "Cuscinetto ruota", "Giunto omocinetico",
    "Marmitta", "Olio motore 5W30 1L", "Olio motore 5W40 1L", "Liquido freni DOT4", "Antigelo 1L", "Alternatore",
    "Motorino avviamento", "Compressore clima"});
const Names kPartMakers = names({"Bosch", "Brembo", "Mann-Filter", "Mahle", "Valeo", "Ferodo", "NGK", "Magneti Marelli",
    "SKF", "Gates", "Dayco", "Sachs", "Monroe", "Varta", "Castrol", "Febi Bilstein", "TRW", "Denso"});
const Names kLabour = names({"Manodopera", "Manodopera meccanica", "Manodopera elettrauto", "Diagnosi elettronica"});
const Names kOtherLines = names({"Smaltimento oli esausti", "Materiale di consumo", "Lavaggio interno ed esterno",
    "Ricarica aria condizionata", "Controllo generale", "Revisione", "Equilibratura gomme", "Convergenza"});
const Names kQuoteNotes = names({"", "", "", "", "Cliente attende in officina", "Richiamare prima di procedere",
    "Ricambi da ordinare", "Auto di cortesia consegnata", "Preventivo telefonico"});
const Names kOpenStatuses = names({"Bozza", "Bozza", "Bozza", "Bozza", "Bozza", "Bozza", "Bozza", "Bozza", "In attesa",
    "In lavorazione", "Accettato", "Rifiutato"});
const Names kSupplierKinds = names({"Autoricambi", "Ricambi", "Forniture Auto", "Pneumatici", "Lubrificanti",
    "Carrozzeria", "Elettrauto Forniture", "Distribuzione Ricambi"});
const Names kCompanyForms = names({"S.r.l.", "S.p.A.", "S.n.c.", "S.a.s.", "di Rossi & C."});
const Names kEmployeeRoles
    = names({"Meccanico", "Meccanico", "Elettrauto", "Carrozziere", "Apprendista", "Segreteria"});
const Names kExpenses = names(
    {"Bolletta energia elettrica", "Bolletta gas", "Affitto officina", "Assicurazione", "Smaltimento rifiuti speciali",
        "Cancelleria", "Carburante furgone", "Manutenzione attrezzature", "Canone software", "Telefono e internet",
        "Commercialista", "Pulizie", "Abbigliamento da lavoro", "Tassa rifiuti", "Corso di aggiornamento"});

const QString kIsoFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
const QString kItalianDateFormat = QStringLiteral("dd/MM/yyyy");

// The days of the generated dates, from the first of January of the first year to the end of the last.
// Dates are built in UTC and written without an offset, so that the text does not depend on the time
// zone of the machine that runs the generator.
class DateRange
{
public:
    // Starts on the first of January of kLargeDatabaseLastYear - years + 1: with years = 3 the
    // range runs from kLargeDatabaseLastYear - 2 to kLargeDatabaseLastYear.
    explicit DateRange(int years)
        : m_first(kLargeDatabaseLastYear - years + 1, 1, 1)
    {
    }

    int firstYear() const { return m_first.year(); }
    // Index 0 is m_first; the index is not checked against days().
    QDate day(qint64 index) const { return m_first.addDays(index); }
    // Counts both ends: one common year gives daysTo = 364, plus 1 makes 365.
    qint64 days() const { return m_first.daysTo(QDate(kLargeDatabaseLastYear, 12, 31)) + 1; }

    // A moment of the shop's opening hours on a day of the range.
    QDateTime workingMoment(Random &random, qint64 index) const
    {
        // Hours 8..18 with random minutes, seconds and milliseconds, so the latest possible moment
        // is 18:59:59.999.
        const QTime time(random.between(8, 18), random.below(60), random.below(60), random.below(1000));
        return QDateTime(day(index), time, Qt::UTC);
    }

    std::vector<qint64> sortedDays(Random &random, int count) const
    {
        // Each index is drawn on its own in 0..days() - 1, so two rows may share a day.
        std::vector<qint64> days(static_cast<size_t>(count));
        for (qint64 &day : days)
            day = random.below(int(this->days()));
        // Sorting lets callers insert rows in date order, so their rowid order follows their
        // dates.
        std::sort(days.begin(), days.end());
        return days;
    }

private:
    QDate m_first;
};

double roundCents(double amount)
{
    // Rounds to the nearest cent, halves away from zero as std::round does: 33.333 becomes 33.33.
    return std::round(amount * 100.0) / 100.0;
}

struct PartInfo
{
    QString id;
    QString name;
    double price;
};

struct EmployeeInfo
{
    QString id;
    double baseSalary;
};

struct Line
{
    QString sparePartId;
    QString description;
    double quantity;
    double unitPrice;
};

class Generator
{
public:
    // The seed is a constant, so runs with the same sizes draw the same values in the same order.
    Generator(SqliteConnection &db, const LargeDatabaseSizes &sizes)
        : m_db(db)
        , m_sizes(sizes)
        , m_random(20250314u)
        , m_range(sizes.years)
    {
    }

    // Each step takes its draws from the shared m_random, so moving a step or adding a draw
    // changes every row written after it.
    void run()
    {
        fixSeededIds();
        spareParts();
        standardJobs();
        clients();
        vehicles();
        quotes();
        suppliers();
        purchaseInvoices();
        employees();
        salaryRecords();
        otherExpenses();
    }

private:
    // The seed lists are inserted by the create step with random identifiers; they get generated ones.
    void fixSeededIds()
    {
        // Foreign key checks wait until the commit, so a job's items can point at its new id
        // before the job row carries it. This holds within the transaction that writeLargeDatabase
        // opens around run().
        m_db.execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        // Rows are visited in rowid order, so each seeded row gets the same generated id on every
        // run.
        for (const ColumnMap &row : m_db.rawQuery(QStringLiteral("SELECT rowid AS r FROM spare_parts ORDER BY rowid")))
            m_db.update(QStringLiteral("spare_parts"), {{QStringLiteral("id"), m_random.id()}},
                QStringLiteral("rowid = ?"), {row.value(QStringLiteral("r"))});
        // The jobs are read into a list before any update, so the updates below do not change
        // which rows are visited.
        const Rows jobs = m_db.rawQuery(QStringLiteral("SELECT rowid AS r, id FROM standard_jobs ORDER BY rowid"));
        for (const ColumnMap &job : jobs) {
            const QString id = m_random.id();
            // Items are matched by the old job id and moved to the new one before the job row
            // itself is renamed, so each item stays tied to its job.
            m_db.update(QStringLiteral("standard_job_items"), {{QStringLiteral("jobId"), id}},
                QStringLiteral("jobId = ?"), {job.value(QStringLiteral("id"))});
            m_db.update(QStringLiteral("standard_jobs"), {{QStringLiteral("id"), id}}, QStringLiteral("rowid = ?"),
                {job.value(QStringLiteral("r"))});
        }
        // Item ids are replaced in a pass of their own, after the job loop has used its draws.
        for (const ColumnMap &row :
            m_db.rawQuery(QStringLiteral("SELECT rowid AS r FROM standard_job_items ORDER BY rowid")))
            m_db.update(QStringLiteral("standard_job_items"), {{QStringLiteral("id"), m_random.id()}},
                QStringLiteral("rowid = ?"), {row.value(QStringLiteral("r"))});
    }

    QString personName() { return m_random.pick(kSurnames) + QLatin1Char(' ') + m_random.pick(kFirstNames); }

    QString mobilePhone()
    {
        // The shape is a 3, a number 20..99, a space and seven digits.
        return QStringLiteral("3") + QString::number(m_random.between(20, 99)) + QLatin1Char(' ') + m_random.digits(7);
    }

    void spareParts()
    {
        // Only tops up: seeded rows count toward m_sizes.spareParts, and nothing is added when
        // they already reach it.
        const int seeded = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM spare_parts")).toInt();
        for (int i = seeded; i < m_sizes.spareParts; ++i) {
            // The sell price below is the buy price times 1.30..1.60 in steps of 0.01, rounded: a
            // buy of 10.00 with below(31) = 20 sells at 15.00.
            const double buy = m_random.money(2.5, 380.0);
            m_db.insert(QStringLiteral("spare_parts"),
                {
                    {QStringLiteral("id"), m_random.id()},
                    {QStringLiteral("name"), m_random.pick(kPartKinds) + QLatin1Char(' ') + m_random.pick(kCars)},
                    {QStringLiteral("code"), m_random.letters(2) + QLatin1Char(' ') + m_random.digits(4)},
                    {QStringLiteral("brand"), m_random.pick(kPartMakers)},
                    {QStringLiteral("priceBuy"), buy},
                    {QStringLiteral("priceSell"), roundCents(buy * (1.3 + m_random.below(31) / 100.0))},
                    {QStringLiteral("quantity"), m_random.between(0, 40)},
                });
        }
        // m_parts holds seeded and generated parts alike, in rowid order; job items and quote
        // lines pick from it.
        for (const ColumnMap &row :
            m_db.rawQuery(QStringLiteral("SELECT id, name, priceSell FROM spare_parts ORDER BY rowid")))
            m_parts.push_back({row.value(QStringLiteral("id")).toString(), row.value(QStringLiteral("name")).toString(),
                row.value(QStringLiteral("priceSell")).toDouble()});
    }

    void standardJobs()
    {
        static const Names kJobKinds = names({"Tagliando completo", "Tagliando base", "Sostituzione freni anteriori",
            "Sostituzione freni posteriori", "Sostituzione distribuzione", "Cambio gomme stagionale",
            "Sostituzione frizione", "Ricarica clima", "Sostituzione batteria", "Preparazione revisione"});
        // Same top-up rule as the spare parts: the seeded jobs count toward the wanted total.
        const int seeded = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM standard_jobs")).toInt();
        for (int i = seeded; i < m_sizes.standardJobs; ++i) {
            const QString jobId = m_random.id();
            m_db.insert(QStringLiteral("standard_jobs"),
                {
                    {QStringLiteral("id"), jobId},
                    {QStringLiteral("name"), m_random.pick(kJobKinds) + QLatin1Char(' ') + m_random.pick(kCars)},
                });
            // Each job gets 2..6 items. Only the last is labour, priced 35..45 with 0.5..4.0 hours
            // in half-hour steps. The others copy a random part's name and sell price, with a
            // quantity of 1..4.
            const int items = m_random.between(2, 6);
            for (int k = 0; k < items; ++k) {
                const bool labour = k == items - 1;
                const PartInfo &part = m_random.pick(m_parts);
                m_db.insert(QStringLiteral("standard_job_items"),
                    {
                        {QStringLiteral("id"), m_random.id()},
                        {QStringLiteral("jobId"), jobId},
                        {QStringLiteral("name"), labour ? m_random.pick(kLabour) : part.name},
                        {QStringLiteral("price"), labour ? m_random.money(35, 45) : part.price},
                        {QStringLiteral("quantity"), labour ? m_random.between(1, 8) / 2.0 : m_random.between(1, 4)},
                    });
            }
        }
    }

    void clients()
    {
        m_clientIds.reserve(size_t(m_sizes.clients));
        for (int i = 0; i < m_sizes.clients; ++i) {
            const QString surname = m_random.pick(kSurnames);
            const QString first = m_random.pick(kFirstNames);
            QString email;
            // 70% get an email: first name and surname lowercased, spaces and apostrophes removed,
            // then 0..99. "Giovanni" and "D'Angelo" give e.g. giovanni.dangelo42 at the example.it
            // domain.
            if (m_random.chance(70)) {
                email = (first + QLatin1Char('.') + surname).toLower();
                email.remove(QLatin1Char(' '));
                email.remove(QLatin1Char('\''));
                email += QString::number(m_random.below(100)) + QStringLiteral("@example.it");
            }
            // A fixed letter and digit pattern whose ninth character comes from a narrower set;
            // only 80% store it, the rest store NULL through the empty QVariant.
            const QString taxCode = m_random.letters(6) + m_random.digits(2) + m_random.letters(1, "ABCDEHLMPRST")
                + m_random.digits(2) + m_random.letters(1) + m_random.digits(3) + m_random.letters(1);
            const QString id = m_random.id();
            m_db.insert(QStringLiteral("clients"),
                {
                    {QStringLiteral("id"), id},
                    {QStringLiteral("name"), surname + QLatin1Char(' ') + first},
                    {QStringLiteral("phone"), mobilePhone()},
                    {QStringLiteral("email"), email},
                    {QStringLiteral("address"),
                        QStringLiteral("Via %1 %2, %3")
                            .arg(m_random.pick(kStreets))
                            .arg(m_random.between(1, 150))
                            .arg(m_random.pick(kCities))},
                    {QStringLiteral("taxCode"), m_random.chance(80) ? QVariant(taxCode) : QVariant()},
                });
            m_clientIds.push_back(id);
        }
    }

    void vehicles()
    {
        // Italian plates: two letters, three digits, two letters, without I, O, Q and U.
        const char *plateLetters = "ABCDEFGHJKLMNPRSTVWXYZ";
        m_vehicleIds.reserve(size_t(m_sizes.vehicles));
        for (int i = 0; i < m_sizes.vehicles; ++i) {
            // Every customer has a vehicle; the others belong to customers taken at random.
            const QString &clientId = i < int(m_clientIds.size()) ? m_clientIds[size_t(i)] : m_random.pick(m_clientIds);
            const QString car = m_random.pick(kCars);
            // The brand is the text before the first space and the model the rest: "Fiat Panda"
            // gives "Fiat" and "Panda".
            const qsizetype space = car.indexOf(QLatin1Char(' '));
            const QString id = m_random.id();
            m_db.insert(QStringLiteral("vehicles"),
                {
                    {QStringLiteral("id"), id},
                    {QStringLiteral("clientId"), clientId},
                    {QStringLiteral("plate"),
                        m_random.letters(2, plateLetters) + m_random.digits(3) + m_random.letters(2, plateLetters)},
                    {QStringLiteral("brand"), car.left(space)},
                    {QStringLiteral("model"), car.mid(space + 1)},
                    {QStringLiteral("year"), QString::number(m_random.between(1998, kLargeDatabaseLastYear))},
                    {QStringLiteral("vin"),
                        m_random.chance(60) ? QVariant(m_random.letters(17, "ABCDEFGHJKLMNPRSTUVWXYZ0123456789"))
                                            : QVariant()},
                });
            m_vehicleIds.push_back(id);
        }
    }

    // How many lines each quote has: 1 to 7, adjusted so that the sum is exactly the wanted total.
    std::vector<int> lineCounts()
    {
        // Each quote first draws 1..7 lines.
        std::vector<int> counts(size_t(m_sizes.quotes));
        qint64 sum = 0;
        for (int &count : counts) {
            count = m_random.between(1, 7);
            sum += count;
        }
        // Each pass moves one random quote by one line. Counts are lowered only above 1 and raised
        // only below 12, so the loop ends only when quoteItems lies in quotes..12 × quotes.
        // Example: 3 quotes drawn as 2, 5 and 7 with 12 wanted lose two lines, e.g. ending at 2, 4
        // and 6.
        while (sum != m_sizes.quoteItems && !counts.empty()) {
            int &count = counts[size_t(m_random.below(int(counts.size())))];
            if (sum > m_sizes.quoteItems && count > 1) {
                --count;
                --sum;
            } else if (sum < m_sizes.quoteItems && count < 12) {
                ++count;
                ++sum;
            }
        }
        return counts;
    }

    Line line()
    {
        // Kinds 0..4 (half the lines) are a spare part at its sell price and quantity 1..4. Kinds
        // 5..7 are labour of 0.5..6.0 hours at 35..45. Kinds 8..9 are another charge of quantity 1
        // for 10..90.
        const int kind = m_random.below(10);
        if (kind < 5) {
            const PartInfo &part = m_random.pick(m_parts);
            return {part.id, part.name, double(m_random.between(1, 4)), part.price};
        }
        if (kind < 8)
            return {QString(), m_random.pick(kLabour), m_random.between(1, 12) / 2.0, m_random.money(35, 45)};
        return {QString(), m_random.pick(kOtherLines), 1.0, m_random.money(10, 90)};
    }

    void quotes()
    {
        const std::vector<int> counts = lineCounts();
        const std::vector<qint64> days = m_range.sortedDays(m_random, m_sizes.quotes);
        // A third of the quotes are delivered jobs, spread over the whole range.
        std::vector<char> delivered(size_t(m_sizes.quotes), 0);
        // Exactly quotes / 3 flags are set (10 quotes give 3) before the shuffle spreads them.
        for (int i = 0; i < m_sizes.quotes / 3; ++i)
            delivered[size_t(i)] = 1;
        // Fisher–Yates shuffle: slot i - 1 swaps with a draw in 0..i - 1, walking down to the
        // second slot.
        for (size_t i = delivered.size(); i > 1; --i)
            std::swap(delivered[i - 1], delivered[size_t(m_random.below(int(i)))]);

        std::vector<Line> lines;
        for (int i = 0; i < m_sizes.quotes; ++i) {
            lines.clear();
            double total = 0.0;
            for (int k = 0; k < counts[size_t(i)]; ++k) {
                lines.push_back(line());
                total += lines.back().quantity * lines.back().unitPrice;
            }
            // The total is the plain sum of the lines; the paid amounts below are derived from it.
            total = roundCents(total);

            // days is sorted, so quote dates rise with insertion order.
            const QDateTime date = m_range.workingMoment(m_random, days[size_t(i)]);
            const QString quoteId = m_random.id();
            QString status;
            QVariant paidAmount = 0.0;
            int isInvoice = 0;
            QVariant invoiceNumber;
            QVariant paymentMethod;
            QVariant deliveryDate;
            if (delivered[size_t(i)]) {
                // Delivery falls 1..14 days after the quote, clamped to the range's last day.
                const qint64 day = std::min(days[size_t(i)] + m_random.between(1, 14), m_range.days() - 1);
                const QDateTime delivery = m_range.workingMoment(m_random, day);
                isInvoice = 1;
                // The last five digits of the delivery's milliseconds, as the program takes them from its clock
                // (counted so that a moment before 1970 gives five digits too).
                const qint64 digits = (delivery.toMSecsSinceEpoch() % 100000 + 100000) % 100000;
                // Zero-padded to five digits: a remainder of 56789 gives "INV-56789" and 123 gives
                // "INV-00123". Only five digits are kept, so two quotes can share a number.
                invoiceNumber = QStringLiteral("INV-%1").arg(digits, 5, 10, QLatin1Char('0'));
                const int payment = m_random.below(100);
                // 85% are paid total × 1.22, 12% are paid total / 2 and 3% nothing: a total of
                // 100.00 gives 122.00, 50.00 or 0.
                paidAmount = payment < 85 ? roundCents(total * 1.22) : payment < 97 ? roundCents(total / 2) : 0.0;
                // 2% of the invoices keep status "Bozza" and get no payment method or delivery
                // date.
                if (m_random.chance(2)) {
                    // An invoice edited afterwards in the quote editor.
                    status = QStringLiteral("Bozza");
                } else {
                    status = QStringLiteral("Completato");
                    paymentMethod = m_random.chance(45) ? QStringLiteral("Contanti") : QStringLiteral("Elettronico");
                    deliveryDate = delivery.toString(kIsoFormat);
                }
            } else {
                // "Bozza" fills 8 of the 12 entries, so about two thirds of open quotes are
                // drafts.
                status = m_random.pick(kOpenStatuses);
                // 10% of open quotes carry a payment of 30% of the total.
                if (m_random.chance(10))
                    paidAmount = roundCents(total * 0.3);
            }
            // The quote row is written before its items, so quoteId exists when they refer to it;
            // its vehicle is drawn after all the quote's other draws.
            m_db.insert(QStringLiteral("quotes"),
                {
                    {QStringLiteral("id"), quoteId},
                    {QStringLiteral("vehicleId"), m_random.pick(m_vehicleIds)},
                    {QStringLiteral("date"), date.toString(kIsoFormat)},
                    {QStringLiteral("status"), status},
                    {QStringLiteral("total"), total},
                    {QStringLiteral("notes"), m_random.pick(kQuoteNotes)},
                    {QStringLiteral("paidAmount"), paidAmount},
                    {QStringLiteral("isInvoice"), isInvoice},
                    {QStringLiteral("invoiceNumber"), invoiceNumber},
                    {QStringLiteral("paymentMethod"), paymentMethod},
                    {QStringLiteral("deliveryDate"), deliveryDate},
                });
            for (const Line &l : lines) {
                // Labour and other lines have an empty sparePartId and store NULL.
                m_db.insert(QStringLiteral("quote_items"),
                    {
                        {QStringLiteral("id"), m_random.id()},
                        {QStringLiteral("quoteId"), quoteId},
                        {QStringLiteral("sparePartId"), l.sparePartId.isEmpty() ? QVariant() : QVariant(l.sparePartId)},
                        {QStringLiteral("description"), l.description},
                        {QStringLiteral("quantity"), l.quantity},
                        {QStringLiteral("unitPrice"), l.unitPrice},
                    });
            }
        }
    }

    void suppliers()
    {
        for (int i = 0; i < m_sizes.suppliers; ++i) {
            const QString first = m_random.pick(kFirstNames);
            const QString surname = m_random.pick(kSurnames);
            const QString id = m_random.id();
            // Emails are numbered by position (ordini1, ordini2, …), so each supplier's is
            // different.
            m_db.insert(QStringLiteral("suppliers"),
                {
                    {QStringLiteral("id"), id},
                    {QStringLiteral("name"),
                        m_random.pick(kSupplierKinds) + QLatin1Char(' ') + m_random.pick(kCities) + QLatin1Char(' ')
                            + m_random.pick(kCompanyForms)},
                    {QStringLiteral("phone"),
                        QStringLiteral("0") + QString::number(m_random.between(10, 99)) + QLatin1Char(' ')
                            + m_random.digits(6)},
                    {QStringLiteral("contactPerson"), first + QLatin1Char(' ') + surname},
                    {QStringLiteral("email"), QStringLiteral("ordini%1@fornitore.it").arg(i + 1)},
                });
            m_supplierIds.push_back(id);
        }
    }

    void purchaseInvoices()
    {
        // Without suppliers there is nothing for supplierId to point at, so no invoice is written.
        if (m_supplierIds.empty())
            return;
        const std::vector<qint64> days = m_range.sortedDays(m_random, m_sizes.purchaseInvoices);
        int numberInYear = 0;
        int lastYear = 0;
        for (qint64 day : days) {
            const QDate date = m_range.day(day);
            // The counter restarts with each new year; since days is sorted, numbers run 1/year,
            // 2/year, … in date order.
            if (date.year() != lastYear) {
                lastYear = date.year();
                numberInYear = 0;
            }
            // A few suppliers get most of the invoices.
            const double r = (m_random.next() % 10000) / 10000.0;
            // r is 0..0.9999 in steps of 0.0001 and the index is floor(r² × count), so low indices
            // win. With 100 suppliers, r below 0.1 (10% of draws) gives supplier 0, and r below
            // about 0.707 (about 71%) lands in the first 50. The largest index is floor(99.98) =
            // 99.
            const QString &supplierId = m_supplierIds[size_t(r * r * double(m_supplierIds.size()))];
            const double amount = m_random.money(15, 2800);
            const int payment = m_random.below(100);
            // Dates are day/month/year text, and the due date is 30, 60 or 90 days later. 80% are
            // fully paid, 10% half and 10% not at all. 10% carry the return note; the rest store
            // an empty string.
            m_db.insert(QStringLiteral("purchase_invoices"),
                {
                    {QStringLiteral("id"), m_random.id()},
                    {QStringLiteral("supplierId"), supplierId},
                    {QStringLiteral("invoiceNumber"), QStringLiteral("%1/%2").arg(++numberInYear).arg(date.year())},
                    {QStringLiteral("date"), date.toString(kItalianDateFormat)},
                    {QStringLiteral("dueDate"), date.addDays(30 * m_random.between(1, 3)).toString(kItalianDateFormat)},
                    {QStringLiteral("totalAmount"), amount},
                    {QStringLiteral("paidAmount"),
                        payment < 80       ? amount
                            : payment < 90 ? roundCents(amount / 2)
                                           : 0.0},
                    {QStringLiteral("notes"), m_random.chance(10) ? QStringLiteral("Reso parziale") : QString()},
                });
        }
    }

    void employees()
    {
        for (int i = 0; i < m_sizes.employees; ++i) {
            const QString id = m_random.id();
            // The salary is kept in m_employees as the base for the salary records.
            const double salary = m_random.money(1300, 2400);
            m_db.insert(QStringLiteral("employees"),
                {
                    {QStringLiteral("id"), id},
                    {QStringLiteral("name"), m_random.pick(kFirstNames) + QLatin1Char(' ') + m_random.pick(kSurnames)},
                    {QStringLiteral("role"), m_random.pick(kEmployeeRoles)},
                    {QStringLiteral("phone"), mobilePhone()},
                    {QStringLiteral("baseSalary"), salary},
                });
            m_employees.push_back({id, salary});
        }
    }

    void salaryRecords()
    {
        // Employees are chosen by remainder of their count, so at least one is needed.
        if (m_employees.empty())
            return;
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        const int months = m_sizes.years * 12;
        // Ceiling of salaryRecords / months, at least 1: 2 years and 100 records give (100 + 23) /
        // 24 = 5 per month, so months 0..19 write 5 each and later months none.
        const int perMonth = std::max(1, (m_sizes.salaryRecords + months - 1) / months);
        int written = 0;
        for (int m = 0; m < months && written < m_sizes.salaryRecords; ++m) {
            // Month m is month m % 12 + 1 of year firstYear + m / 12: m = 13 is February of the
            // second year.
            const QDate month(m_range.firstYear() + m / 12, m % 12 + 1, 1);
            // The Italian month name and the year, through QLocale.
            const QString monthYear = italian.toString(month, QStringLiteral("MMMM yyyy"));
            // Due on the tenth of the next month: its first day plus 9.
            const QString dueDate = month.addMonths(1).addDays(9).toString(kItalianDateFormat);
            for (int k = 0; k < perMonth && written < m_sizes.salaryRecords; ++k, ++written) {
                // The staff changes slowly: each month one employee leaves the window and another joins.
                const EmployeeInfo &employee = m_employees[size_t((m + k) % int(m_employees.size()))];
                // The base salary moved by -50..150 and rounded to the cent.
                const double amount = roundCents(employee.baseSalary + m_random.money(-50, 150));
                // 90% are fully paid and the rest half; worked hours are 140..176.
                m_db.insert(QStringLiteral("salary_records"),
                    {
                        {QStringLiteral("id"), m_random.id()},
                        {QStringLiteral("employeeId"), employee.id},
                        {QStringLiteral("monthYear"), monthYear},
                        {QStringLiteral("totalAmount"), amount},
                        {QStringLiteral("paidAmount"), m_random.chance(90) ? amount : roundCents(amount / 2)},
                        {QStringLiteral("notes"), QString()},
                        {QStringLiteral("workedHours"), double(m_random.between(140, 176))},
                        {QStringLiteral("dueDate"), dueDate},
                    });
            }
        }
    }

    void otherExpenses()
    {
        // Days are sorted, so expenses are inserted in date order, with amounts of 8..1500.
        for (qint64 day : m_range.sortedDays(m_random, m_sizes.otherExpenses)) {
            m_db.insert(QStringLiteral("other_expenses"),
                {
                    {QStringLiteral("id"), m_random.id()},
                    {QStringLiteral("date"), m_range.workingMoment(m_random, day).toString(kIsoFormat)},
                    {QStringLiteral("description"), m_random.pick(kExpenses)},
                    {QStringLiteral("amount"), m_random.money(8, 1500)},
                });
        }
    }

    // A reference: the connection must outlive the Generator.
    SqliteConnection &m_db;
    LargeDatabaseSizes m_sizes;
    Random m_random;
    DateRange m_range;
    // Filled by spareParts() and read by standardJobs() and line().
    std::vector<PartInfo> m_parts;
    // Filled by clients(); vehicles() gives each of these ids its first vehicle in turn.
    std::vector<QString> m_clientIds;
    std::vector<QString> m_vehicleIds;
    // Filled by suppliers(); purchaseInvoices() picks from it with the skew above.
    std::vector<QString> m_supplierIds;
    // Filled by employees(); salaryRecords() walks it as a sliding window.
    std::vector<EmployeeInfo> m_employees;
};

} // namespace

void writeLargeDatabase(const QString &folder, const LargeDatabaseSizes &sizes)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    DatabaseHelper &helper = DatabaseHelper::instance();
    // Closes the helper's connection so the old file is not held open while it is removed.
    helper.close();
    const QString path = QDir(folder).filePath(DatabaseHelper::databaseFileName());
    // Removes the main file and its rollback journal, WAL and shared-memory files, so no leftover
    // side file is applied to the new database.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        if (QFile::exists(path + QLatin1String(suffix)) && !QFile::remove(path + QLatin1String(suffix)))
            throw std::runtime_error("cannot replace " + path.toStdString());
    }
    // The helper then opens the new folder, and its create step inserts the seed rows that the
    // Generator's first step reworks.
    DatabaseHelper::setDataFolderOverride(folder);
    SqliteConnection &db = helper.database();
    // The whole file fits in memory while it is written: the transaction never spills pages to the journal.
    db.execute(QStringLiteral("PRAGMA cache_size = -400000"));
    Generator generator(db, sizes);
    // One transaction for everything: a single commit at the end, where the deferred foreign key
    // checks of the seeded-row pass are also made.
    db.transaction([&] { generator.run(); });
    // Closed again, so the next open through the helper starts on the finished file.
    helper.close();
}
