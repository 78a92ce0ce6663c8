#pragma once
// The users (table Agents) and the current user: the person who prepares the
// reports. Reports print the user's logo, the two-line block of name and
// company and the disclaimer; they take the pictures as bytes from the
// current user.
//
// At most ten users, by their nick ids 1 to 10; nicks are unique without
// regard to case. agPassword holds what the column agPw holds: a salted hash
// (database/password_hash.h) or, in an older file, a clear password that the
// first matching entry replaces by its hash.

#include "common/text/string_list.h"
#include "database/field_access.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class DbRow;
class QTimer;

// The default disclaimer of printed reports.
extern const QString kAgentDefaultDisclaimer;

class TAgent {
public:
    qint32 agID = 0;
    QString agName;
    QString agUserName;   // the nick (column agNick)
    qint32 agUserID = 0;  // the nick id 1..10 (column agNickID)
    QString agPassword;   // column agPw: a hash, or a clear legacy value
    QString agPasswordHint;
    StringList agUserNameUserIDObjSL;  // every user's nick, its nick id as the object, sorted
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
    // Temporary files of the pictures, written only on request (SaveAgentBlobToTempFile).
    QString agPhotoPF, agLogoPF, agSignaturePF;
    StringList agAgentDataSL;
    StringList agOfficeDataSL;
    StringList agDisclaimerSL;
    double agWhenAdded = 0;
    double agWhenUpdated = 0;
    // The pictures as stored (encoded bytes, a zipped blob's main file); empty when none.
    QByteArray agPhoto;
    QByteArray agLogo;
    QByteArray agSignature;

    TAgent() { Initialize(); }

    // Ids 0, every text, list and picture empty, stamps 0.
    void Initialize();
    // Copies everything but the pictures and their path-files.
    void Assign(const TAgent& source);

    // Moves every mapped column between the row and the object, in column
    // order; false when the row's state does not fit the direction. A put
    // joins the disclaimer into one line and leaves agAgentDataSL and
    // agOfficeDataSL unchanged; a get of an empty disclaimer gives the default.
    bool GetPutAgent(TdbGetPut direction, DbRow& row);
    bool GetAgentByDSet(DbRow& row) { return GetPutAgent(dbGet, row); }
    bool PutAgentByDSet(DbRow& row) { return GetPutAgent(dbPut, row); }
    // Writes the object into its row (located by agID when the row stands
    // elsewhere); "TAgent.UpdateAgent, Could not locate agID = <id>" and false
    // when there is none.
    bool UpdateAgentDSet(DbRow& row);
    bool UpdateAgentByIDDset(qint32 id, DbRow& row);
    bool UpdateAgent();
    // Adds the object as a new user with the nick and the first free nick id;
    // then the nick list is rebuilt and the nick made current.
    bool AddAgentDSet(DbRow& row, const QString& nick);
    // Loads the row of the id into the current user (internal error when none).
    bool GetAgentByID(qint32 id);
    // Loads the row of the id (from the row buffer given, or the table) into
    // the current user with its pictures as bytes. False after
    // "LoadAgentByID, can't locate AgentID <id>" when the id has no row.
    bool LoadAgentByID(DbRow* row, qint32 id);

    // "01" .. "10".
    QString GetUserIDStr() const;
    QString GetFLName() const;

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

// Opens a row buffer on table Agents of the main connection.
bool agOpenAgentsTbl(DbRow& row);

// True when a row holds the nick (ignoring case), after the internal error
// "AddAgent, Nick \"<nick>\" already exists.".
bool AddAgent(DbRow& row, const QString& nick);
// The first nick id 1..10 no row holds; false after "The maximum number of
// users has been exceeded" when all ten are used.
bool GetFreeNickID(DbRow& row, qint32& id);
// The current user's nick list from table Agents.
void RebuildNickList();
// Loads the first row of the nick (ignoring case) into the buffer.
bool LocateNick(DbRow& row, const QString& nick);
// The two-digit id text of a nick's row; "" when it has none.
QString GetNickIDStr(const QString& nick);
// Makes the user of the nick current (see the rules in agent.cpp).
void SelectAgentByNick(const QString& nick);
// RebuildNickList, then the current user's id text into gl2.UserFilterIDStr.
void RefreshNickList();

// The current user's photo and logo decoded into bitmaps; an empty or
// unreadable picture gives a null bitmap.
void LoadCurAgentPhoto(QImage& bmp);
void LoadCurAgentLogo(QImage& bmp);

// A picture column of the current row as picture bytes: a zipped blob gives
// its main file, any other blob is the picture itself.
QByteArray agReadPictureBlob(const FieldRow& row, const QString& column);
// Writes the picture bytes to a uniquely named file in the temporary
// data-files folder ("<column>-XXXXXX.<EXT>"); "" for no picture or a failed write.
QString SaveAgentBlobToTempFile(const QByteArray& bytes, const QString& column);
// Fills agPhotoPF, agLogoPF and agSignaturePF of the current user from its bytes.
void agWritePictureTempFiles();

// At most one personal line and no company line.
bool AgentReportDataBlank();

// The password check of a user: true when the entry matches agPassword. A
// clear legacy value that matches is replaced by its hash in the user's row.
bool agCheckPassword(TAgent& agent, const QString& entered);

// Stops the timer, lets pending events run, sets the interval, starts it, lets
// pending events run.
void RestartTimer(QTimer* timer, int interval);
