// Proves the embedded interpreter links and runs: compile a script, call one
// of its functions, read back a 64-bit integer.
#include <QtTest>

#include <squirrel.h>
#include <sqstdio.h>

class TestSquirrelLink : public QObject {
    Q_OBJECT
private slots:
    void compilesCallsAndReturnsWideInteger()
    {
        HSQUIRRELVM vm = sq_open(1024);
        sq_pushroottable(vm);
        const char src[] = "function twice(x) { return x * 2; }";
        QCOMPARE(sq_compilebuffer(vm, src, sizeof src - 1, "inline", SQTrue), SQ_OK);
        sq_pushroottable(vm);
        QVERIFY(SQ_SUCCEEDED(sq_call(vm, 1, SQFalse, SQTrue)));
        sq_pop(vm, 1); // the compiled closure

        sq_pushstring(vm, "twice", -1);
        QVERIFY(SQ_SUCCEEDED(sq_get(vm, -2)));
        sq_pushroottable(vm);
        sq_pushinteger(vm, SQInteger(0x123456789LL));
        QVERIFY(SQ_SUCCEEDED(sq_call(vm, 2, SQTrue, SQTrue)));
        SQInteger result = 0;
        QVERIFY(SQ_SUCCEEDED(sq_getinteger(vm, -1, &result)));
        QCOMPARE(qint64(result), qint64(0x2468ACF12LL));
        sq_close(vm);
    }
};

QTEST_GUILESS_MAIN(TestSquirrelLink)
#include "test_squirrel_link.moc"
