// The secure store over the desktop's keyring, on the session bus and keyring of the test's own.
#include "platform_registry.h"
#include "secure_storage_plugin.h"
#include "secure_store.h"

#include <QtTest>

#include <optional>

namespace {

const QString kStoreName = QString::fromLatin1(SecureStore::interfaceName);

SecureStore *registeredStore()
{
    registerSecureStoragePlugin(PlatformRegistry::instance());
    return PlatformRegistry::instance().lookup<SecureStore>(kStoreName);
}

std::optional<SecureStore::ReadResult> readNow(SecureStore &store, const QString &key)
{
    QObject context;
    std::optional<SecureStore::ReadResult> answer;
    store.read(key, &context, [&](const SecureStore::ReadResult &result) { answer = result; });
    QTest::qWaitFor([&] { return answer.has_value(); }, 30000);
    return answer;
}

std::optional<QString> writeNow(SecureStore &store, const QString &key, const QString &value)
{
    QObject context;
    std::optional<QString> answer;
    store.write(key, value, &context, [&](const QString &error) { answer = error; });
    QTest::qWaitFor([&] { return answer.has_value(); }, 30000);
    return answer;
}

enum class Operation { Read, Write, Remove };

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestSecureStoragePlugin : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { PlatformRegistry::instance().clear(); }

    void valuesGoAndComeBack()
    {
        SecureStore *store = registeredStore();
        QVERIFY(store);
        const QString key = QStringLiteral("andata e ritorno");
        QCOMPARE(writeNow(*store, key, QStringLiteral("Nicolò")), QString());
        const auto stored = readNow(*store, key);
        QVERIFY(stored);
        QVERIFY2(stored->error.isEmpty(), qPrintable(stored->error));
        QVERIFY(stored->found);
        QCOMPARE(stored->value, QStringLiteral("Nicolò"));

        QObject context;
        std::optional<QString> removed;
        store->remove(key, &context, [&](const QString &error) { removed = error; });
        QVERIFY(QTest::qWaitFor([&] { return removed.has_value(); }, 30000));
        QCOMPARE(*removed, QString());
        const auto gone = readNow(*store, key);
        QVERIFY(gone);
        QVERIFY2(gone->error.isEmpty(), qPrintable(gone->error));
        QVERIFY(!gone->found);
    }

    // The program ends its plugins as it exits, while the keyring may not have answered yet (as when its daemon
    // has only just started): the answer that comes later reaches no one, and the keyring goes on serving.
    void aStoreEndedBeforeTheKeyringAnswers_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::newRow("read") << Operation::Read;
        QTest::newRow("write") << Operation::Write;
        QTest::newRow("remove") << Operation::Remove;
    }

    void aStoreEndedBeforeTheKeyringAnswers()
    {
        QFETCH(Operation, operation);
        const QString key = QStringLiteral("in sospeso");
        SecureStore *store = registeredStore();
        QVERIFY(store);
        QCOMPARE(writeNow(*store, key, QStringLiteral("prima")), QString());

        QObject context; // outlives the store
        bool answered = false;
        switch (operation) {
        case Operation::Read:
            store->read(key, &context, [&](const SecureStore::ReadResult &) { answered = true; });
            break;
        case Operation::Write:
            store->write(key, QStringLiteral("dopo"), &context, [&](const QString &) { answered = true; });
            break;
        case Operation::Remove:
            store->remove(key, &context, [&](const QString &) { answered = true; });
            break;
        }
        // The request goes out to the keyring with the events already posted; its answer comes through the
        // event loop, which does not run before the store is gone.
        QCoreApplication::sendPostedEvents();
        PlatformRegistry::instance().clear();

        // A new store's request is answered after the one left behind.
        SecureStore *next = registeredStore();
        QVERIFY(next);
        const auto after = readNow(*next, key);
        QVERIFY(after);
        QVERIFY2(after->error.isEmpty(), qPrintable(after->error));
        QVERIFY(!answered);
        switch (operation) {
        case Operation::Read:
            QCOMPARE(after->value, QStringLiteral("prima"));
            break;
        case Operation::Write:
            QCOMPARE(after->value, QStringLiteral("dopo"));
            break;
        case Operation::Remove:
            QVERIFY(!after->found);
            break;
        }
        QCOMPARE(writeNow(*next, key, QStringLiteral("ancora")), QString());
        QCOMPARE(readNow(*next, key)->value, QStringLiteral("ancora"));
    }
};

QTEST_MAIN(TestSecureStoragePlugin)
#include "tst_secure_storage_plugin.moc"
