/*
 * Calls the update service's two operations as SOAP requests and turns each answer into flat pairs
 * of name and text. Each operation lists its parameters, call() posts the envelope through the
 * object's own UpdateTransfer and parses the reply, and the operation then picks its outputs by
 * name. A failed transfer, an unreadable or too deep reply, a fault element or a status other than
 * 200 is raised as EKQSoapError with a Finnish reason. Outputs missing from the reply read as
 * empty text, so numbers become 0 and the return value false.
 */
#include "framework/update/ikqsoap.h"

#include "framework/update/updatetransfer.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Returns the value of the first pair whose name matches, ignoring case, or an empty string when
// none does; with a duplicate name the earlier pair wins.
QString valueOf(const QList<QPair<QString, QString>> &values, const QString &name)
{
    for (const auto &[key, value] : values)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// True for "true" in any case or for "1" after trimming white space; anything else, empty text
// included, is false.
bool booleanOf(const QString &text)
{
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.trimmed() == u'1';
}

} // namespace

EKQSoapError::EKQSoapError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

const QString IKQ_Get_KQpvSRV_200812::Namespace = QStringLiteral("urn:KQ_Get_KQpvSRVIntf-IKQ_Get_KQpvSRV_200812");

IKQ_Get_KQpvSRV_200812::IKQ_Get_KQpvSRV_200812(const QUrl &endpoint)
    : m_endpoint(endpoint)
    , m_transfer(std::make_unique<UpdateTransfer>())
{
}

IKQ_Get_KQpvSRV_200812::~IKQ_Get_KQpvSRV_200812() = default;

// The action is the namespace and the operation joined by '#', as UTF-8 bytes.
QByteArray IKQ_Get_KQpvSRV_200812::soapAction(const QString &operation)
{
    return (Namespace + u'#' + operation).toUtf8();
}

// Each parameter becomes an unqualified child typed through xsi:type, e.g. {"AAsiakasID", "int",
// "5"} gives an AAsiakasID element of type "xsd:int" with text 5; writeEndDocument closes the
// operation, Body and Envelope still open.
QByteArray IKQ_Get_KQpvSRV_200812::envelope(const QString &operation, const QList<Parameter> &parameters)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    const QString env = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    w.writeNamespace(env, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    w.writeNamespace(QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"), QStringLiteral("SOAP-ENC"));
    w.writeStartElement(env, QStringLiteral("Envelope"));
    w.writeStartElement(env, QStringLiteral("Body"));
    w.writeAttribute(env, QStringLiteral("encodingStyle"), QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"));
    w.writeNamespace(Namespace, QStringLiteral("NS1"));
    w.writeStartElement(Namespace, operation);
    for (const Parameter &p : parameters) {
        w.writeStartElement(p.name);
        w.writeAttribute(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type"),
                         QStringLiteral("xsd:") + p.type);
        w.writeCharacters(p.value);
        w.writeEndElement();
    }
    w.writeEndDocument();
    return xml;
}

QList<QPair<QString, QString>> IKQ_Get_KQpvSRV_200812::call(const QString &operation, const QList<Parameter> &parameters)
{
    // A failed transfer never reaches the parser; its own reason is raised as it stands.
    const UpdateTransfer::Result answer = m_transfer->post(m_endpoint, soapAction(operation), envelope(operation, parameters));
    if (!answer.ok)
        throw EKQSoapError(answer.error);

    // The Body's first element is the response (or a fault); its children
    // are the outputs, and a structure's children are named below it. No
    // answer needs more than MaxDepth levels, so a deeper one is refused
    // before it can cost anything.
    QXmlStreamReader r(answer.body);
    QList<QPair<QString, QString>> values;
    QString path;
    QList<qsizetype> pathEnds;
    int depth = 0;
    int bodyDepth = -1;
    bool fault = false;
    QString text;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // Depth counts open elements and is checked before anything of the element is kept, so
            // reading stops at the first element past MaxDepth.
            if (++depth > MaxDepth)
                throw EKQSoapError(QStringLiteral("Päivityspalvelun vastaus on rakenteeltaan liian syvä, sitä ei luettu."));
            // The first element named Body, in any namespace, sets bodyDepth; each element
            // directly in it sets fault anew, so the last one decides, and deeper ones extend the
            // path.
            if (bodyDepth < 0 && r.name() == QLatin1String("Body"))
                bodyDepth = depth;
            else if (bodyDepth > 0 && depth == bodyDepth + 1)
                fault = r.name() == QLatin1String("Fault");
            else if (bodyDepth > 0 && depth > bodyDepth + 1) {
                // pathEnds keeps the path's length before each name so the end tag can cut it
                // back. Trace: Envelope 1, Body 2, response 3, AUpdatePacket 4 gives
                // "AUpdatePacket", AppName 5 gives "AUpdatePacket/AppName".
                pathEnds.append(path.size());
                if (!path.isEmpty())
                    path += u'/';
                path += r.name();
            }
            // Text is reset at every start and end tag, so a structure's own pair holds only what
            // follows its last field, not its fields' text.
            text.clear();
        } else if (r.isCharacters()) {
            text += r.text();
        } else if (r.isEndElement()) {
            if (bodyDepth > 0 && depth > bodyDepth + 1) {
                // One pair per element below the response, structures included, in document order.
                values.append({path, text});
                path.truncate(pathEnds.takeLast());
            }
            --depth;
            text.clear();
        }
    }
    if (r.hasError() || bodyDepth < 0)
        throw EKQSoapError(QStringLiteral("Päivityspalvelun vastausta ei voitu lukea."));
    // The fault is reported before the status, so a fault sent with a status such as 500 shows the
    // service's faultstring.
    if (fault)
        throw EKQSoapError(QStringLiteral("Päivityspalvelu ilmoitti virheen: ") + valueOf(values, QStringLiteral("faultstring")));
    if (answer.status != 200)
        throw EKQSoapError(QStringLiteral("Päivityspalvelu vastasi virheellä %1.").arg(answer.status));
    return values;
}

bool IKQ_Get_KQpvSRV_200812::CheckUpdateUser(int AAsiakasID, int ANettiSalasana, const QString &AComputer,
                                             const QString &AOperatingSystem, const QString &AAppName,
                                             const QString &AAppVersion, int &ACode, QString &AMessage,
                                             TUpdatePacket &AUpdatePacket)
{
    const auto values = call(QStringLiteral("CheckUpdateUser"),
                             {{QStringLiteral("AAsiakasID"), QStringLiteral("int"), QString::number(AAsiakasID)},
                              {QStringLiteral("ANettiSalasana"), QStringLiteral("int"), QString::number(ANettiSalasana)},
                              {QStringLiteral("AComputer"), QStringLiteral("string"), AComputer},
                              {QStringLiteral("AOperatingSystem"), QStringLiteral("string"), AOperatingSystem},
                              {QStringLiteral("AAppName"), QStringLiteral("string"), AAppName},
                              {QStringLiteral("AAppVersion"), QStringLiteral("string"), AAppVersion}});
    ACode = valueOf(values, QStringLiteral("ACode")).toInt();
    AMessage = valueOf(values, QStringLiteral("AMessage"));
    // The structure's fields are read by their nested names, e.g. "AUpdatePacket/URL"; a missing
    // field stays empty.
    const QString packet = QStringLiteral("AUpdatePacket/");
    AUpdatePacket = {valueOf(values, packet + QStringLiteral("AppName")), valueOf(values, packet + QStringLiteral("AppVersion")),
                     valueOf(values, packet + QStringLiteral("URL")), valueOf(values, packet + QStringLiteral("HTML"))};
    return booleanOf(valueOf(values, QStringLiteral("return")));
}

bool IKQ_Get_KQpvSRV_200812::UpdateFinished(const QString &AComputer, const QString &AOperatingSystem,
                                            const QString &AAppName, const QString &AAppVersion,
                                            const QString &APvPaketti, int AResult, int AvirheKoodi,
                                            const QString &AException, int &ACode, QString &AMessage)
{
    const auto values = call(QStringLiteral("UpdateFinished"),
                             {{QStringLiteral("AComputer"), QStringLiteral("string"), AComputer},
                              {QStringLiteral("AOperatingSystem"), QStringLiteral("string"), AOperatingSystem},
                              {QStringLiteral("AAppName"), QStringLiteral("string"), AAppName},
                              {QStringLiteral("AAppVersion"), QStringLiteral("string"), AAppVersion},
                              {QStringLiteral("APvPaketti"), QStringLiteral("string"), APvPaketti},
                              {QStringLiteral("AResult"), QStringLiteral("int"), QString::number(AResult)},
                              {QStringLiteral("AvirheKoodi"), QStringLiteral("int"), QString::number(AvirheKoodi)},
                              {QStringLiteral("AException"), QStringLiteral("string"), AException}});
    ACode = valueOf(values, QStringLiteral("ACode")).toInt();
    AMessage = valueOf(values, QStringLiteral("AMessage"));
    return booleanOf(valueOf(values, QStringLiteral("return")));
}
