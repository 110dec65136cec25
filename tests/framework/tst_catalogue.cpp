// The selection rule's matching: exact texts only.

#include "catalogue/catalogue.h"

#include <QTest>

class TestCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entry");  // 0: no entry

        for (std::size_t i = 0; i < catalogue::kEntries.size(); ++i)
            QTest::addRow("entry %d", int(i + 1)) << QString::fromLatin1(catalogue::kEntries[i]) << int(i + 1);
        QTest::newRow("lower case equals nothing") << "ngage" << 0;
        QTest::newRow("trailing blank equals nothing") << "Ngage " << 0;
        QTest::newRow("leading blank equals nothing") << " 6230" << 0;
        QTest::newRow("blank added after a comma") << "3650, 3660" << 0;
        QTest::newRow("blank removed after a comma") << "3100,6100" << 0;
        QTest::newRow("Ngage QD is entry 16, not a prefix match of 15") << "Ngage QD" << 16;
        QTest::newRow("prefix of an entry") << "Ngage Q" << 0;
        QTest::newRow("the list's initial text") << "Select Phone Model" << 0;
        QTest::newRow("empty text") << "" << 0;
        QTest::newRow("very long text") << QString(1 << 20, QLatin1Char('6')) << 0;
        QTest::newRow("non-ASCII text") << QStringLiteral("N\u00e4ge") << 0;
        QTest::newRow("full-width digits") << QStringLiteral("\uff16\uff12\uff13\uff10") << 0;
        QTest::newRow("entry followed by a NUL") << QStringLiteral("6230") + QChar(0) << 0;
    }

    void findEntry()
    {
        QFETCH(QString, text);
        QFETCH(int, entry);
        QCOMPARE(catalogue::findEntry(text).value_or(0), entry);
    }
};

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
