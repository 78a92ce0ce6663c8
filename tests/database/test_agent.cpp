// The users in table Agents and the current user, on a real database file.
#include "database/agent.h"
#include "database/db_row.h"
#include "database/password_hash.h"
#include "tests/database/test_agent_support.h"

#include <QFileInfo>

#include <array>

namespace {

using Users = AgentDbTest;

// A ZIP archive holding one stored (uncompressed) file.
quint32 crc32(const QByteArray& data) {
    // ZIP's CRC-32 starts with all bits set and inverts the result at the end; with another start
    // value the archive would carry a wrong checksum.
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        // One step for each bit of the byte. 0u - (crc & 1u) is 0xFFFFFFFF when the low bit is set
        // and 0 otherwise, so the constant is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
// ZIP numbers go low byte first. With le32 writing the low half first, 0x04034b50 becomes the
// bytes 50 4B 03 04, where 50 4B is "PK".
void le16(QByteArray& out, quint32 v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void le32(QByteArray& out, quint32 v) {
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}
// Builds the three parts of an archive in file order: the local header with name and data, the
// central directory entry, and the end record. The end record needs the sizes of the other two, so
// it is made last.
QByteArray storedZip(const QByteArray& name, const QByteArray& data) {
    const quint32 crc = crc32(data);
    QByteArray local;
    le32(local, 0x04034b50);
    le16(local, 20);
    le16(local, 0);
    le16(local, 0);
    le16(local, 0);
    le16(local, 0x21);
    le32(local, crc);
    // The data is stored as it is, so the packed and the unpacked size are the same number, here
    // and in the central entry.
    le32(local, quint32(data.size()));
    le32(local, quint32(data.size()));
    le16(local, quint32(name.size()));
    le16(local, 0);
    local += name + data;
    QByteArray central;
    le32(central, 0x02014b50);
    le16(central, 20);
    le16(central, 20);
    le16(central, 0);
    le16(central, 0);
    le16(central, 0);
    le16(central, 0x21);
    le32(central, crc);
    le32(central, quint32(data.size()));
    le32(central, quint32(data.size()));
    le16(central, quint32(name.size()));
    le16(central, 0);
    le16(central, 0);
    le16(central, 0);
    le16(central, 0);
    le32(central, 0);
    // Offset of the local header: 0, because the archive begins with it.
    le32(central, 0);
    central += name;
    QByteArray end;
    le32(end, 0x06054b50);
    le16(end, 0);
    le16(end, 0);
    le16(end, 1);
    le16(end, 1);
    le32(end, quint32(central.size()));
    // The central directory follows the local part directly, so its offset is the length of that
    // part.
    le32(end, quint32(local.size()));
    le16(end, 0);
    return local + central + end;
}

// Adds a user through the current user. Initialize comes first so that nothing of the user added
// before is carried into the new row. Gives AddAgentDSet's answer, false for a refused user.
bool addUser(const QString& name, const QString& nick) {
    TAgent& cur = curAgent();
    cur.Initialize();
    cur.agName = name;
    DbRow row;
    EXPECT_TRUE(agOpenAgentsTbl(row));
    return cur.AddAgentDSet(row, nick);
}

}  // namespace

TEST_F(Users, TenUsersTakeTheNickIdsOneToTenAndAnEleventhIsRefused) {
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(addUser(QStringLiteral("User %1").arg(i), QStringLiteral("u%1").arg(i)));
    EXPECT_EQ(cli("select group_concat(agNickID) from (select agNickID from Agents order by agNickID)"),
              "1,2,3,4,5,6,7,8,9,10");
    EXPECT_FALSE(addUser("Eleven", "u11"));
    EXPECT_EQ(userCount(), 10);
    EXPECT_TRUE(testMessages().has("The maximum number of users has been exceeded"));

    // A freed id is taken again.
    cli("delete from Agents where agNickID = 4");
    // Nine users are left, so there is room for one more, and 4 is the only free id from 1 to 10.
    // The id's text has two digits, "04".
    ASSERT_TRUE(addUser("Four Again", "four"));
    EXPECT_EQ(cli("select agNickID from Agents where agNick = 'four'"), "4");
    EXPECT_EQ(curAgent().agUserName, "four");
    EXPECT_EQ(curAgent().GetUserIDStr(), "04");
    EXPECT_EQ(gl2.UserFilterIDStr, "04");
    EXPECT_EQ(curAgent().agUserNameUserIDObjSL.count(), 10);
}

TEST_F(Users, ANickDifferingOnlyInCaseIsRefused) {
    ASSERT_TRUE(addUser("Bob Smith", "Bob"));
    EXPECT_FALSE(addUser("Bob Jones", "bob"));
    EXPECT_EQ(userCount(), 1);
    EXPECT_TRUE(testMessages().has("Error: AddAgent, Nick \"bob\" already exists."))
        << testMessages().texts().join('\n').toStdString();
    // The lookup by nick ignores case as the refusal does; a nick nobody has gives an empty text.
    EXPECT_EQ(GetNickIDStr("BOB"), "01");
    EXPECT_EQ(GetNickIDStr("nobody"), "");
}

TEST_F(Users, TheDisclaimerIsStoredAsOneLineAndAnEmptyOneReadsAsTheDefault) {
    ASSERT_TRUE(addUser("Ann Lee", "Ann"));
    TAgent& cur = curAgent();
    // An empty stored disclaimer reads as the default text.
    ASSERT_EQ(cur.agDisclaimerSL.count(), 1);
    EXPECT_EQ(cur.agDisclaimerSL[0],
              "This report has been prepared based on information furnished by sources deemed reliable, however no "
              "representation or warranty, either express or implied, is made to its accuracy.");

    // The lines are joined with single spaces and the leading spaces of the second are dropped.
    // The line break before the "|" in the expected output belongs to the stored value, since cli
    // cuts only the last one of the whole output.
    cur.agDisclaimerSL.setLines({"First line", "   second line", "third"});
    cur.agCompany = "Lee Realty";
    ASSERT_TRUE(cur.UpdateAgent());
    EXPECT_EQ(cli("select agDisclaimerSL, agCompany from Agents"), "First line second line third\n|Lee Realty");
    curAgent().Initialize();
    ASSERT_TRUE(curAgent().LoadAgentByID(nullptr, 1));
    EXPECT_EQ(curAgent().agDisclaimerSL.lines(), QStringList({"First line second line third"}));
}

TEST_F(Users, AssignCopiesNoPictureAndSelectOnAnEmptyTableGivesIdOne) {
    TAgent a;
    a.agID = 3;
    a.agName = "Ann Lee";
    a.agCompany = "Lee Realty";
    a.agPhotoPF = "/tmp/photo.jpg";
    a.agLogoPF = "/tmp/logo.jpg";
    a.agPhoto = "photo-bytes";
    TAgent b;
    b.agPhotoPF = "/tmp/mine.jpg";
    // The target keeps its own photo path, and neither the logo path nor the photo bytes of the
    // source come over, while the id and the company do.
    b.Assign(a);
    EXPECT_EQ(b.agID, 3);
    EXPECT_EQ(b.agCompany, "Lee Realty");
    EXPECT_EQ(b.agPhotoPF, "/tmp/mine.jpg");
    EXPECT_EQ(b.agLogoPF, "");
    EXPECT_TRUE(b.agPhoto.isEmpty());

    curAgent().agName = "Zed Quinn";
    // No row can match in an empty table. The current user then has id 1 and takes the first word
    // of the name already set, "Zed" of "Zed Quinn", as user name.
    SelectAgentByNick("nobody");
    EXPECT_EQ(curAgent().agUserID, 1);
    EXPECT_EQ(curAgent().GetUserIDStr(), "01");
    EXPECT_EQ(curAgent().agUserName, "Zed");
}

TEST_F(Users, LoadingAUserReadsBothAPlainAndAZippedPictureAsBytes) {
    ASSERT_TRUE(addUser("Ann Lee", "Ann"));
    const QByteArray photo = jpegBytes(40, 30);
    const QByteArray logo = jpegBytes(20, 10);
    {
        // The row lives in this inner block only, so it is gone before LoadAgentByID reads the
        // pictures back.
        DbRow row;
        ASSERT_TRUE(agOpenAgentsTbl(row));
        ASSERT_TRUE(row.loadById(1));
        ASSERT_TRUE(row.edit());
        row.put("agPhoto", SqlValue::blob(photo));
        // The photo is stored plain and the logo inside an archive; both must come back as the
        // bare JPEG bytes.
        row.put("agLogo", SqlValue::blob(storedZip("BlobWpFile.jpg", logo)));
        ASSERT_TRUE(row.post());
    }
    curAgent().Initialize();
    ASSERT_TRUE(curAgent().LoadAgentByID(nullptr, 1));
    EXPECT_EQ(curAgent().agPhoto, photo);
    EXPECT_EQ(curAgent().agLogo, logo);
    QImage bmp;
    LoadCurAgentLogo(bmp);
    EXPECT_EQ(bmp.size(), QSize(20, 10));
    // No temporary file until one is asked for; then each is a file of its own.
    EXPECT_TRUE(curAgent().agPhotoPF.isEmpty());
    agWritePictureTempFiles();
    const QString pf = curAgent().agPhotoPF;
    EXPECT_TRUE(QFileInfo(pf).fileName().startsWith("agPhoto-")) << pf.toStdString();
    EXPECT_TRUE(pf.endsWith(".JPG"));
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), photo);
    EXPECT_TRUE(curAgent().agSignaturePF.isEmpty());
    // Saving the same bytes a second time gives a new name, so two users of a picture do not share
    // a file. The files outlast the call and are removed by hand below.
    const QString again = SaveAgentBlobToTempFile(photo, "agPhoto");
    EXPECT_NE(again, pf);
    QFile::remove(pf);
    QFile::remove(again);
    QFile::remove(curAgent().agLogoPF);

    EXPECT_FALSE(curAgent().LoadAgentByID(nullptr, 9));
    EXPECT_TRUE(testMessages().has("Error: LoadAgentByID, can't locate AgentID 9"));
}

TEST_F(Users, AClearPasswordMatchesOnceAndIsThenReplacedByItsHash) {
    addUserRow(1, "Ann Lee", "Ann", "secret", "pets name");
    ASSERT_TRUE(curAgent().LoadAgentByID(nullptr, 1));
    // The comparison minds case, and a failed try leaves the clear text in the table. The first
    // match rewrites both the row and the password held in memory, which must stay equal.
    EXPECT_FALSE(agCheckPassword(curAgent(), "Secret"));
    EXPECT_EQ(cli("select agPw from Agents"), "secret");
    EXPECT_TRUE(agCheckPassword(curAgent(), "secret"));
    const QString stored = cli("select agPw from Agents");
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("secret"));
    EXPECT_EQ(curAgent().agPassword, stored);
    // The hash accepts the password and nothing else.
    EXPECT_TRUE(agCheckPassword(curAgent(), "secret"));
    EXPECT_FALSE(agCheckPassword(curAgent(), "secret "));
    EXPECT_EQ(cli("select agPw from Agents"), stored);
    // A user written back never writes a clear password.
    TAgent other;
    other.Assign(curAgent());
    // A clear password set on a copy of the user must reach the table as a hash that matches it.
    other.agPassword = "plain";
    DbRow row;
    ASSERT_TRUE(agOpenAgentsTbl(row));
    ASSERT_TRUE(other.UpdateAgentDSet(row));
    EXPECT_TRUE(pwIsHash(cli("select agPw from Agents")));
    EXPECT_TRUE(pwMatches(cli("select agPw from Agents"), "plain"));
}

TEST_F(Users, PasswordHashesAreSaltedAndDamagedOnesMatchNothing) {
    const QString a = pwMakeHash("pw", 1000);
    const QString b = pwMakeHash("pw", 1000);
    EXPECT_NE(a, b);
    EXPECT_TRUE(pwMatches(a, "pw"));
    EXPECT_TRUE(pwMatches(b, "pw"));
    // The text has four fields parted by "$". In order: an empty text, the prefix alone, a second
    // field that is no number, a second field of 0, a last field cut to four characters, and a
    // third field of "!!". Each must simply fail to match.
    const std::array<QString, 6> damaged = {QString(),
                                            "pbkdf2-sha256$",
                                            "pbkdf2-sha256$x$AAAA$AAAA",
                                            "pbkdf2-sha256$0$" + a.section('$', 2),
                                            a.section('$', 0, 2) + "$AAAA",
                                            a.section('$', 0, 1) + "$!!$" + a.section('$', 3)};
    for (const QString& d : damaged)
        EXPECT_FALSE(pwMatches(d, "pw")) << d.toStdString();
}

TEST_F(Users, ReportLinesAndTheBlankTest) {
    TAgent& cur = curAgent();
    cur.agName = "  Ann Lee ";
    EXPECT_TRUE(AgentReportDataBlank());
    cur.agEMail = "ann@example.com";
    EXPECT_FALSE(AgentReportDataBlank());
    // The e-mail is cleared before the next field is set, so each check rests on a single field. A
    // name alone still counts as blank.
    cur.agEMail.clear();
    cur.agCSZ = "Springfield, IL";
    EXPECT_FALSE(AgentReportDataBlank());
    StringList sl;
    cur.LoadAgentCompany2LineSL(sl);
    // The name comes out trimmed, and the empty company gives no line of its own.
    EXPECT_EQ(sl.lines(), QStringList({"Ann Lee", "Springfield, IL"}));
    EXPECT_EQ(cur.GetFLName(), "Ann Lee");
}
