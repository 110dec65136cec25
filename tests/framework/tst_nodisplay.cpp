// The program started where no display can be reached: it says what is
// missing, with Qt's own words, in one line on stderr and ends with status 1, never with Qt's
// abort (which would leave a core where cores are kept).

#include <QProcess>
#include <QTest>

class TestNoDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saysWhatIsMissing_data()
    {
        QTest::addColumn<QString>("display");  // DISPLAY, or empty for unset
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no display variable at all")
            << QString()
            << QByteArray("antennabridge: no display: neither DISPLAY nor WAYLAND_DISPLAY is set"
                          " (Qt: could not connect to display)\n");
        QTest::newRow("DISPLAY names no server")
            << QStringLiteral(":65000")
            << QByteArray("antennabridge: cannot open the X display :65000 (Qt: could not connect to display :65000)\n");
    }

    void saysWhatIsMissing()
    {
        QFETCH(QString, display);
        QFETCH(QByteArray, message);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ANTENNABRIDGE_PATH), {});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);  // no signal: no abort, no core
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardError(), message);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }
};

QTEST_APPLESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
