/*
 * Keeps the current user in one shared TAgent and moves users between memory and the Agents table.
 * A load finds the row, copies its columns through GetPutAgent and then reads the pictures; a save
 * finds the row, puts it into edit state, copies the fields back and posts. The loading methods
 * fill curAgent() whichever object they are called on. Selecting a user also rebuilds the nick
 * list and sets gl2.UserFilterIDStr, which follows the user's number. Clear passwords are replaced
 * by hashes on saving and after a successful check.
 */
#include "database/agent.h"

#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/picture/picture_decode.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/password_hash.h"
#include "database/sql_builders.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QTimer>

#include <set>

const QString kAgentDefaultDisclaimer = QStringLiteral(
    "This report has been prepared based on information furnished by sources deemed reliable, however no "
    "representation or warranty, either express or implied, is made to its accuracy.");

namespace {

const QString kAgents = QStringLiteral("Agents");

// The static is created on first use, so code that runs during program start can reach it whatever
// the order in which the source files are initialized.
TAgent& agentStore() {
    static TAgent agent;
    return agent;
}

void loadPicture(const QByteArray& bytes, QImage& bmp) {
    bmp = QImage();
    // A decoder that fails may have touched bmp already, so it is reset again; the caller gets
    // either a decoded picture or a null image.
    if (!bytes.isEmpty() && !piDecodePicture(bytes, bmp))
        bmp = QImage();
}

// The pictures of the row into the user, as bytes.
void readPictures(TAgent& agent, const FieldRow& row) {
    agent.agPhoto = agReadPictureBlob(row, QStringLiteral("agPhoto"));
    agent.agLogo = agReadPictureBlob(row, QStringLiteral("agLogo"));
    agent.agSignature = agReadPictureBlob(row, QStringLiteral("agSignature"));
}

// The row into the current user, with its pictures.
bool loadRowIntoCurrent(DbRow& row) {
    TAgent& cur = curAgent();
    if (!cur.GetAgentByDSet(row))
        return false;
    readPictures(cur, row);
    return true;
}

// The key of the first row whose nick equals the text (ASCII case ignored); 0 when none.
qint64 nickRowId(SqliteDb& db, const QString& nick) {
    // Nicks that differ only in case can match several rows; the order by agID makes the lowest
    // key win each time. The nick is bound as a value, so quotes in it need no escaping.
    SqlStatement q;
    const SqlText sql(QStringLiteral("SELECT agID FROM Agents WHERE agNick = ? COLLATE NOCASE ORDER BY agID"),
                      {SqlValue(nick)});
    if (!sqOpenQueryOnConnection(db, q, sql) || q.eof())
        return 0;
    return q.asInt64(QStringLiteral("agID"));
}

// Goes by the leading bytes, because the stored picture has no file name here. The result is just
// the ending of a temporary file; bytes of no known kind get BIN.
QString pictureExtension(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xD8"))
        return QStringLiteral("JPG");
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("PNG");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("GIF");
    if (bytes.startsWith("BM"))
        return QStringLiteral("BMP");
    return QStringLiteral("BIN");
}

QString twoDigits(qint64 id) {
    // 7 becomes "07" and 10 stays "10". The test for negative numbers keeps -1 from turning into
    // "0-1".
    return id < 10 && id >= 0 ? QLatin1Char('0') + QString::number(id) : QString::number(id);
}

}  // namespace

// ---------------------------------------------------------------------------
// TAgent

void TAgent::Initialize() {
    agUserNameUserIDObjSL.clear();
    agUserNameUserIDObjSL.setSorted(true);
    agID = 0;
    agUserID = 0;
    for (QString* s :
         {&agName,        &agUserName,  &agPassword, &agPasswordHint, &agCompany, &agAddr1,     &agAddr2,
          &agStreet,      &agCSZ,       &agSlogan,   &agOfficePhone,  &agPhone,   &agHomePhone, &agCellPhone,
          &agPagerNumber, &agFaxNumber, &agEMail,    &agWeb,          &agPhotoPF, &agLogoPF,    &agSignaturePF})
        s->clear();
    agAgentDataSL.clear();
    agOfficeDataSL.clear();
    agDisclaimerSL.clear();
    agWhenAdded = 0;
    agWhenUpdated = 0;
    agPhoto.clear();
    agLogo.clear();
    agSignature.clear();
}

// Copies the texts, lists, keys and dates. The picture bytes and the paths of their temporary
// files are left out, so the target keeps its own.
void TAgent::Assign(const TAgent& source) {
    if (&source == this)
        return;
    agUserNameUserIDObjSL = source.agUserNameUserIDObjSL;
    agID = source.agID;
    agUserID = source.agUserID;
    agName = source.agName;
    agUserName = source.agUserName;
    agPassword = source.agPassword;
    agPasswordHint = source.agPasswordHint;
    agEMail = source.agEMail;
    agWeb = source.agWeb;
    agAgentDataSL = source.agAgentDataSL;
    agOfficeDataSL = source.agOfficeDataSL;
    agDisclaimerSL = source.agDisclaimerSL;
    agPhone = source.agPhone;
    agCompany = source.agCompany;
    agAddr1 = source.agAddr1;
    agAddr2 = source.agAddr2;
    agStreet = source.agStreet;
    agCSZ = source.agCSZ;
    agSlogan = source.agSlogan;
    agOfficePhone = source.agOfficePhone;
    agHomePhone = source.agHomePhone;
    agCellPhone = source.agCellPhone;
    agPagerNumber = source.agPagerNumber;
    agFaxNumber = source.agFaxNumber;
    agWhenAdded = source.agWhenAdded;
    agWhenUpdated = source.agWhenUpdated;
}

// One routine serves both directions, so that a field is read from and written to the same column.
// A new field also belongs in Initialize and Assign.
bool TAgent::GetPutAgent(TdbGetPut direction, DbRow& row) {
    if (!dbCheckGetPutState(direction, row, QStringLiteral("GetPutAgent")))
        return false;
    // A clear password is never written again: what goes into the row is its hash.
    if (direction == dbPut && !agPassword.isEmpty() && !pwIsHash(agPassword))
        agPassword = pwMakeHash(agPassword);
    dbGetPutID(direction, row, QStringLiteral("agID"), agID);
    dbGetPutInt(direction, row, QStringLiteral("agNickID"), agUserID);
    dbGetPutStr(direction, row, QStringLiteral("agName"), agName);
    dbGetPutStr(direction, row, QStringLiteral("agNick"), agUserName);
    dbGetPutStr(direction, row, QStringLiteral("agPw"), agPassword);
    dbGetPutStr(direction, row, QStringLiteral("agPwHint"), agPasswordHint);
    dbGetPutStr(direction, row, QStringLiteral("agEmail"), agEMail);
    dbGetPutStr(direction, row, QStringLiteral("agWeb"), agWeb);
    dbGetMemoSL(row, QStringLiteral("agAgentDataSL"), agAgentDataSL);
    dbGetMemoSL(row, QStringLiteral("agOfficeDataSL"), agOfficeDataSL);
    if (direction == dbPut) {
        // The join works on the member itself, so after a save the disclaimer in memory is a
        // single line as well.
        slJoinToOneLine(agDisclaimerSL);
        dbPutMemoSL(row, QStringLiteral("agDisclaimerSL"), agDisclaimerSL);
    } else {
        dbGetMemoSL(row, QStringLiteral("agDisclaimerSL"), agDisclaimerSL);
        // The default goes into memory only; the row gets it with the next save.
        if (agDisclaimerSL.count() == 0)
            agDisclaimerSL.add(kAgentDefaultDisclaimer);
    }
    dbGetPutStr(direction, row, QStringLiteral("agCompany"), agCompany);
    dbGetPutStr(direction, row, QStringLiteral("agAddr1"), agAddr1);
    dbGetPutStr(direction, row, QStringLiteral("agAddr2"), agAddr2);
    dbGetPutStr(direction, row, QStringLiteral("agStreet"), agStreet);
    dbGetPutStr(direction, row, QStringLiteral("agCSZ"), agCSZ);
    dbGetPutStr(direction, row, QStringLiteral("agSlogan"), agSlogan);
    dbGetPutStr(direction, row, QStringLiteral("agOfficePhone"), agOfficePhone);
    dbGetPutStr(direction, row, QStringLiteral("agPhone"), agPhone);
    dbGetPutStr(direction, row, QStringLiteral("agHomePhone"), agHomePhone);
    dbGetPutStr(direction, row, QStringLiteral("agCellPhone"), agCellPhone);
    dbGetPutStr(direction, row, QStringLiteral("agPagerNumber"), agPagerNumber);
    dbGetPutStr(direction, row, QStringLiteral("agFaxNumber"), agFaxNumber);
    dbGetPutDateTime(direction, row, QStringLiteral("WhenAdded"), agWhenAdded);
    dbGetPutDateTime(direction, row, QStringLiteral("WhenUpdated"), agWhenUpdated);
    return true;
}

bool TAgent::UpdateAgentDSet(DbRow& row) {
    // A row that already stands on this agent is used as it is; otherwise it is moved there first,
    // so the wrong record is not overwritten.
    if (row.key() != agID && !dbLocateID(row, QStringLiteral("agID"), agID)) {
        viInfo(QStringLiteral("TAgent.UpdateAgent, Could not locate agID = ") + QString::number(agID));
        return false;
    }
    if (!dbSetEditOK(row, kAgents))
        return false;
    if (!PutAgentByDSet(row)) {
        // The row is already in edit state here, so a failed copy has to be cancelled before
        // leaving.
        row.cancel();
        return false;
    }
    if (!dbTryPostOK(row, kAgents))
        return false;
    // Read back from the row after the post, so that the dates in memory are those of the record.
    agWhenUpdated = row.asDateTime(QStringLiteral("WhenUpdated"));
    agWhenAdded = row.asDateTime(QStringLiteral("WhenAdded"));
    return true;
}

bool TAgent::UpdateAgentByIDDset(qint32 id, DbRow& row) {
    row.refresh();
    if (!dbLocateID(row, QStringLiteral("agID"), id))
        return false;
    // UpdateAgentDSet works by agID and not by id: if the two differ it moves the row to agID
    // before writing.
    return UpdateAgentDSet(row);
}

bool TAgent::UpdateAgent() {
    DbRow row;
    return agOpenAgentsTbl(row) && UpdateAgentDSet(row);
}

bool TAgent::AddAgentDSet(DbRow& row, const QString& nick) {
    qint32 id = 0;
    // AddAgent returns true when the nick is already taken, so true means stop here. GetFreeNickID
    // runs only for a new nick and fails when no number is left.
    if (AddAgent(row, nick) || !GetFreeNickID(row, id))
        return false;
    // Both must be set before PutAgentByDSet, which copies them into the new row.
    agUserName = nick;
    agUserID = id;
    bool ok = dbInsert(row);
    if (ok && !PutAgentByDSet(row)) {
        row.cancel();
        ok = false;
    }
    ok = ok && dbTryPostOK(row, kAgents);
    // The key is taken from the row after the post has succeeded; until then agID keeps its former
    // value.
    if (ok)
        agID = qint32(row.key());
    // Also done after a failed insert. The list is rebuilt first because SelectAgentByNick falls
    // back to its first entry when the nick is not in the table.
    RebuildNickList();
    SelectAgentByNick(nick);
    return ok;
}

// Loads into curAgent(), not into the object it is called on. An id of 0 is refused with the same
// message as an id that is not found.
bool TAgent::GetAgentByID(qint32 id) {
    DbRow row;
    if (id != 0 && agOpenAgentsTbl(row) && dbLocateID(row, QStringLiteral("agID"), id))
        return loadRowIntoCurrent(row);
    viErrorMsg(QStringLiteral("GetAgentByID, can't locate AgentID ") + QString::number(id));
    return false;
}

// Works on the caller's row, or opens one of its own when given is null. An id of 0 skips the
// search and takes the record the row stands on; without one the result is false. As in
// GetAgentByID, the data goes to curAgent().
bool TAgent::LoadAgentByID(DbRow* given, qint32 id) {
    DbRow own;
    DbRow* row = given;
    if (!row) {
        if (!agOpenAgentsTbl(own))
            return false;
        row = &own;
    }
    if (id != 0 && !dbLocateID(*row, QStringLiteral("agID"), id)) {
        viErrorMsg(QStringLiteral("LoadAgentByID, can't locate AgentID ") + QString::number(id));
        return false;
    }
    if (!row->hasRow())
        return false;
    return loadRowIntoCurrent(*row);
}

QString TAgent::GetUserIDStr() const { return twoDigits(agUserID); }

QString TAgent::GetFLName() const { return stTrim(agName); }

// Blank lines are dropped at the end, so a line's position does not tell which field it holds:
// without an office phone the cell phone moves up to second place.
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

// The blanks are removed from each part before joining, so no empty items stand between the
// commas. The joined lines themselves are not filtered: an unsorted SL gets the personal data
// first and the company second.
void TAgent::LoadAgentCompany2LineSL(StringList& SL) const {
    StringList personal, company;
    LoadMultiLineAgentDataSL(personal);
    LoadMultiLIneCompanyDataSL(company);
    SL.clear();
    SL.add(slToStrCommas(personal));
    SL.add(slToStrCommas(company));
}

// ---------------------------------------------------------------------------
// Module routines

TAgent& curAgent() { return agentStore(); }
void resetCurAgent() { agentStore().Initialize(); }

bool agOpenAgentsTbl(DbRow& row) { return tbOpenTable(dbObj().main(), row, kAgents); }

// Only checks, and inserts nothing: true means that the nick exists and the user has been told. A
// row that has no database yet is checked against the main one.
bool AddAgent(DbRow& row, const QString& nick) {
    SqliteDb* db = row.db() ? row.db() : &dbObj().main();
    if (nickRowId(*db, nick) == 0)
        return false;
    viErrorMsg(QStringLiteral("AddAgent, Nick \"") + nick + QStringLiteral("\" already exists."));
    return true;
}

bool GetFreeNickID(DbRow& row, qint32& id) {
    SqliteDb* db = row.db() ? row.db() : &dbObj().main();
    std::set<qint64> used;
    SqlStatement q;
    if (sqOpenQueryOnConnection(*db, q, SqlText(QStringLiteral("SELECT agNickID FROM Agents"))))
        for (; !q.eof(); q.next())
            used.insert(q.asInt64(QStringLiteral("agNickID")));
    // Gives the lowest number from 1 to 10 that no row uses, so a deleted user's number is handed
    // out again. With 1, 2 and 4 in use the result is 3. With ten numbers taken the user gets the
    // message and id is left unchanged.
    for (qint32 i = 1; i <= 10; ++i) {
        if (!used.count(i)) {
            id = i;
            return true;
        }
    }
    viInfo(QStringLiteral("The maximum number of users has been exceeded"));
    return false;
}

void RebuildNickList() {
    StringList& sl = curAgent().agUserNameUserIDObjSL;
    sl.clear();
    // Sorting is off while the rows are added and done once at the end. Each nick carries its
    // agNickID as the line's number, so the two stay together when the lines move.
    sl.setSorted(false);
    SqlStatement q;
    if (sqOpenQuery(q, SqlText(QStringLiteral("SELECT agNick, agNickID FROM Agents ORDER BY agID"))))
        for (; !q.eof(); q.next())
            sl.add(q.asStr(QStringLiteral("agNick")), q.asInt64(QStringLiteral("agNickID")));
    sl.sort();
}

bool LocateNick(DbRow& row, const QString& nick) {
    SqliteDb* db = row.db() ? row.db() : &dbObj().main();
    const qint64 id = nickRowId(*db, nick);
    return id != 0 && row.loadById(id);
}

// Empty when the nick is unknown, otherwise in the same two-digit form as GetUserIDStr, so the two
// can be compared as text.
QString GetNickIDStr(const QString& nick) {
    SqlStatement q;
    const SqlText sql(QStringLiteral("SELECT agNickID FROM Agents WHERE agNick = ? COLLATE NOCASE ORDER BY agID"),
                      {SqlValue(nick)});
    if (!sqOpenQuery(q, sql) || q.eof())
        return {};
    return twoDigits(q.asInt64(QStringLiteral("agNickID")));
}

void SelectAgentByNick(const QString& nick) {
    TAgent& cur = curAgent();
    DbRow row;
    const bool open = agOpenAgentsTbl(row);
    QString n = nick;
    // An unknown nick, or a table that does not open, falls back to the first nick of the list. If
    // there is none, the first word of the agent's name is taken: "Ann Lee" gives "Ann".
    if (!open || nickRowId(dbObj().main(), n) == 0) {
        n = cur.agUserNameUserIDObjSL.count() > 0 ? cur.agUserNameUserIDObjSL[0] : QString();
        if (n.isEmpty()) {
            cur.agUserName = stExtractWord(1, cur.agName, QStringLiteral(" "));
            n = cur.agUserName;
        }
    }
    // The fallback nick need not have a row either. The user then keeps the fields in memory and
    // gets number 1.
    if (open && LocateNick(row, n))
        loadRowIntoCurrent(row);
    else
        cur.agUserID = 1;
    // Has to come last, because the filter text is made from the agUserID settled above.
    RefreshNickList();
}

void RefreshNickList() {
    RebuildNickList();
    gl2.UserFilterIDStr = curAgent().GetUserIDStr();
}

void LoadCurAgentPhoto(QImage& bmp) { loadPicture(curAgent().agPhoto, bmp); }
void LoadCurAgentLogo(QImage& bmp) { loadPicture(curAgent().agLogo, bmp); }

QByteArray agReadPictureBlob(const FieldRow& row, const QString& column) {
    QString mainName;
    QByteArray mainBytes;
    // The blob may be a zipped file or the bare picture. What does not unpack is returned as
    // stored.
    if (dbUnzipBlob(row, column, mainName, mainBytes))
        return mainBytes;
    return dbGetBlob(row, column);
}

QString SaveAgentBlobToTempFile(const QByteArray& bytes, const QString& column) {
    if (bytes.isEmpty() || !paCreateDir(paGetTempDataFilesPath()))
        return {};
    // Qt replaces the XXXXXX with a unique part, so a photo in JPG form gets a name such as
    // agPhoto-, six characters and .JPG, and existing files are not overwritten.
    QTemporaryFile file(paGetTempDataFilesPath() + column + QStringLiteral("-XXXXXX.") + pictureExtension(bytes));
    // The file must outlast this object, since the caller gets its path. For the same reason a
    // failed write has to remove it by hand.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    // The flush brings out write errors that buffering would otherwise hide until after the path
    // was returned.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return {};
    }
    return file.fileName();
}

// A picture that is absent or cannot be written leaves its path empty, which also clears the path
// of the user before.
void agWritePictureTempFiles() {
    TAgent& cur = curAgent();
    cur.agPhotoPF = SaveAgentBlobToTempFile(cur.agPhoto, QStringLiteral("agPhoto"));
    cur.agLogoPF = SaveAgentBlobToTempFile(cur.agLogo, QStringLiteral("agLogo"));
    cur.agSignaturePF = SaveAgentBlobToTempFile(cur.agSignature, QStringLiteral("agSignature"));
}

bool AgentReportDataBlank() {
    StringList personal, company;
    curAgent().LoadMultiLineAgentDataSL(personal);
    curAgent().LoadMultiLIneCompanyDataSL(company);
    // One personal line still counts as blank, as when just the name is filled in. Name and e-mail
    // make two lines and count as data, and so does a single company line.
    return personal.count() <= 1 && company.count() == 0;
}

// Compares first, and changes something only when the entered text matches a password still stored
// in clear. A match with a hash returns at once.
bool agCheckPassword(TAgent& agent, const QString& entered) {
    if (!pwMatches(agent.agPassword, entered))
        return false;
    if (pwIsHash(agent.agPassword))
        return true;
    // A clear value of an older file: from now on only its hash is kept.
    agent.agPassword = pwMakeHash(entered);
    DbRow row;
    // The result no longer depends on this step: if the row cannot be opened, found or edited, the
    // password is still accepted and the hash stays in memory. Only agPw is written, so other
    // unsaved changes to the agent do not reach the table.
    if (agOpenAgentsTbl(row) && dbLocateID(row, QStringLiteral("agID"), agent.agID) && row.edit()) {
        row.put(QStringLiteral("agPw"), SqlValue(agent.agPassword));
        row.post(kAgents);
    }
    return true;
}

// Pending events are handled between stop and start, and again afterwards. Slots can therefore run
// inside this call, and none of them may delete the timer, which is used again after the first
// round. The interval is in milliseconds.
void RestartTimer(QTimer* timer, int interval) {
    if (!timer)
        return;
    timer->stop();
    QCoreApplication::processEvents();
    timer->setInterval(interval);
    timer->start();
    QCoreApplication::processEvents();
}

namespace {
// Constructed at program start, which registers resetCurAgent under the name "curAgent" without a
// call from elsewhere.
const ResetRegistration kResets{"curAgent", resetCurAgent};
}  // namespace
