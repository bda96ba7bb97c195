// Benchmarks of the quote document: buildQuoteDocument for a quote of 10 lines and one of 300 lines, on a
// new database (the document reads the shop's settings and logo afresh each time). No SQL floor here: the
// time is almost all layout and PDF writing.
//
//   ribolta_bench_documents [Google Benchmark flags]

#include "assets.h"
#include "database_helper.h"
#include "quote_document.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QList<QuoteItem> lines(int count)
{
    static const char *const kDescriptions[] = {"Filtro olio Fiat Panda", "Manodopera meccanica",
        "Pastiglie freno anteriori Volkswagen Golf", "Olio motore 5W30 1L",
        "Kit distribuzione con pompa acqua e cinghia servizi, montaggio compreso", "Smaltimento oli esausti"};
    QList<QuoteItem> items;
    for (int i = 0; i < count; ++i) {
        QuoteItem item;
        item.id = QStringLiteral("line-%1").arg(i);
        item.quoteId = QStringLiteral("q1");
        item.description = QString::fromUtf8(kDescriptions[i % 6]);
        item.quantity = 1 + i % 4;
        item.unitPrice = 12.5 + (i * 37 % 400);
        items.append(item);
    }
    return items;
}

void buildDocument(benchmark::State &state)
{
    const Client client {
        "c1", "Rossi Mario", "333 1234567", "mario.rossi@example.it", "Via Roma 1, Trento", "RSSMRA80A01L378X"};
    const Vehicle vehicle {"v1", "c1", "AB123CD", "Fiat", "Panda", "2015", "ZFA31200000123456"};
    Quote quote;
    quote.id = QStringLiteral("q1");
    quote.vehicleId = QStringLiteral("v1");
    quote.date = QStringLiteral("2025-03-14T09:30:00.000");
    quote.status = QStringLiteral("Bozza");
    quote.notes = QStringLiteral("Ricambi originali. Garanzia 12 mesi sui lavori eseguiti.");
    const QList<QuoteItem> items = lines(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = buildQuoteDocument(client, items, quote, vehicle);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["bytes"] = double(bytes);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir folder;
    Assets::setRoot(QStringLiteral(RIBOLTA_SOURCE_DIR));
    DatabaseHelper::setDataFolderOverride(folder.path());
    {
        // The open writes a line to the debug log (standard output): keep it out of the report.
        std::fflush(stdout);
        const int saved = dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        DatabaseHelper::instance().database();
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        ::close(null);
        ::close(saved);
    }

    benchmark::RegisterBenchmark("buildQuoteDocument", buildDocument)
        ->Arg(10)
        ->Arg(300)
        ->ArgName("lines")
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DatabaseHelper::instance().close();
    return 0;
}
