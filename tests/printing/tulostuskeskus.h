#pragma once

// The print hub of the printouts' tests, on the shipped report project.

#include "platform/report/renderers.h"
#include "printing/tulosta.h"
#include "raporttiteksti.h"

#include <QFile>
#include <functional>
#include <memory>

// A hub on the shipped project whose jobs keep their pages only.
inline std::unique_ptr<TFormTulosta> sivutPitavaTulostus()
{
    auto hub = std::make_unique<TFormTulosta>();
    hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    hub->RvSystem->setPagesOnly();
    return hub;
}

// `tulosta` run on `hub` into the PDF file `tiedosto`, an earlier one of the
// name removed first: the file's text.
inline QString pdfinTeksti(TFormTulosta &hub, const QString &tiedosto,
                           const std::function<void(TFormTulosta &)> &tulosta)
{
    QFile::remove(tiedosto);
    hub.RvSystem->setFileOutput(tiedosto, report::FileFormat::Pdf);
    tulosta(hub);
    return pdfTeksti(tiedosto);
}
