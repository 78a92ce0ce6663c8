// Ini files and the computer configuration on real files.
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/files/path_texts.h"
#include "common/reset_list.h"
#include "common/text/string_list.h"
#include "common/text/text_limits.h"
#include "tests/common/folder_fixture.h"
#include "tests/support/recording_messages.h"

#include <QCryptographicHash>
#include <QFile>

#include <map>
#include <random>

namespace {

using Ini = FolderTest;

TEST_F(Ini, SectionsAndKeysIgnoreCaseAndValuesStayAsWritten) {
    const QString pf = at("ini/Test.ini");
    writeFile(pf, "[Main]\n  Width = 830\nTitle=a=b=c\nEmpty=\n[Other]\nwidth=1\n");
    IniFile ini(pf);
    // Spaces around the key are dropped, but the one after "=" belongs to the value. readInteger
    // below accepts the same " 830" as 830.
    EXPECT_EQ(str(ini.readString("MAIN", "width", "x")), " 830");
    EXPECT_EQ(ini.readInteger("main", "WIDTH", 0), 830);
    // Only the first "=" separates key and value, so the rest stay in the text.
    EXPECT_EQ(str(ini.readString("Main", "Title", "")), "a=b=c");
    // A key with nothing after "=" is present and blank; the default is only for a missing key.
    EXPECT_EQ(str(ini.readString("Main", "Empty", "default")), "");
    EXPECT_EQ(str(ini.readString("Main", "Missing", "default")), "default");
    EXPECT_EQ(ini.readInteger("Other", "Width", 0), 1);
    EXPECT_EQ(str(ini.sections()), "Main | Other");
    EXPECT_EQ(str(ini.keys("main")), "Width | Title | Empty");
    // Reading must not mark the object as changed, since a changed object is saved when it is
    // released.
    EXPECT_FALSE(ini.modified());
}

TEST_F(Ini, BooleansAndIntegers) {
    const QString pf = at("ini/Bools.ini");
    writeFile(pf, "[S]\nOne=1\nZero=0\nSeven= 7 \nMinus=-2\nText=yes\nHalf=1.5\nBig=99999999999\n");
    const IniFile ini(pf);
    const struct {
        const char* key;
        bool whenTrue;   // read with default True
        bool whenFalse;  // read with default False
    } rows[] = {
        {"One", true, true},   {"Zero", false, false}, {"Seven", true, true},    {"Minus", true, true},
        {"Text", true, false}, {"Half", true, false},  {"Missing", true, false}, {"Big", true, true},
    };
    // A whole number decides by itself, zero being False and anything else True, so -2 and 7 are
    // True. Text, a fraction or a missing key gives the default, which is why each key is read
    // with both defaults.
    for (const auto& r : rows) {
        EXPECT_EQ(ini.readBool("S", r.key, true), r.whenTrue) << r.key;
        EXPECT_EQ(ini.readBool("S", r.key, false), r.whenFalse) << r.key;
    }
    EXPECT_EQ(ini.readInt64("S", "Big", 0), 99999999999LL);
    // 99999999999 is more than 2147483647, so the 32-bit reader returns its default instead of a
    // cut-off number. As a Boolean the same text is still True.
    EXPECT_EQ(ini.readInteger("S", "Big", -1), -1);  // beyond 32 bits
    EXPECT_EQ(ini.readInteger("S", "Text", -1), -1);

    const struct {
        const char* text;
        bool ok;
        qint64 value;
    } numbers[] = {{"0", true, 0},
                   {"+12", true, 12},
                   {"-9223372036854775808", true, std::numeric_limits<qint64>::min()},
                   {"9223372036854775807", true, std::numeric_limits<qint64>::max()},
                   {"9223372036854775808", false, 0},
                   {"1,000", false, 0},
                   {"", false, 0},
                   {"-", false, 0},
                   {"0x10", false, 0},
                   {"\xd9\xa3", false, 0}};  // an Arabic-Indic digit is no digit here
    for (const auto& n : numbers) {
        // The table holds both ends of the 64-bit range and the number one past the top, which
        // must be refused and not wrap around to a negative one. Thousands separators, hexadecimal
        // and a lone sign are refused too.
        qint64 v = 0;
        EXPECT_EQ(IniFile::parseInteger(QString::fromUtf8(n.text), v), n.ok) << n.text;
        // The value is compared only after success; for a refused text just the result is checked.
        if (n.ok) {
            EXPECT_EQ(v, n.value) << n.text;
        }
    }
}

TEST_F(Ini, DamagedFileReadsItsGoodKeysAndAWriteKeepsThem) {
    const QString pf = at("ini/Damaged.ini");
    QByteArray bytes("[Computer]\r\nCptrID=caf\xe9\r\nno equals sign here\r\n[Broken\r\nLastAgentID=42\r\n");
    // Lengths are given because both pieces surround or hold a zero byte, where a plain C string
    // would end. "Key=v", the zero and "al" make 8. The zeros are left out on reading, giving
    // "NulKey" and "val".
    bytes += QByteArray("Nul", 3) + '\0' + QByteArray("Key=v\0al", 8) + "\n";
    bytes += "cptrid=second\n[Second]\nA=1\n";
    writeFile(pf, bytes);
    {
        const IniFile ini(pf);
        // The later "cptrid=second" is the same key in another letter case, and the first value
        // wins.
        EXPECT_EQ(str(ini.readString("Computer", "CptrID", "")), str(QString::fromUtf8("caf\xc3\xa9")));
        // "[Broken" has no closing bracket and starts no section, so the key after it still
        // belongs to [Computer].
        EXPECT_EQ(ini.readInt64("Computer", "LastAgentID", 0), 42);
        EXPECT_EQ(str(ini.readString("Computer", "NulKey", "")), "val");
        EXPECT_EQ(ini.readInteger("Second", "A", 0), 1);
        EXPECT_FALSE(ini.sectionExists("Broken"));
        // CptrID, LastAgentID and NulKey: the line without "=" and the duplicate are not counted.
        EXPECT_EQ(ini.keys("Computer").size(), 3);
    }
    EXPECT_TRUE(fiWriteIniStr(pf, "Second", "B", "2"));
    // Writing one key rewrites the whole file in a tidy form: UTF-8, "\n" line ends and a blank
    // line between sections. The lines that couldn't be read and the duplicate are not carried
    // over.
    EXPECT_EQ(readFile(pf), QByteArray("[Computer]\nCptrID=caf\xc3\xa9\nLastAgentID=42\nNulKey=val\n\n"
                                       "[Second]\nA=1\nB=2\n"));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

// Every section and key of a file as one text, "[Section] key=value" each,
// in the file's order: what a reader of the file must see.
QString plainMap(const IniFile& ini) {
    QStringList out;
    // A key that keys() lists but readString can't find would come out as "?", so a disagreement
    // between the two fails the comparison.
    for (const QString& sec : ini.sections())
        for (const QString& key : ini.keys(sec))
            out << QLatin1Char('[') + sec + QStringLiteral("] ") + key + QLatin1Char('=') +
                       ini.readString(sec, key, QStringLiteral("?"));
    return out.join(QStringLiteral(" | "));
}

QByteArray utf16(const QString& text, bool little) {
    QByteArray out;
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xFF);
        const char hi = char(c.unicode() >> 8);
        // The bytes are put in order by hand, so the result doesn't depend on the machine: "A" is
        // 41 00 in little-endian order and 00 41 in big-endian.
        out += little ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
    }
    return out;
}

TEST_F(Ini, AByteOrderMarkComesOffWhateverTheDecodingAndEveryLineBreakAndStrayByteReadsAsAPlainMap) {
    const QByteArray bom8("\xEF\xBB\xBF");
    const QString cafe = QString::fromUtf8("caf\xc3\xa9");
    // The hard rows have a UTF-8 mark and then a byte that isn't UTF-8. The text falls back to
    // Latin-1, where the mark would become three characters before "[S]" and hide the section
    // unless it comes off first. A key before the first heading belongs to a section with a blank
    // name, shown as "[] A=1".
    const struct {
        const char* name;
        QByteArray bytes;
        QString want;
    } rows[] = {
        {"plain", "[S]\nA=1\n[T]\nB=2\n", "[S] A=1 | [T] B=2"},
        {"utf-8 mark", bom8 + "[S]\nA=1\n[T]\nB=2\n", "[S] A=1 | [T] B=2"},
        {"utf-8 mark, CR LF", bom8 + "[S]\r\nA=1\r\n[T]\r\nB=2\r\n", "[S] A=1 | [T] B=2"},
        {"utf-8 mark, CR, LF and CR LF mixed", bom8 + "[S]\rA=1\n\r\n[T]\r\nB=2\r", "[S] A=1 | [T] B=2"},
        {"utf-8 mark and one byte not utf-8", bom8 + "[S]\nA=caf\xe9\n[T]\nB=2\n",
         QStringLiteral("[S] A=") + cafe + QStringLiteral(" | [T] B=2")},
        {"utf-8 mark, CR LF and a stray byte", bom8 + "[S]\r\nA=\x80x\r\nB=2\r\n",
         QStringLiteral("[S] A=") + QChar(0x80) + QStringLiteral("x | [S] B=2")},
        {"utf-8 mark before a key", bom8 + "A=1\n[T]\nB=2\n", "[] A=1 | [T] B=2"},
        {"utf-8 text with its mark", bom8 + "[S]\nA=caf\xc3\xa9\n",
         QStringLiteral("[S] A=") + cafe},
        {"utf-16 LE mark", QByteArray("\xFF\xFE") + utf16(QStringLiteral("[S]\r\nA=") + cafe + "\r\n", true),
         QStringLiteral("[S] A=") + cafe},
        {"utf-16 BE mark", QByteArray("\xFE\xFF") + utf16(QStringLiteral("[S]\nA=1\n[T]\nB=2\n"), false),
         "[S] A=1 | [T] B=2"},
        {"only a mark", bom8, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QString pf = at("ini/Marks.ini");
        writeFile(pf, r.bytes);
        {
            const IniFile ini(pf);
            EXPECT_EQ(str(plainMap(ini)), str(r.want));
        }
        // Written back and read again: nothing is lost, and no mark turns up
        // in the text.
        if (!r.want.isEmpty()) {
            // The row with only a mark is left out because the expected text would then begin with
            // a separator. For the others, the new section must follow everything that was read
            // before.
            ASSERT_TRUE(fiWriteIniStr(pf, "Z", "Z", "9"));
            const IniFile again(pf);
            EXPECT_EQ(str(plainMap(again)), str(r.want + QStringLiteral(" | [Z] Z=9")));
        }
    }
    // A list file is decoded by the same rule.
    const QString list = at("ini/Marks.txt");
    writeFile(list, bom8 + "[S]\r\nA=caf\xe9\n");
    StringList lines;
    ASSERT_TRUE(slLoadFromFile(lines, list));
    // The stray byte makes the list Latin-1 too; the mark is gone and CR LF has become "\n".
    EXPECT_EQ(str(lines.text()), str(QStringLiteral("[S]\nA=") + cafe + QStringLiteral("\n")));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Ini, EmptyBinaryAndNonTextFilesNeverCrash) {
    const QString empty = at("ini/Empty.ini");
    writeFile(empty, "");
    EXPECT_EQ(str(fiReadIniStr(empty, "S", "K", "d")), "d");
    const QString binary = at("ini/Binary.ini");
    QByteArray junk;
    // 37 is odd, so 256 steps in a row give every byte value once, and the 4096 bytes hold each
    // value 16 times, with zeros, line breaks, brackets and "=" among them. The contents are the
    // same on each run.
    for (int i = 0; i < 4096; ++i)
        junk += char((i * 37 + 11) % 256);
    writeFile(binary, junk);
    EXPECT_EQ(str(fiReadIniStr(binary, "Computer", "CptrID", "d")), "d");
    // Writing into such a file must work and the new key must be found again, so a ruined file
    // doesn't block the settings for good.
    EXPECT_TRUE(fiWriteIniBool(binary, "Computer", "Flag", true));
    EXPECT_TRUE(fiReadIniBool(binary, "computer", "flag"));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Ini, AValueNeverAddsASectionOrAKey) {
    const QString pf = at("ini/Inject.ini");
    EXPECT_TRUE(fiWriteIniStr(pf, "User", "Name", "Ann\n[Computer]\r\nCptrID=evil"));
    IniFile ini(pf);
    EXPECT_EQ(str(ini.sections()), "User");
    // Each CR and each LF becomes one space, so "\n" leaves one space and "\r\n" two. The heading
    // and the second key stay inside the value.
    EXPECT_EQ(str(ini.readString("User", "Name", "")), "Ann [Computer]  CptrID=evil");
    // Names that would break the file are refused.
    ini.writeString("Bad]Section", "K", "v");
    // Written out, this would be the line "K=V=v", which reads back as key "K" with value "V=v".
    ini.writeString("S", "K=V", "v");
    ini.writeString("S", "[K]", "v");
    ini.writeString("S", "  ", "v");
    // A refused write leaves the object unchanged, so releasing it saves nothing.
    EXPECT_FALSE(ini.modified());
    EXPECT_EQ(str(testMessages().texts()),
              "Error: IniFile, invalid section: \"Bad]Section\" | Error: IniFile, invalid key: \"K=V\" | "
              "Error: IniFile, invalid key: \"[K]\" | Error: IniFile, invalid key: \"  \"");
}

TEST_F(Ini, SingleValuesFollowTheAccessRule) {
    const QString pf = paGetUserIniPF();
    EXPECT_FALSE(exists(paGetIniFilesPath()));
    // Reading creates the folder but not the file, so a later write finds its place ready and a
    // mere look leaves no empty file.
    EXPECT_FALSE(fiReadIniBool(pf, "Prefs", "ShowTips"));  // missing file: False, folder created
    EXPECT_TRUE(QFileInfo(paGetIniFilesPath()).isDir());
    EXPECT_FALSE(exists(pf));
    EXPECT_EQ(str(fiReadIniStr(pf, "Prefs", "Name", QString::fromUtf8("\xc3\x9c"))),
              str(QString::fromUtf8("\xc3\x9c")));
    EXPECT_TRUE(fiWriteIniBool(pf, "Prefs", "ShowTips", true));
    EXPECT_TRUE(fiWriteIniStr(pf, "prefs", "Name", QString::fromUtf8("Ann O'Brien \xc3\x9c")));
    EXPECT_TRUE(fiReadIniBool(pf, "PREFS", "showtips"));
    EXPECT_EQ(str(fiReadIniStr(pf, "Prefs", "NAME", "")), str(QString::fromUtf8("Ann O'Brien \xc3\x9c")));
    // "prefs" found the section "[Prefs]" and the heading kept its first spelling. Booleans are
    // stored as 1 and 0.
    EXPECT_EQ(readFile(pf), QByteArray("[Prefs]\nShowTips=1\nName=Ann O'Brien \xc3\x9c\n"));
    EXPECT_TRUE(fiWriteIniBool(pf, "Prefs", "ShowTips", false));
    EXPECT_FALSE(fiReadIniBool(pf, "Prefs", "ShowTips"));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Ini, AFolderThatBecameAFileLeavesEverythingAsItWas) {
    // A file where the ini files folder should be.
    QDir().mkpath(paGetDataFilesPath());
    // The path has to lose its slash before it can name a plain file.
    const QString blocker = fiTrimTrailingSlashes(paGetIniFilesPath());
    writeFile(blocker, "old contents");
    EXPECT_FALSE(fiWriteIniStr(paGetUserIniPF(), "S", "K", "v"));
    EXPECT_EQ(str(fiReadIniStr(paGetUserIniPF(), "S", "K", "default")), "default");
    EXPECT_EQ(readFile(blocker), "old contents");
    // Once for the write and once for the read, since both try to create the folder before they
    // touch the file.
    EXPECT_EQ(testMessages().count("Couldn't create directory: " + blocker), 2);

    // A folder where the ini file should be: reads give defaults, writes are
    // refused and the folder keeps what it holds.
    const QString pf = at("ini/Folder.ini");
    QDir().mkpath(pf);
    writeFile(pf + "/inside.txt", "inside");
    testMessages().clear();
    EXPECT_FALSE(fiWriteIniStr(pf, "S", "K", "v"));
    // Only the beginning is compared; what follows the colon is the reason for the failure, whose
    // wording is not part of this check.
    EXPECT_TRUE(testMessages().texts().value(0).startsWith("Error: fiWriteIniStr, can't save \"" + pf + "\": "));
    EXPECT_EQ(readFile(pf + "/inside.txt"), "inside");
}

TEST_F(Ini, ReleasingAChangedFileSavesIt) {
    const QString pf = at("ini/Dialog.ini");
    writeFile(pf, "[Keep]\nA=1\n");
    {
        IniFile ini(pf);
        ini.writeInteger("TPrintFm", "Copies", 2);
        // The number needs more than 32 bits, so it tests the 64-bit pair of routines.
        ini.writeInt64("TPrintFm", "Id", -5000000000LL);
        EXPECT_TRUE(ini.modified());
    }
    const IniFile back(pf);
    EXPECT_EQ(back.readInteger("TPrintFm", "Copies", 0), 2);
    EXPECT_EQ(back.readInt64("TPrintFm", "Id", 0), -5000000000LL);
    EXPECT_EQ(back.readInteger("Keep", "A", 0), 1);
    {
        IniFile ini(pf);
        ini.deleteKey("keep", "a");
        ini.eraseSection("tprintfm");
    }
    // Deleting the last key leaves its heading, while erasing a section takes the heading as well.
    EXPECT_EQ(readFile(pf), "[Keep]\n");
}

// ---------------------------------------------------------------------------
// The computer configuration

class ComputerCfg : public FolderTest {
protected:
    // The base comes first because the path routines below depend on the folders it sets up. The
    // ini folder is made here since fiReadComputerCfg doesn't create it.
    void SetUp() override {
        FolderTest::SetUp();
        pf = paGetPgmConfigPF();
        QDir().mkpath(paGetIniFilesPath());
    }
    QString pf;
};

TEST_F(ComputerCfg, StartKeepsTheIdAndNameAndShortensTheServerFolder) {
    // In the file the server folder reads \\server\share\. Reading takes off the slashes at both
    // ends, giving server\share, and the shortened form is written back.
    writeFile(pf, "[Computer]\nCptrID=ID-7781\nCptrName=Office iMac\nServerName=\\\\server\\share\\\n"
                  "ComputerIs=2\nLastAgentID=5000000001\nOther=kept\n");
    TPgmConfigRec rec;
    fiReadComputerCfg(rec);
    EXPECT_EQ(str(rec.CptrID), "ID-7781");
    EXPECT_EQ(str(rec.CptrName), "Office iMac");
    EXPECT_EQ(str(rec.ServerNameOrIP), "server\\share");
    EXPECT_EQ(rec.CptrIs, fiCptrIsLaptopClient);
    // The ID is beyond 32 bits and must pass through reading and writing whole.
    EXPECT_EQ(rec.LastAgentID, 5000000001LL);
    // The file is rewritten in place: the keys keep their order and "Other", which the record
    // doesn't hold, is still there.
    EXPECT_EQ(readFile(pf), QByteArray("[Computer]\nCptrID=ID-7781\nCptrName=Office iMac\n"
                                       "ServerName=server\\share\nComputerIs=2\nLastAgentID=5000000001\n"
                                       "Other=kept\n"));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(ComputerCfg, AServerParameterKeepsTheFileUnwritten) {
    const QByteArray before("[Computer]\nServerName=//server/share/\nComputerIs=1\n");
    writeFile(pf, before);
    // The server folder needn't be the first parameter. With one present, the record is still
    // filled and shortened, but the file must stay as it is, byte for byte.
    sySetParams({"Debugging", "\\\\server\\share\\Data"});
    // Backslashes become slashes, and a closing slash is added.
    EXPECT_EQ(str(fiGetUNCParam()), "//server/share/Data/");
    TPgmConfigRec rec;
    fiReadComputerCfg(rec);
    EXPECT_EQ(str(rec.ServerNameOrIP), "server/share");
    EXPECT_EQ(rec.CptrIs, fiCptrIsDesktopClient);
    EXPECT_EQ(readFile(pf), before);
    EXPECT_TRUE(fiIsUNCPath("\\\\x"));
    // Two leading separators make a server path; one doesn't.
    EXPECT_FALSE(fiIsUNCPath("\\x"));
}

TEST_F(ComputerCfg, OddValuesReadSafely) {
    const struct {
        const char* computerIs;
        TfiCptrIs expected;
    } rows[] = {{"3", fiCptrIsServer}, {"7", fiCptrIsLocal}, {"-1", fiCptrIsLocal}, {"x", fiCptrIsLocal}};
    for (const auto& r : rows) {
        writeFile(pf, QByteArray("[Computer]\nComputerIs=") + r.computerIs + "\n");
        TPgmConfigRec rec;
        // Preset to something other than the expected values, so a reader that left the field
        // alone would be noticed.
        rec.CptrIs = fiCptrIsDesktopClient;
        fiReadComputerCfg(rec);
        // 3 is a known kind; numbers outside the range and plain text fall back to the local
        // computer, so the enum holds no undefined value.
        EXPECT_EQ(rec.CptrIs, r.expected) << r.computerIs;
    }
    // A server folder that climbs out is refused.
    writeFile(pf, "[Computer]\nServerName=\\\\server\\..\\..\\etc\n");
    TPgmConfigRec rec;
    fiReadComputerCfg(rec);
    EXPECT_EQ(str(rec.ServerNameOrIP), "");
    // The message shows the name with its leading backslashes already off, so the check runs on
    // the shortened form. The parameter below is reported as it was given.
    EXPECT_EQ(str(testMessages().texts()), "Error: fiReadComputerCfg, invalid name: \"server\\..\\..\\etc\"");
    testMessages().clear();
    sySetParams({"\\\\server\\..\\x"});
    EXPECT_EQ(str(fiGetUNCParam()), "");
    EXPECT_EQ(str(testMessages().texts()), "Error: fiGetUNCParam, invalid name: \"\\\\server\\..\\x\"");
}

TEST_F(ComputerCfg, ABinaryFileGivesDefaultsAndBecomesReadable) {
    static const char bytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe[\x01=\x02";
    // sizeof counts the zeros inside the bytes, which strlen would not, and one is taken off for
    // the zero the compiler adds at the end.
    const QByteArray junk(bytes, sizeof bytes - 1);
    writeFile(pf, junk);
    TPgmConfigRec rec;
    fiReadComputerCfg(rec);
    EXPECT_EQ(str(rec.CptrID), "");
    EXPECT_EQ(rec.CptrIs, fiCptrIsLocal);
    EXPECT_EQ(rec.LastAgentID, 0);
    const IniFile back(pf);
    // The rewritten section has no CptrID: the reader takes that key from the file but doesn't add
    // it when it is missing.
    EXPECT_EQ(str(back.keys("Computer")), "LastAgentID | CptrName | ServerName | ComputerIs");
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(ComputerCfg, NoFolderNoFile) {
    QDir(paGetIniFilesPath()).removeRecursively();
    TPgmConfigRec rec;
    // A value left in the record must be cleared even when there is no file, so old settings can't
    // pass for settings that were read.
    rec.CptrName = "Laptop";
    fiReadComputerCfg(rec);
    // Unlike fiReadIniBool, reading the configuration doesn't create the folder.
    EXPECT_FALSE(exists(paGetIniFilesPath()));
    EXPECT_EQ(str(rec.CptrName), "");
    EXPECT_EQ(rec.LastAgentID, 0);
    // A fresh start writes the record (with an empty name) once the folder exists.
    QDir().mkpath(paGetIniFilesPath());
    PgmConfigRec.LastAgentID = 3;
    fiWriteComputerCfg(PgmConfigRec);
    EXPECT_EQ(readFile(pf), QByteArray("[Computer]\nLastAgentID=3\nCptrName=\nServerName=\nComputerIs=0\n"));
    // The global record is registered with the reset list, so one call brings it back to its
    // defaults.
    runAllResets();
    EXPECT_EQ(PgmConfigRec.LastAgentID, 0);
}

TEST_F(Ini, IniAndListFilesOverTheLimitAreRefusedWithAMessageNamingTheFile) {
    // A good beginning, then more than any settings or list file holds
    // (sparse: no disk is used).
    auto bigFile = [this](const QString& name, qint64 size) {
        const QString pf = at(name);
        // The file begins with a good key on purpose: a reader that took just the first part would
        // return 1 for A and not the default.
        writeFile(pf, "[S]\nA=1\n");
        QFile f(pf);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.resize(size));
        return pf;
    };
    // Digests are compared instead of contents, so a failure prints a few bytes and not 16 MB.
    auto sha = [](const QString& pf) {
        QFile f(pf);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                           : QByteArray();
    };
    const QString told = QStringLiteral("The file \"%1\" is larger than 16 MB, more than any list or settings file "
                                        "of the program holds; it was not read.");
    const QString iniPF = bigFile("ini/Big.ini", slMaxFileBytes + 1);
    const QByteArray before = sha(iniPF);
    testMessages().clear();
    // Two objects are opened on the same file, because the user should be told about it once and
    // not at each opening.
    for (int i = 0; i < 2; ++i) {
        IniFile ini(iniPF);
        EXPECT_TRUE(ini.unreadable());
        EXPECT_EQ(ini.readInteger("S", "A", 7), 7);
        // The object knows nothing of the real contents, so saving it would replace them all with
        // this one key. save() therefore has to fail.
        ini.writeInteger("S", "A", 2);
        QString error;
        EXPECT_FALSE(ini.save(&error));
    }
    // Told once a run, and the file kept as it was.
    const QStringList texts = testMessages().texts();
    ASSERT_FALSE(texts.isEmpty());
    // Other texts may follow this one; only the refusal to read has to come first and stand there
    // once.
    EXPECT_EQ(texts.front(), told.arg(iniPF));
    EXPECT_EQ(texts.count(told.arg(iniPF)), 1);
    EXPECT_EQ(sha(iniPF), before);

    const QString listPF = bigFile("lists/Big.txt", slMaxFileBytes + 1);
    StringList list;
    list.add("left from before");
    testMessages().clear();
    EXPECT_FALSE(slLoadFromFile(list, listPF));
    // As with a missing file, the old lines are dropped on refusal.
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(testMessages().texts(), QStringList{told.arg(listPF)});

    // At the limit the file is read.
    const QString atLimit = bigFile("lists/Limit.txt", slMaxFileBytes);
    testMessages().clear();
    EXPECT_TRUE(slLoadFromFile(list, atLimit));
    EXPECT_EQ(list.line(0), "[S]");
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

// A file of the given size, as large as the reader takes: either one section
// of many keys or many sections of one key each, every key numbered.
QByteArray generatedIni(bool oneSection, qint64 size, int& keys) {
    QByteArray out;
    out.reserve(size);
    keys = 0;
    if (oneSection)
        out += "[All]\n";
    for (;;) {
        QByteArray piece;
        // A new section for each key, as in "[Sec0]", "Key0=v0", a blank line, "[Sec1]",
        // "Key1=v1". The key number serves as the section number as well.
        if (!oneSection)  // as the program writes them: a blank line between sections
            piece = QByteArray(keys > 0 ? "\n" : "") + "[Sec" + QByteArray::number(keys) + "]\n";
        piece += "Key" + QByteArray::number(keys) + "=v" + QByteArray::number(keys) + "\n";
        // The piece is measured before it is added, so the text never passes the size and never
        // ends in half a line. Only added keys are counted, so the last one has the number keys -
        // 1.
        if (out.size() + piece.size() > size)
            break;
        out += piece;
        ++keys;
    }
    return out;
}

TEST_F(Ini, FilesAtTheLimitOfOneSectionAndOfOneKeySectionsReadWhole) {
    // Both shapes at the size limit: every key is found, case ignored, and a
    // duplicate keeps its first value (a quadratic reader never ends here).
    for (const bool oneSection : {true, false}) {
        SCOPED_TRACE(oneSection ? "one section" : "one-key sections");
        int keys = 0;
        // The 64 bytes leave room for the duplicate added next, which takes 12 bytes in one shape
        // and 19 in the other, so the file stays inside the limit.
        QByteArray bytes = generatedIni(oneSection, slMaxFileBytes - 64, keys);
        bytes += oneSection ? "KEY0=second\n" : "[sec0]\nkey0=second\n";
        const QString pf = at(oneSection ? "ini/OneSection.ini" : "ini/ManySections.ini");
        writeFile(pf, bytes);
        testMessages().clear();
        IniFile ini(pf);
        ASSERT_FALSE(ini.unreadable()) << str(ini.readError());
        // Makes sure the generated file is large enough in keys for the speed of the lookup to
        // matter.
        EXPECT_GT(keys, 400000);
        // The added "[sec0]" joins "[Sec0]" and doesn't count as another section.
        EXPECT_EQ(ini.sections().size(), oneSection ? 1 : keys);
        // The first two, the middle and the last key, so a reader that stopped early or lost its
        // place would be caught.
        for (const int k : {0, 1, keys / 2, keys - 1}) {
            const QString section = oneSection ? QStringLiteral("all") : QStringLiteral("SEC%1").arg(k);
            EXPECT_EQ(str(ini.readString(section, QStringLiteral("key%1").arg(k), "-")), "v" + std::to_string(k));
        }
        EXPECT_EQ(str(ini.readString(oneSection ? QStringLiteral("All") : QStringLiteral("Sec0"), "Key0", "-")), "v0");
        // The first number that was not generated must give the default.
        EXPECT_EQ(str(ini.readString(oneSection ? QStringLiteral("All") : QStringLiteral("Sec0"), QStringLiteral("Key%1").arg(keys), "-")), "-");
        // A write into the big file finds its key too, and the file stays
        // within the limit.
        ini.writeString(oneSection ? QStringLiteral("All") : QStringLiteral("Sec%1").arg(keys - 1), QStringLiteral("Key%1").arg(keys - 1),
                        "w");
        ASSERT_TRUE(ini.save());
        // The new value "w" is shorter than the old one and the duplicate is dropped, so the
        // rewritten file can't outgrow the limit.
        EXPECT_LE(QFileInfo(pf).size(), slMaxFileBytes);
        const IniFile again(pf);
        EXPECT_EQ(str(again.readString(oneSection ? QStringLiteral("All") : QStringLiteral("Sec%1").arg(keys - 1),
                                       QStringLiteral("Key%1").arg(keys - 1), "-")),
                  "w");
        EXPECT_EQ(str(again.readString(oneSection ? QStringLiteral("All") : QStringLiteral("Sec0"), "Key0", "-")), "v0");
        EXPECT_TRUE(testMessages().texts().isEmpty());
    }
}

TEST_F(Ini, DeletedKeysAndSectionsLeaveEveryOtherValueFound) {
    const QString pf = at("ini/Edit.ini");
    writeFile(pf, "[A]\nk1=1\nk2=2\nk3=3\n[B]\nx=b\n[C]\nx=c\n");
    IniFile ini(pf);
    // Removing the first key and a middle section moves everything behind them up. The reads below
    // fail if the lookup still points to the old places.
    ini.deleteKey("a", "K1");
    ini.eraseSection("b");
    EXPECT_EQ(str(ini.keys("A")), "k2 | k3");
    EXPECT_EQ(str(ini.readString("A", "k3", "-")), "3");
    EXPECT_EQ(str(ini.readString("B", "x", "-")), "-");
    EXPECT_EQ(str(ini.readString("c", "X", "-")), "c");
    ini.writeString("A", "K2", "two");
    ini.writeString("A", "k1", "one");
    ini.writeString("b", "y", "new");
    // K2 is changed in place and keeps its spelling. k1 was deleted, so writing it again adds it
    // at the end of its section, and the erased section comes back last, spelled "b" as in the new
    // write.
    EXPECT_EQ(str(ini.text()), "[A]\nk2=two\nk3=3\nk1=one\n\n[C]\nx=c\n\n[b]\ny=new\n");
}

// Writes, deletions of keys and erasures of sections in a long mixed run,
// with names in any letter case: every read agrees with a plain map of what
// was written, and so does the file saved and read again.
TEST_F(Ini, AnyRunOfWritesAndDeletionsReadsAsAPlainMapOfWhatWasWritten) {
    const QString pf = at("ini/Run.ini");
    writeFile(pf, "[Sec1]\nKey1=first\n");
    // The model keeps its names in capitals, since the ini file ignores letter case and std::map
    // does not.
    std::map<QString, std::map<QString, QString>> model{{"SEC1", {{"KEY1", "first"}}}};
    // The seed is constant and std::mt19937 gives the same numbers everywhere, so a failing run
    // can be repeated step by step.
    std::mt19937 random(86);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    // The name in a letter case of its own each time.
    auto spelled = [&](const QString& name) {
        QString out = name;
        for (QChar& c : out)
            if (pick(2))
                c = c.toLower();
        return out;
    };
    constexpr int kSections = 40;
    constexpr int kKeys = 400;
    auto agrees = [&](const IniFile& ini) {
        int wrong = 0;
        // All 40 x 400 = 16000 names are asked for, including those never written or deleted
        // since, which must give the default "-".
        for (int s = 0; s < kSections; ++s)
            for (int k = 0; k < kKeys; ++k) {
                const QString sec = QStringLiteral("SEC%1").arg(s);
                const QString key = QStringLiteral("KEY%1").arg(k);
                const auto inSection = model.find(sec);
                const bool known = inSection != model.end() && inSection->second.count(key);
                const QString want = known ? inSection->second.at(key) : QStringLiteral("-");
                // Every mismatch counts, but only the first three are printed; one wrong index
                // could otherwise fill the log with thousands of lines.
                if (ini.readString(spelled(sec), spelled(key), QStringLiteral("-")) != want && ++wrong <= 3)
                    ADD_FAILURE() << sec.toStdString() << "/" << key.toStdString() << ": want " << want.toStdString();
            }
        return wrong == 0;
    };
    {
        IniFile ini(pf);
        for (int step = 1; step <= 30000; ++step) {
            const QString sec = QStringLiteral("SEC%1").arg(pick(kSections));
            const QString key = QStringLiteral("KEY%1").arg(pick(kKeys));
            // Of 100 draws, about 70 write, 29 delete a key and 1 erases a whole section. Erasing
            // is kept rare so that sections have time to fill.
            const int what = pick(100);
            if (what < 70) {
                const QString value = QStringLiteral("v%1").arg(step);
                ini.writeString(spelled(sec), spelled(key), value);
                model[sec][key] = value;
            } else if (what < 99) {
                ini.deleteKey(spelled(sec), spelled(key));
                // find() is used because operator[] would add an empty section to the model for a
                // deletion that had nothing to delete.
                if (const auto it = model.find(sec); it != model.end())
                    it->second.erase(key);
            } else {
                ini.eraseSection(spelled(sec));
                model.erase(sec);
            }
            // A full comparison is expensive, so it runs six times in the 30000 steps. ASSERT
            // stops at the first bad one, which narrows down the step that caused it.
            if (step % 5000 == 0) {
                ASSERT_TRUE(agrees(ini)) << "after " << step << " steps";
            }
        }
        // Saved by hand so that the result can be checked; the release at the end of the block
        // couldn't return one.
        ASSERT_TRUE(ini.save());
    }
    const IniFile again(pf);
    EXPECT_TRUE(agrees(again));
}

TEST_F(Ini, AWriteThatWouldPassTheLimitIsRefusedBeforeAnythingIsWritten) {
    const QString pf = at("ini/Grow.ini");
    int keys = 0;
    // The generator stops less than one line short of its size. Lines here have at most 18 bytes,
    // so fewer than 28 bytes are free, while "More=", 40 letters and a line break need 46.
    const QByteArray bytes = generatedIni(true, slMaxFileBytes - 10, keys);
    writeFile(pf, bytes);
    const QString big(40, QLatin1Char('x'));
    testMessages().clear();
    {
        IniFile ini(pf);
        ASSERT_FALSE(ini.unreadable());
        ini.writeString("All", "More", big);
        QString error;
        EXPECT_FALSE(ini.save(&error));
        EXPECT_TRUE(error.contains("larger than 16 MB")) << str(error);
        // A caller that takes the error text gets it there and nothing is shown yet. The object is
        // still changed, so its release tries again and tells the user.
        EXPECT_TRUE(testMessages().texts().isEmpty());
    }
    // Releasing the changed object tells it once, naming the file.
    ASSERT_EQ(testMessages().texts().size(), 1);
    EXPECT_TRUE(testMessages().texts().front().contains(pf)) << str(testMessages().texts().front());
    EXPECT_EQ(readFile(pf), bytes);
    // The single-value routines refuse the same way and keep the file.
    testMessages().clear();
    EXPECT_FALSE(fiWriteIniStr(pf, "All", "More", big));
    EXPECT_EQ(testMessages().texts().size(), 1);
    EXPECT_EQ(readFile(pf), bytes);
    // Lists are held to the same limit.
    StringList list;
    // The line alone has as many bytes as the limit allows, and its line break takes it over.
    list.add(QString(slMaxFileBytes, QLatin1Char('a')));
    const QString listPF = at("lists/Grow.txt");
    writeFile(listPF, "kept\n");
    testMessages().clear();
    EXPECT_FALSE(slSaveToFile(list, listPF));
    QString error;
    EXPECT_FALSE(fiSaveSLToFile(list, listPF, &error));
    EXPECT_EQ(error, slFileTooLargeToWriteText(listPF));
    // Both routines refuse, yet there is only one message; fiSaveSLToFile also hands its text back
    // through the error argument.
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: " + slFileTooLargeToWriteText(listPF)});
    EXPECT_EQ(readFile(listPF), "kept\n");
}

TEST_F(Ini, ASortedListLoadsAFileInOrderKeepingTheFirstOfEqualLines) {
    const QString pf = at("lists/Sorted.txt");
    writeFile(pf, "pear\nApple\nfig\napple\nPEAR\n");
    const struct {
        bool ignoreDuplicates;
        const char* lines;
    } rows[] = {{false, "Apple | apple | fig | pear | PEAR"}, {true, "Apple | fig | pear"}};
    for (const auto& r : rows) {
        StringList list;
        // The order and the rule for duplicates are set before loading, because they decide where
        // each line goes and whether it is kept.
        list.setSorted(true);
        list.setIgnoreDuplicates(r.ignoreDuplicates);
        ASSERT_TRUE(slLoadFromFile(list, pf));
        // Letter case is ignored in the order, and equal lines stay as they came in the file:
        // "Apple" before "apple", "pear" before "PEAR". With duplicates ignored, the first
        // spelling remains.
        EXPECT_EQ(str(list.lines()), r.lines);
        // The search ignores case as well. "fig" stands at 2 behind both apples, or at 1 when the
        // second was left out.
        EXPECT_EQ(list.indexOf("FIG"), 1 + (r.ignoreDuplicates ? 0 : 1));
        list.add("banana");
        // A line added later goes to its sorted place, right after the apples, and not to the end.
        EXPECT_EQ(list.line(r.ignoreDuplicates ? 1 : 2), "banana");
    }
}

}  // namespace
