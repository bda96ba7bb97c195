#pragma once

// What the tests of the two job lists share: the shop window of the registry tests, quotes stored with the
// fields that decide where they are listed, and the wait for a page's first load.

#include "database_helper.h"
#include "navigator.h"
#include "scaffold.h"
#include "shop_window.h"
#include "uuid.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

struct Job
{
    QString date = QStringLiteral("2025-03-10T09:00:00.000");
    QString status = QStringLiteral("Bozza");
    double total = 100.0;
    double paidAmount = 0.0;
    bool isInvoice = false;
    std::optional<QString> deliveryDate;
    std::optional<QString> paymentMethod;
};

inline Quote storeJob(ShopWindow &w, const Vehicle &vehicle, const Job &job)
{
    Quote q;
    q.id = newUuid();
    q.vehicleId = vehicle.id;
    q.date = job.date;
    q.status = job.status;
    q.total = job.total;
    q.paidAmount = job.paidAmount;
    q.isInvoice = job.isInvoice;
    q.deliveryDate = job.deliveryDate;
    q.paymentMethod = job.paymentMethod;
    if (job.isInvoice)
        q.invoiceNumber = QStringLiteral("INV-") + q.id.left(5);
    w.db().insertQuoteRow(q.toMap());
    return q;
}

// A delivered invoice: "Completato", delivered on `deliveryDate`.
inline Job deliveredJob(const QString &deliveryDate, double total, double paid,
    const std::optional<QString> &method = QStringLiteral("Contanti"))
{
    Job job;
    job.status = QStringLiteral("Completato");
    job.total = total;
    job.paidAmount = paid;
    job.isInvoice = true;
    job.deliveryDate = deliveryDate;
    job.paymentMethod = method;
    return job;
}

// Pushes the page and returns once it has drawn its first frame and the loads that follow it are done.
template<class Screen> Screen *openPage(ShopWindow &w, Screen *screen)
{
    QSignalSpy firstFrame(screen, &Scaffold::firstFrameDrawn);
    w.navigator->push(screen);
    if (firstFrame.isEmpty() && !firstFrame.wait(5000))
        qWarning("The page drew no first frame");
    QCoreApplication::processEvents();
    return screen;
}
