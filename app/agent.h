#pragma once
// The current user: the person who prepares the reports. Reports print the
// user's logo, the two-line block of name and company and the disclaimer.
// The users' dialogs and their table build on this record.

#include "common/string_list.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class TAgent {
public:
    qint32 agID = 0;
    QString agName;
    QString agUserName;
    qint32 agUserID = 0;
    QString agCompany;
    QString agAddr1, agAddr2;
    QString agStreet;
    QString agCSZ;
    QString agSlogan;
    QString agOfficePhone;
    QString agPhone;
    QString agHomePhone;
    QString agCellPhone;
    QString agPagerNumber;
    QString agFaxNumber;
    QString agEMail;
    QString agWeb;
    StringList agAgentDataSL;
    StringList agOfficeDataSL;
    StringList agDisclaimerSL;
    // The pictures as stored (encoded bytes); empty when none.
    QByteArray agPhoto;
    QByteArray agLogo;

    // Trimmed name, office phone, cell phone, fax and e-mail; blank lines dropped.
    void LoadMultiLineAgentDataSL(StringList& SL) const;
    // Company, the two address lines, street and place; blank lines dropped.
    void LoadMultiLIneCompanyDataSL(StringList& SL) const;
    // Two lines: the personal lines joined by ", ", the company lines joined
    // by ", " (empty when there are none).
    void LoadAgentCompany2LineSL(StringList& SL) const;
};

// The current user of the program.
TAgent& curAgent();
// Back to an empty user (tests).
void resetCurAgent();

// The current user's photo and logo decoded into bitmaps; an empty or
// unreadable picture gives a null bitmap.
void LoadCurAgentPhoto(QImage& bmp);
void LoadCurAgentLogo(QImage& bmp);
