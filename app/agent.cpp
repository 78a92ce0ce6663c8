/*
 * Turns the current user's record into text blocks for reports and decodes the stored pictures.
 * One shared record stands behind curAgent; resetCurAgent assigns over it, so references taken
 * earlier stay valid.
 */
#include "app/agent.h"

#include "common/text_prims.h"
#include "reports/engine/rp_picture.h"

void TAgent::LoadMultiLineAgentDataSL(StringList& SL) const {
    SL.clear();
    SL.add(stTrim(agName));
    SL.add(agOfficePhone);
    SL.add(agCellPhone);
    SL.add(agFaxNumber);
    SL.add(agEMail);
    slDeleteBlankLines(SL);
}

void TAgent::LoadMultiLIneCompanyDataSL(StringList& SL) const {
    SL.clear();
    SL.add(agCompany);
    SL.add(agAddr1);
    SL.add(agAddr2);
    SL.add(agStreet);
    SL.add(agCSZ);
    slDeleteBlankLines(SL);
}

void TAgent::LoadAgentCompany2LineSL(StringList& SL) const {
    // Both loaders clear the list they are given, so each needs its own; filling SL directly would
    // lose the first block.
    StringList personal, company;
    LoadMultiLineAgentDataSL(personal);
    LoadMultiLIneCompanyDataSL(company);
    SL.clear();
    SL.add(slToStrCommas(personal));
    SL.add(slToStrCommas(company));
}

namespace {
TAgent& agentStore() {
    static TAgent agent;
    return agent;
}

void loadPicture(const QByteArray& bytes, QImage& bmp) {
    // Cleared first, so empty bytes cannot leave an earlier picture in the caller's bitmap.
    bmp = QImage();
    if (!bytes.isEmpty() && !rpDecodePicture(bytes, bmp))
        bmp = QImage();
}
}  // namespace

TAgent& curAgent() { return agentStore(); }
void resetCurAgent() { agentStore() = TAgent(); }

void LoadCurAgentPhoto(QImage& bmp) { loadPicture(curAgent().agPhoto, bmp); }
void LoadCurAgentLogo(QImage& bmp) { loadPicture(curAgent().agLogo, bmp); }
