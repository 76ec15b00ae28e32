#include "framework/update/curlfailure.h"

#include <openssl/x509_vfy.h>

namespace {

const QString proxySettings = QStringLiteral(" Tarkista järjestelmän välityspalvelinasetukset.");

QString proxyNotReached()
{
    return QStringLiteral("Välityspalvelimen (proxy) kautta ei saatu yhteyttä palvelimeen.") + proxySettings;
}

} // namespace

QString AnswerTooLargeText(qint64 limit)
{
    return QStringLiteral("Palvelimen vastaus on liian suuri (yli %1 tavua), siirto keskeytettiin.").arg(limit);
}

QString ProxyRefusedText(long status)
{
    if (status == 407)
        return QStringLiteral("Välityspalvelin (proxy) vaatii tunnistautumisen, jota ohjelma ei tee.") + proxySettings;
    return QStringLiteral("Välityspalvelin (proxy) ei avannut yhteyttä palvelimeen (vastaus %1).").arg(status)
           + proxySettings;
}

QString CurlFailureText(const CurlFailure &f)
{
    switch (f.code) {
    case CURLE_OPERATION_TIMEDOUT:
        if (f.pastDeadline)
            return QStringLiteral("Siirto ei valmistunut %1 sekunnissa, se keskeytettiin.").arg(f.deadlineSeconds);
        return QStringLiteral("Palvelimelta ei tullut tietoa %1 sekuntiin, siirto keskeytettiin.").arg(f.idleSeconds);
    case CURLE_COULDNT_RESOLVE_PROXY:
        return proxyNotReached();
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return f.throughProxy ? proxyNotReached() : QStringLiteral("Palvelimeen ei saatu yhteyttä.");
    case CURLE_PEER_FAILED_VERIFICATION:
        // libcurl checks the name itself once the chain is trusted, and then
        // tells no error of the chain (OK or unspecified).
        if (f.verifyResult == X509_V_OK || f.verifyResult == X509_V_ERR_UNSPECIFIED
            || f.verifyResult == X509_V_ERR_HOSTNAME_MISMATCH || f.verifyResult == X509_V_ERR_IP_ADDRESS_MISMATCH)
            return QStringLiteral("Palvelimen varmenne on annettu toiselle nimelle kuin %1, yhteyttä ei muodostettu.")
                .arg(f.host);
        return QStringLiteral("Palvelimen varmenteeseen ei luoteta (varmennevirhe %1), yhteyttä ei muodostettu.")
            .arg(f.verifyResult);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Suojattua yhteyttä (TLS) palvelimeen ei saatu muodostettua.");
    case CURLE_FILESIZE_EXCEEDED:
        return AnswerTooLargeText(f.limit);
    case CURLE_OUT_OF_MEMORY:
    case CURLE_RECV_ERROR:
        // libcurl's own bounds of a head end its reading with these.
        if (!f.connected)
            return f.throughProxy ? QStringLiteral("Välityspalvelimen (proxy) vastaus oli liian suuri tai virheellinen, "
                                                   "yhteyttä ei muodostettu.")
                                        + proxySettings
                                  : QStringLiteral("Palvelin katkaisi yhteyden kesken siirron.");
        if (!f.headEnded)
            return QStringLiteral("Palvelimen vastauksen otsakkeet ovat liian suuret tai virheelliset, siirto "
                                  "keskeytettiin.");
        return QStringLiteral("Palvelimen vastaus on virheellinen tai yhteys katkesi kesken siirron, siirto keskeytettiin.");
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
        return QStringLiteral("Palvelin katkaisi yhteyden kesken siirron.");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING:
        return QStringLiteral("Palvelimen vastaus ei ole kelvollinen HTTP-vastaus, siirto keskeytettiin.");
    default:
        return QStringLiteral("Tiedonsiirto epäonnistui (virhe %1).").arg(int(f.code));
    }
}
