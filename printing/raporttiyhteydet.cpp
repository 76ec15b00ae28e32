/*
 * Pairs each report connection name with the object name of a dataset of the data module, and
 * binds those connections in a report project. Raporttiyhteydet holds the table, built once, and
 * KytkeRaporttiyhteydet walks it in order. For each pair it hands the project whatever dataset the
 * module yields for that name.
 */
#include "printing/raporttiyhteydet.h"

#include "data/dmodvn.h"
#include "platform/report/reportproject.h"

const QList<QPair<QString, QString>> &Raporttiyhteydet()
{
    // A function-local static is initialized on the first call only, and the returned reference
    // stays valid afterwards. A dataset may serve more than one connection: "Tb_PL" backs both
    // rvtcPalkkalajit and rvdscPalkkalajit.
    static const QList<QPair<QString, QString>> yhteydet = {
        {"rvtcYritystiedot", "Tb_Yritystiedot"},
        {"rvtcLaskentatiedot", "Tb_LASKENTATIEDOT"},
        {"rvtcOhjaustiedot", "tb_OHJAUSTIEDOT"},
        {"rvtcHenkilot", "Tb_HENKILOT"},
        {"rvtcPalkkalajit", "Tb_PL"},
        {"rvtcPalkat", "Tb_VN_PALKAT"},
        {"rvtcPalkkarivit", "tb_VN_PalkkaRivit"},
        {"rvtcVISE", "Tb_VISE"},
        {"rvdscVuosiIlm", "RxMdSaajakohtainen"},
        {"rvdscPalkat", "QueryPalkat"},
        {"rvdscPalkkarivit", "QueryPalkkarivit"},
        {"rvdscPalkatTekijoittain", "QueryPalkatTekijoittain"},
        {"rvdscTekijanPalkat", "QueryTekijanPalkat"},
        {"rvdscPalkatElakkeittain", "QueryPalkatElakkeittain"},
        {"rvdscValvonta", "QueryValvontailmoitus2"},
        {"rvdscVuosiIlmYhteenveto", "RxMdYhteenveto"},
        {"rvdscVuosiIlmLahdevero", "QueryVuosiIlmLahdevero"},
        {"rvtcSuorituslajit", "Tb_Suorituslajit"},
        {"rvdscHenkilot", "QueryHenkilot"},
        {"rvdscSuorituslajit", "QuerySuorituslajit"},
        {"rvtcKunta", "Tb_Kunta"},
        {"rvdscPalkkatodistus", "QueryPalkkatodistus"},
        {"rvdscLEL", "QueryLEL"},
        {"rvdscTaEL", "QueryTaEL"},
        {"rvdscValvontaVero", "QueryValvontaVero"},
        {"rvdscValvontaLahdevero", "QueryValvontaLahdevero"},
        {"rvdscElakevakuutusNimi", "RxMdElakevakuutusNimi"},
        {"rvdscPalkkalajit", "Tb_PL"},
        {"rvdscOmaAloitteiset", "RxMdOmaAloitteiset"},
        {"rvdscPK", "Tb_PK"},
        {"rvdscPK_TLajit", "Tb_PK_TLajit"},
        {"rvdscPK_Hinnasto", "Tb_PK_Hinnasto"},
        {"rvdscYksikot", "Tb_PK_Yksikot"},
        {"rvdscTykohteet", "Tb_PK_Tyokohteet"},
        {"rvdscQueryPK", "QueryPK"},
        {"rvdscQueryPKYhteensa", "QueryPKYhteensa"},
        {"rvdscQueryPKYhteensa2", "QueryPKYhteensa2"},
        {"rvdscQueryPKYhteenveto", "QueryPKYhteenveto"},
        {"rvdscQueryPKYhteenveto2", "QueryPKYhteenveto2"},
        {"rvdscUlkomaalaisenTosite", "QueryUlkomaalaisenTosite"},
        {"rvdscKPSiirto", "QueryKPSiirto"},
        {"rvdscTilikartta", "Tb_Tilikartta"},
        {"rvdscPoimijanroTuloste", "QueryPoimijanroTuloste"},
        {"rvdscKPSiirtoPalkat", "QueryKPSiirtoPalkat"},
        {"rvdcPalkkalajienYhteenvedot", "QueryPalkkalajienYhteenvedot"},
        {"RvDSC_TjaPvmKpl", "Q_TjaPvmKpl"},
        {"RvDSC_Hlo_ply", "QueryHlo_PLY"},
        {"RvTableC_HloPiiri", "tb_HenkiloPiiri"},
        {"RvQC_TyEL", "Q_TyEL"},
        {"rvdscKausiveroTilisiirto", "RxMDKausiverotilisiirto"},
        {"RvDSCTyoaika", "QVN_Tyoaika"},
        {"RvDSCTyoaikaDetails", "QVN_TyontekijaDetails"},
        {"rvdscMaat", "Tb_Maat"},
        {"RvDCTyokohde1", "QTyokohdeErittely1"},
        {"RvDCTyokohde2", "QTyokohdeErittely2"},
        {"RvDSC_SEPApalkkaLista", "QuerySEPApalkat"},
        {"rvdscAyMaksut", "QueryAyMaksut"},
        {"RvDscVuosiilmoitusSahkoinen", "QueryVuosiIlmoitusSahkoinen"},
    };
    return yhteydet;
}

void KytkeRaporttiyhteydet(report::ReportProject &projekti, TDModVN &dm)
{
    // Each pair gives exactly one setConnection call, in list order, whether or not its dataset is
    // found.
    for (const auto &[yhteys, aineisto] : Raporttiyhteydet())
        projekti.setConnection(yhteys, dm.findChild<Dataset *>(aineisto, Qt::FindDirectChildrenOnly));
}
