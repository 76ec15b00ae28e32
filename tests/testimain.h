#pragma once

#include <QtTest>

// The main of a test with windows: as QTEST_MAIN, but the messages the
// offscreen platform gives for what it cannot do ("This plugin does not
// support raise()" and the like, a few for every window shown) are dropped,
// so that the warnings of our own code stand out in the test output.

namespace testimain {

inline QtMessageHandler &testinKasittelija()
{
    static QtMessageHandler kasittelija = nullptr;
    return kasittelija;
}

inline void suodata(QtMsgType tyyppi, const QMessageLogContext &yhteys, const QString &viesti)
{
    if (tyyppi == QtWarningMsg && viesti.startsWith(QLatin1String("This plugin does not support")))
        return;
    testinKasittelija()(tyyppi, yhteys, viesti);
}

// Put in front of the handler QtTest installed for the run.
inline void suodataAlustanViestit()
{
    testinKasittelija() = qInstallMessageHandler(suodata);
}

} // namespace testimain

#define VX_TEST_MAIN(TestObject)                                                                                   \
    int main(int argc, char *argv[])                                                                               \
    {                                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                         \
        QTEST_MAIN_SETUP()                                                                                         \
        TestObject tc;                                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
        QTest::qInit(&tc, argc, argv);                                                                             \
        testimain::suodataAlustanViestit();                                                                        \
        const int tulos = QTest::qRun();                                                                           \
        QTest::qCleanup();                                                                                         \
        return tulos;                                                                                              \
    }
