// The program's own command line: an archive to open, perhaps with the
// password before it.
#include "app/command_line.h"

#include <QTest>
#include <vector>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void answer_data();
    void answer();
};

// Each row gives the arguments and what the parse should give; an archive is expected only alone
// or after a first word starting "_ass=". The password is expected to be what follows the last
// '=', cut at the last ';' when there is one: "_ass=12;34=5678" gives "5678", and "_ass=1234;56;x"
// gives "1234;56".
void TestCommandLine::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<bool>("hasPassword");
    QTest::addColumn<QString>("password");

    QTest::newRow("none") << QStringList {} << "" << false << "";
    QTest::newRow("one archive") << QStringList { "a/KOVACS.orx" } << "a/KOVACS.orx" << false << "";
    QTest::newRow("password and archive") << QStringList { "_ass=123456;", "K.or1" } << "K.or1" << true << "123456";
    // Any password is taken as written; parsing alone does not check it.
    QTest::newRow("wrong password") << QStringList { "_ass=999;", "K.or1" } << "K.or1" << true << "999";
    QTest::newRow("_ass without =") << QStringList { "_ass", "K.or1" } << "" << false << "";
    QTest::newRow("no ; after the last =") << QStringList { "_ass=12;34=5678", "K" } << "K" << true << "5678";
    QTest::newRow("text after the last ;") << QStringList { "_ass=1234;56;x", "K" } << "K" << true << "1234;56";
    QTest::newRow("other first word") << QStringList { "_as=123456;", "K" } << "" << false << "";
    // More than two arguments reject the whole line, password included.
    QTest::newRow("three arguments") << QStringList { "_ass=123456;", "K", "L" } << "" << false << "";
}

void TestCommandLine::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, archive);
    QFETCH(bool, hasPassword);
    QFETCH(QString, password);
    const CommandLine line = parseCommandLine(arguments);
    QCOMPARE(line.archive, archive);
    QCOMPARE(line.hasPassword, hasPassword);
    QCOMPARE(line.password, password);
}

void TestCommandLine::answer_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    // A non-empty value is only a prefix the answer must start with; the rest, such as the version
    // number, is left unchecked.
    QTest::addColumn<QByteArray>("starts"); // empty: the program starts

    QTest::newRow("--help") << QByteArrayList { "--help" } << QByteArray("Usage: ormix [FILE]\n");
    QTest::newRow("-h") << QByteArrayList { "-h" } << QByteArray("Usage: ormix [FILE]\n");
    QTest::newRow("--version") << QByteArrayList { "--version" } << QByteArray("ormix ");
    QTest::newRow("none") << QByteArrayList {} << QByteArray();
    QTest::newRow("an archive") << QByteArrayList { "K.orx" } << QByteArray();
    // The second argument is taken as the archive, so "-h" there asks for nothing.
    QTest::newRow("-h as the archive after a password") << QByteArrayList { "_ass=1;", "-h" } << QByteArray();
    QTest::newRow("-h and more") << QByteArrayList { "-h", "K.orx" } << QByteArray();
    QTest::newRow("other option") << QByteArrayList { "-x" } << QByteArray();
}

void TestCommandLine::answer()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, starts);
    // The program name goes first, as argv[0], so the argument count below includes it.
    arguments.prepend("ormix");
    // The pointers point into the arrays held by arguments, which must stay alive and unchanged
    // until the call returns.
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const char* answer = commandLineAnswer(int(arguments.size()), argv.data());
    if (starts.isEmpty()) {
        QVERIFY(!answer);
        return;
    }
    QVERIFY(answer);
    QVERIFY2(QByteArray(answer).startsWith(starts), answer);
    // A usage answer must also list the help options.
    if (starts.startsWith("Usage"))
        QVERIFY(QByteArray(answer).contains("-h, --help"));
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
