/*
 * Tests HttpReplyReader, which reads an HTTP/1.x reply handed to it in pieces through feed and
 * finish. The helper lue feeds a list of pieces until feed fails or the reader reports done, and
 * then calls finish unless the stream is to stay open. It collects the body through onBody and
 * reads status, error and keepAlive afterwards. The tests check that any split of an answer reads
 * the same, that each framing gives the right body and reuse verdict, and that each malformed or
 * oversized part is refused with its own exact reason however the answer is split. They also check
 * that endless heads are refused within a bounded amount, that handlers can stop the reading, and
 * that a whole body piece is passed on without being copied.
 */
#include "framework/update/httpreplyreader.h"

#include <QtTest>
#include "testimain.h"

namespace {

// What a reader made of an answer fed in pieces.
struct Luettu {
    // ok is false when feed or finish refused. virhe then holds the reader's reason, and it stays
    // empty when a handler stopped the reading.
    bool ok = false;
    QString virhe;
    int status = 0;
    QByteArray runko;
    bool jatkuu = false;
    // The bytes fed before the reader stopped.
    qsizetype syotetty = 0;
};

// Counts each piece before it is fed, so syotetty includes the piece that made the reader stop.
// Bytes after a finished answer are never offered. With loppuu false, finish is not called, as for
// a sender that never closes: any refusal must then come from feed itself.
Luettu lue(const QList<QByteArray> &palat, bool loppuu = true)
{
    Luettu l;
    HttpReplyReader r;
    // The handler always accepts, so in lue only the reader's own checks can stop the reading.
    r.onBody = [&l](const QByteArray &pala) {
        l.runko += pala;
        return true;
    };
    bool ok = true;
    for (const QByteArray &pala : palat) {
        // Counted before feed, so a refused piece still counts; endlessHeadsStopAtTheirBound
        // relies on this when it allows raja plus one piece.
        l.syotetty += pala.size();
        ok = r.feed(pala);
        // Once done() is true the answer is complete, so later pieces are not fed; the rows where
        // bytes follow the answer are fed whole in framings instead.
        if (!ok || r.done())
            break;
    }
    // finish marks the connection's end. An answer read until the connection ends completes only
    // here, and a cut answer fails here with the katkaisi reason.
    if (ok && loppuu)
        ok = r.finish();
    l.ok = ok;
    l.virhe = r.error();
    l.status = r.status();
    // Read after finish, because an answer whose body runs to the end only settles whether the
    // connection can be reused once the stream has ended.
    l.jatkuu = r.keepAlive();
    return l;
}

// The stream in pieces of `pala` bytes.
QList<QByteArray> paloina(const QByteArray &virta, qsizetype pala)
{
    // Example: a 10-byte stream in pieces of 4 gives pieces of 4, 4 and 2 bytes. An empty stream
    // gives no pieces at all.
    QList<QByteArray> palat;
    for (qsizetype i = 0; i < virta.size(); i += pala)
        palat << virta.mid(i, pala);
    return palat;
}

// The answer split at `a` and `b` (a <= b).
QList<QByteArray> jaa(const QByteArray &vastaus, qsizetype a, qsizetype b)
{
    // Three pieces, any of which may be empty: a == 0 empties the first and a == b empties the
    // middle. Example: 10 bytes split at 3 and 7 give pieces of 3, 4 and 3 bytes.
    return {vastaus.left(a), vastaus.mid(a, b - a), vastaus.mid(b)};
}

// Chunks of 5 and 0x1A = 26 bytes, then one of 3 bytes whose size line has a trailing space. That
// chunk's data is a space, CR and LF, so the data itself holds a line end. The first size line
// carries an extension, and a trailer follows the zero chunk.
const QByteArray paloiteltu = "HTTP/1.1 200 OK\r\n"
                              "Content-Type: application/octet-stream\r\n"
                              "Transfer-Encoding: chunked\r\n"
                              "\r\n"
                              "5;nimi=arvo\r\n"
                              "Hei, \r\n"
                              "1A\r\n"
                              "paloiteltu runko, jossa on\r\n"
                              "3 \r\n"
                              " \r\n\r\n"
                              "0\r\n"
                              "Tarkiste: 1\r\n"
                              "\r\n";
// The three chunks' data joined: 5 + 26 + 3 = 34 bytes. The chunk extension, the size lines and
// the trailer leave no trace in it.
const QByteArray paloitellunRunko = "Hei, paloiteltu runko, jossa on \r\n";

// These are the reader's exact reasons, compared as whole strings, so a change in wording or in a
// bound's number shows up in every row that uses them.
const QString suuretOtsakkeet =
    QStringLiteral("Palvelimen vastauksen otsakkeet ovat liian suuret (yli 65536 tavua), siirto keskeytettiin.");
const QString pitkaRivi =
    QStringLiteral("Palvelimen vastauksen otsakerivi on liian pitkä (yli 8192 tavua), siirto keskeytettiin.");
const QString monta = QStringLiteral("Palvelimen vastauksessa on liian monta otsakeriviä (yli 100), siirto keskeytettiin.");
const QString pitkaKoko =
    QStringLiteral("Palvelimen vastauksen palan kokorivi on liian pitkä (yli 8192 tavua), siirto keskeytettiin.");
const QString tilarivi = QStringLiteral("Palvelimen vastauksen tilarivi on virheellinen, siirto keskeytettiin.");
const QString otsake = QStringLiteral("Palvelimen vastauksessa on virheellinen otsakerivi, siirto keskeytettiin.");
const QString pituus =
    QStringLiteral("Palvelimen vastauksen pituustieto (Content-Length) on virheellinen, siirto keskeytettiin.");
const QString paloittelu = QStringLiteral("Palvelimen vastauksen paloittelu (chunked) on virheellinen, siirto keskeytettiin.");
// The reason when the stream ends inside an answer. An empty stream gives it too, because finish
// comes before any status line.
const QString katkaisi = QStringLiteral("Palvelin katkaisi yhteyden kesken siirron.");

} // namespace

// QtTest runs each private slot, with each data row for the slots that have a _data function.
// Every case builds its own reader, so no state carries over between cases.
class TestHttpReplyReader : public QObject {
    Q_OBJECT
private slots:
    // A chunked answer with extensions and trailers reads the same however
    // it is split: at every pair of places, and a byte at a time.
    void chunkedAnswerSplitAnywhere()
    {
        // (n+1)(n+2)/2 splits, one for each pair a <= b, so every pair of boundaries falls on
        // every byte of the chunk lines, the data and the trailer.
        const qsizetype n = paloiteltu.size();
        for (qsizetype a = 0; a <= n; ++a)
            for (qsizetype b = a; b <= n; ++b) {
                const Luettu l = lue(jaa(paloiteltu, a, b));
                QVERIFY2(l.ok, qPrintable(QStringLiteral("%1 %2 %3").arg(a).arg(b).arg(l.virhe)));
                QCOMPARE(l.status, 200);
                QCOMPARE(l.runko, paloitellunRunko);
                // A chunked HTTP/1.1 answer ends at its zero chunk and trailers, so the connection
                // may carry the next request.
                QVERIFY(l.jatkuu);
            }
        // Byte-at-a-time feeding crosses every internal state of the reader between two feeds.
        const Luettu l = lue(paloina(paloiteltu, 1));
        QVERIFY(l.ok);
        QCOMPARE(l.runko, paloitellunRunko);
    }

    // Bodies by length, until the connection ends, none, and after interim
    // answers; whether the connection may carry the next request.
    void framings_data()
    {
        QTest::addColumn<QByteArray>("vastaus");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("runko");
        QTest::addColumn<bool>("jatkuu");
        // Each row gives the whole answer, the final status, the body handed to onBody and the
        // expected keepAlive.
        QTest::newRow("length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabcde") << 200
                                << QByteArray("abcde") << true;
        QTest::newRow("bare LF line ends") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 3\n\nabc") << 200
                                           << QByteArray("abc") << true;
        QTest::newRow("no reason") << QByteArray("HTTP/1.1 404\r\nContent-Length: 0\r\n\r\n") << 404 << QByteArray()
                                   << true;
        // With no length and no chunking, the body runs until the connection ends. Only finish
        // completes it, and the connection cannot be reused.
        QTest::newRow("until the end") << QByteArray("HTTP/1.1 200 OK\r\n\r\nloppuun asti") << 200
                                       << QByteArray("loppuun asti") << false;
        QTest::newRow("close") << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 1\r\n\r\nx") << 200
                               << QByteArray("x") << false;
        // HTTP/1.0 closes by default, unless the answer asks for Keep-Alive as in the next row.
        QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx") << 200 << QByteArray("x")
                                  << false;
        QTest::newRow("HTTP/1.0 keep-alive")
            << QByteArray("HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 1\r\n\r\nx") << 200
            << QByteArray("x") << true;
        // A 204 has no body even without a length, so the answer is complete at its empty line and
        // the connection stays usable.
        QTest::newRow("204") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << 204 << QByteArray() << true;
        // 1xx interim answers are passed over. status() is the final answer's 200, and only its
        // body is delivered.
        QTest::newRow("interim answers")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early\r\nLink: </a>\r\n\r\n"
                          "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
            << 200 << QByteArray("ok") << true;
        // The same length twice, with the header name in a different case, is accepted; differing
        // lengths are refused in refusals.
        QTest::newRow("same length twice")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\ncontent-length:2\r\n\r\nok") << 200 << QByteArray("ok")
            << true;
        QTest::newRow("identity coding")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Encoding: identity\r\nContent-Length: 2\r\n\r\nok") << 200
            << QByteArray("ok") << true;
        // The answer is complete, but the bytes after it make the connection unusable for the next
        // request, so keepAlive is false.
        QTest::newRow("bytes after the answer")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP/1.1 200 OK\r\n") << 200 << QByteArray("ok")
            << false;
    }

    void framings()
    {
        QFETCH(QByteArray, vastaus);
        QFETCH(int, status);
        QFETCH(QByteArray, runko);
        QFETCH(bool, jatkuu);
        HttpReplyReader r;
        QByteArray saatu;
        r.onBody = [&saatu](const QByteArray &pala) {
            saatu += pala;
            return true;
        };
        // The whole answer in one feed, then finish. Both must succeed, including finish on an
        // answer already complete.
        QVERIFY(r.feed(vastaus));
        QVERIFY(r.finish());
        QCOMPARE(r.status(), status);
        QCOMPARE(saatu, runko);
        QCOMPARE(r.keepAlive(), jatkuu);
    }

    // Every bound and every malformed part stops the reading at once with
    // its own reason, however the answer is split.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("vastaus");
        QTest::addColumn<QString>("syy");
        const QByteArray alku = "HTTP/1.1 200 OK\r\n";
        // Each such line is 9 + 990 + 2 = 1001 bytes, so 70 of them make 70070 bytes, past the
        // 65536 in the reason.
        const QByteArray rivi = "X-Tayte: " + QByteArray(990, 'a') + "\r\n";
        QTest::newRow("head over 64 KiB") << alku + rivi.repeated(70) + "\r\n" << suuretOtsakkeet;
        // Two interim heads of 23 + 40 * 1001 + 2 = 40065 bytes each. Either alone is within
        // 65536, but together they pass it, so the bound covers all the heads of one answer.
        QTest::newRow("interim heads over 64 KiB")
            << QByteArray("HTTP/1.1 100 Continue\r\n" + rivi.repeated(40) + "\r\n").repeated(2) + alku + "\r\n"
            << suuretOtsakkeet;
        // A value of 8200 bytes puts the line past the 8192 in its reason, while the whole head
        // stays far below 65536.
        QTest::newRow("header line over 8 KiB") << alku + "X-Pitka: " + QByteArray(8200, 'a') + "\r\n\r\n" << pitkaRivi;
        QTest::newRow("status line over 8 KiB") << "HTTP/1.1 200 " + QByteArray(8200, 'a') + "\r\n\r\n" << pitkaRivi;
        // 101 lines of 8 bytes are small, so it is the count of lines that trips, not the size.
        QTest::newRow("101 header lines") << alku + QByteArray("X-a: b\r\n").repeated(101) + "\r\n" << monta;
        QTest::newRow("chunk-size line over 8 KiB")
            << alku + "Transfer-Encoding: chunked\r\n\r\n1;" + QByteArray(8200, 'a') + "\r\nx\r\n0\r\n\r\n" << pitkaKoko;
        // Trailers are bounded like a head: 70 lines of 1001 bytes after the zero chunk.
        QTest::newRow("trailers over 64 KiB")
            << alku + "Transfer-Encoding: chunked\r\n\r\n1\r\nx\r\n0\r\n" + rivi.repeated(70) + "\r\n" << suuretOtsakkeet;
        QTest::newRow("101 trailer lines")
            << alku + "Transfer-Encoding: chunked\r\n\r\n0\r\n" + QByteArray("X-a: b\r\n").repeated(101) + "\r\n"
            << monta;
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << tilarivi;
        QTest::newRow("HTTP/2") << QByteArray("HTTP/2 200 OK\r\n\r\n") << tilarivi;
        QTest::newRow("two-digit status") << QByteArray("HTTP/1.1 20 OK\r\n\r\n") << tilarivi;
        QTest::newRow("status 600") << QByteArray("HTTP/1.1 600 OK\r\n\r\n") << tilarivi;
        // 101 would hand the connection to another protocol, which the reader does not follow, so
        // it is refused as a status line.
        QTest::newRow("switching protocols") << QByteArray("HTTP/1.1 101 Switching\r\n\r\n") << tilarivi;
        QTest::newRow("no colon") << alku + "Content-Length 5\r\n\r\n" << otsake;
        QTest::newRow("space before colon") << alku + "Content-Length : 5\r\n\r\n" << otsake;
        QTest::newRow("folded line") << alku + "X-a: b\r\n c\r\n\r\n" << otsake;
        // The explicit length of 12 keeps the NUL and the bytes after it, which a C string literal
        // alone would cut off.
        QTest::newRow("NUL in a value") << alku + QByteArray("X-a: b\0c\r\n\r\n", 12) << otsake;
        QTest::newRow("letters in the length") << alku + "Content-Length: 5x\r\n\r\n" << pituus;
        QTest::newRow("negative length") << alku + "Content-Length: -1\r\n\r\n" << pituus;
        QTest::newRow("listed lengths") << alku + "Content-Length: 5, 5\r\n\r\n" << pituus;
        QTest::newRow("two lengths") << alku + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n" << pituus;
        // Twenty digits, beyond what a qint64 can hold.
        QTest::newRow("huge length") << alku + "Content-Length: 99999999999999999999\r\n\r\n" << pituus;
        QTest::newRow("length and chunked") << alku + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n"
                                            << QStringLiteral("Palvelimen vastauksessa on sekä pituustieto että "
                                                              "paloittelu, siirto keskeytettiin.");
        QTest::newRow("gzip transfer coding")
            << alku + "Transfer-Encoding: gzip, chunked\r\n\r\n"
            << QStringLiteral("Palvelimen vastauksen siirtokoodausta (Transfer-Encoding) ei tunneta, siirto keskeytettiin.");
        QTest::newRow("gzip content coding")
            << alku + "Content-Encoding: gzip\r\nContent-Length: 5\r\n\r\nabcde"
            << QStringLiteral("Palvelimen vastaus on pakattu (Content-Encoding), eikä ohjelma ota pakattua vastausta "
                              "vastaan, siirto keskeytettiin.");
        QTest::newRow("chunk size not hex") << alku + "Transfer-Encoding: chunked\r\n\r\nx1\r\n" << paloittelu;
        QTest::newRow("empty chunk size") << alku + "Transfer-Encoding: chunked\r\n\r\n\r\n" << paloittelu;
        // Sixteen 'f' digits, one more than the row's name allows.
        QTest::newRow("chunk size over 15 digits")
            << alku + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray(16, 'f') + "\r\n" << paloittelu;
        // After the 2 bytes its size gives, the reader expects a line end and finds 'c'.
        QTest::newRow("chunk longer than its size")
            << alku + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n" << paloittelu;
        QTest::newRow("cut in the head") << alku + "Content-Le" << katkaisi;
        QTest::newRow("cut in the body") << alku + "Content-Length: 10\r\n\r\nabc" << katkaisi;
        QTest::newRow("cut in a chunk") << alku + "Transfer-Encoding: chunked\r\n\r\n5\r\nab" << katkaisi;
        // The stream ends after a complete chunk but before the zero chunk, so only finish can see
        // the cut.
        QTest::newRow("cut before the last chunk") << alku + "Transfer-Encoding: chunked\r\n\r\n1\r\na\r\n" << katkaisi;
        QTest::newRow("nothing") << QByteArray() << katkaisi;
    }

    void refusals()
    {
        QFETCH(QByteArray, vastaus);
        QFETCH(QString, syy);
        // Pieces of 1, 7 and 4096 bytes and 1 MiB; the last feeds any of these answers whole. The
        // reason must be the same for each.
        for (const qsizetype pala : {qsizetype(1), qsizetype(7), qsizetype(4096), qsizetype(1) << 20}) {
            const Luettu l = lue(paloina(vastaus, pala));
            // For the cut rows the failure comes from finish; for the others it comes from a feed.
            QVERIFY2(!l.ok, qPrintable(QString::number(pala)));
            QCOMPARE(l.virhe, syy);
        }
    }

    // An endless head, an endless line or endless interim answers are
    // refused once they pass their bound: the reader takes no more than the
    // bound and the piece that passed it, and holds at most a line.
    void endlessHeadsStopAtTheirBound_data()
    {
        // raja is the most the reader may take before refusing, not counting the piece that passed
        // it; toisto is repeated after alku without end.
        QTest::addColumn<QByteArray>("alku");
        QTest::addColumn<QByteArray>("toisto");
        QTest::addColumn<QString>("syy");
        QTest::addColumn<qsizetype>("raja");
        QTest::newRow("endless header lines") << QByteArray("HTTP/1.1 200 OK\r\n")
                                              << "X-Tayte: " + QByteArray(1000, 'a') + "\r\n" << suuretOtsakkeet
                                              << HttpReplyReader::HeadLimit;
        // The extra 100 covers the 28 bytes of status line and header name that come before the
        // endless value.
        QTest::newRow("endless line") << QByteArray("HTTP/1.1 200 OK\r\nX-Loputon: ") << QByteArray(1000, 'a')
                                      << pitkaRivi << HttpReplyReader::LineLimit + 100;
        // The 17-byte status line plus 101 header lines of 8 bytes: the 101st line trips the
        // count, at 825 bytes.
        QTest::newRow("endless short lines") << QByteArray("HTTP/1.1 200 OK\r\n") << QByteArray("X-a: b\r\n") << monta
                                             << qsizetype(101 * 8 + 17);
        QTest::newRow("endless interim answers") << QByteArray() << QByteArray("HTTP/1.1 100 Continue\r\n\r\n")
                                                 << suuretOtsakkeet << HttpReplyReader::HeadLimit;
        // The 49 bytes of head and "1;" before the endless extension fit within the extra 100.
        QTest::newRow("endless chunk-size line")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;") << QByteArray(1000, 'a') << pitkaKoko
            << qsizetype(HttpReplyReader::LineLimit + 100);
        // The extra 100 covers the head and the zero chunk before the trailers, which then count
        // toward the head bound.
        QTest::newRow("endless trailers")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n")
            << "X-Tayte: " + QByteArray(1000, 'a') + "\r\n" << suuretOtsakkeet << HttpReplyReader::HeadLimit + 100;
    }

    void endlessHeadsStopAtTheirBound()
    {
        QFETCH(QByteArray, alku);
        QFETCH(QByteArray, toisto);
        QFETCH(QString, syy);
        QFETCH(qsizetype, raja);
        for (const qsizetype pala : {qsizetype(1), qsizetype(1000), qsizetype(64) << 10}) {
            // Far more of it is on offer than the bound and a piece.
            const qsizetype tarjolla = raja + 4 * pala + 4 * toisto.size();
            // The division truncates, so the stream may fall short of tarjolla by up to one
            // toisto, which the 4 * toisto margin more than covers. In the example that is 107
            // lines of 8 bytes after the 17-byte status line.
            const QByteArray virta = alku + toisto.repeated(tarjolla / toisto.size());
            // No finish, so the refusal must come from the bound itself and not from the stream's
            // end.
            const Luettu l = lue(paloina(virta, pala), false);
            QVERIFY(!l.ok);
            QCOMPARE(l.virhe, syy);
            // The reader may stop only within the piece that passed the bound, so at most one
            // piece more than raja was fed.
            QVERIFY2(l.syotetty <= raja + pala, qPrintable(QStringLiteral("%1 / %2").arg(l.syotetty).arg(pala)));
        }
    }

    // A handler may stop the reading: at the head, or at a piece of the body.
    void handlersStopTheReading()
    {
        HttpReplyReader paa;
        // Stopping at the head: feed fails, but headRead, status and an empty error tell it apart
        // from a refusal.
        paa.onHead = [] { return false; };
        QVERIFY(!paa.feed("HTTP/1.1 404 Ei\r\nContent-Length: 3\r\n\r\nabc"));
        QVERIFY(paa.headRead());
        QCOMPARE(paa.status(), 404);
        QVERIFY(paa.error().isEmpty());
        // The body was left unread on the connection, so it cannot carry another request.
        QVERIFY(!paa.keepAlive());

        HttpReplyReader runko;
        int paloja = 0;
        // Accepts the first piece and refuses the second: ++paloja gives 1, then 2.
        runko.onBody = [&paloja](const QByteArray &) { return ++paloja < 2; };
        QVERIFY(runko.feed("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n"));
        // The first feed delivered 'a'. Here 'b' is refused and feed fails, so 'c' is never
        // delivered and paloja stays at 2.
        QVERIFY(!runko.feed("1\r\nb\r\n1\r\nc\r\n0\r\n\r\n"));
        QCOMPARE(paloja, 2);
        // An empty error marks a stop by a handler rather than a refusal by the reader.
        QVERIFY(runko.error().isEmpty());
    }

    // A body that is the whole of what was read goes on as it is, uncopied.
    void wholePieceIsNotCopied()
    {
        HttpReplyReader r;
        const QByteArray pala(64 << 10, 'x');
        const char *saatu = nullptr;
        r.onBody = [&saatu](const QByteArray &p) {
            saatu = p.constData();
            return true;
        };
        // The head is fed alone, announcing 131072 bytes, twice the 64 KiB piece, so the next feed
        // is nothing but body and does not finish it.
        QVERIFY(r.feed("HTTP/1.1 200 OK\r\nContent-Length: 131072\r\n\r\n"));
        QVERIFY(r.feed(pala));
        // The same data pointer shows the body was handed on as the fed QByteArray's own buffer,
        // not as a copy.
        QCOMPARE(saatu, pala.constData());
    }
};

VX_TEST_MAIN(TestHttpReplyReader)
#include "tst_httpreplyreader.moc"
