// Web and mail links through a recording open-address hook.
#include "common/files/folders.h"
#include "common/links.h"
#include "tests/common/folder_fixture.h"

namespace {

// Fixture that records each address handed to the system instead of opening it, and reports
// success.
class OpenLinks : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        commonHooks().openAddress = [this](const QUrl& url) {
            // The fully encoded form keeps percent escapes visible, so the tests can compare
            // exactly what would be handed over.
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        };
    }
    QStringList opened;
};

TEST_F(OpenLinks, WebPagesOpenWithHttpInFront) {
    EXPECT_TRUE(syOpenWebPage("www.example.com"));
    EXPECT_TRUE(syOpenWebPage(" https://example.com/videos?id=7 "));
    EXPECT_TRUE(syExecuteHyperlink(utHttp, "HTTP://Example.com/A"));
    EXPECT_TRUE(syExecuteHyperlink(utHttps, "secure.example.com"));
    EXPECT_EQ(str(opened), "http://www.example.com | https://example.com/videos?id=7 | http://example.com/A | "
                           "https://secure.example.com");
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // Four links open but two busy pairs are recorded, so only one of the two routines switches
    // the busy state.
    EXPECT_EQ(str(testMessages().waitCalls()), "busyOn | busyOff | busyOn | busyOff");
}

TEST_F(OpenLinks, OtherSchemesAreRefused) {
    const struct {
        TstHyperLink type;
        const char* address;
    } rows[] = {
        {utHttp, "file:///home/ann/x.desktop?http://"},
        {utHttp, "smb://host/x"},
        {utHttp, "javascript://%0Aalert(1)"},
        {utFtp, "ftp.example.com"},
        {utTelnet, "host"},
        {utNews, "comp.lang"},
        {utFile, "file://otherhost/share/x.pdf"},
    };
    for (const auto& r : rows) {
        // Emptied for each row, so the comparison below sees this row's message alone.
        testMessages().clear();
        EXPECT_FALSE(syExecuteHyperlink(r.type, r.address)) << r.address;
        EXPECT_EQ(str(testMessages().texts()), "syExecuteHyperlink, invalid scheme: " + std::string(r.address));
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(OpenLinks, BlankAndUnknown) {
    // Blanks and commas alone count as no address, with the same message as an empty string.
    EXPECT_FALSE(syExecuteHyperlink(utHttp, " , "));
    EXPECT_FALSE(syOpenWebPage(""));
    EXPECT_FALSE(syExecuteHyperlink(utUnknown, "www.example.com"));
    EXPECT_EQ(str(testMessages().texts()), "syExecuteHyperlink, Address is blank | syExecuteHyperlink, Address is blank | "
                                           "syExecuteHyperlink, unknown link type");
    EXPECT_EQ(str(testMessages().messages()[0].caption), "Information");
    EXPECT_TRUE(opened.isEmpty());
}

// "?" and "#" would end the address part of a mailto link, so they are escaped as %3F and %23,
// while "&" may stay. A scheme already present, in capitals too, is not added twice.
TEST_F(OpenLinks, MailAddressesStayInTheAddressPart) {
    EXPECT_TRUE(syOpenMailTo("ann@example.com?attach=x"));
    EXPECT_TRUE(syOpenMailTo("MAILTO:bob@example.com"));
    EXPECT_TRUE(syExecuteHyperlink(utMailTo, "cy@example.com#frag&body=hi"));
    EXPECT_EQ(str(opened), "mailto:ann@example.com%3Fattach=x | mailto:bob@example.com | "
                           "mailto:cy@example.com%23frag&body=hi");
    // Parsed again as a URL, no address may yield a query, which a mail program could read as
    // extra fields.
    for (const QString& o : opened)
        EXPECT_TRUE(QUrl(o).query().isEmpty()) << str(o);
}

TEST_F(OpenLinks, FilesOpenOnlyInsideTheProgramFolders) {
    const QString docs = programDocs();
    writeFile(docs + "DataFiles/Report.pdf", "pdf");
    writeFile(at("elsewhere/tool.desktop"), "[Desktop Entry]");
    // The link lies inside an allowed folder but its target does not, so the check has to follow
    // links. It must exist, or the refusal below would prove nothing about them.
    ASSERT_TRUE(QFile::link(at("elsewhere/tool.desktop"), docs + "DataFiles/innocent.pdf"));
    // The help file lies beside the program, not under the documents, so a second allowed root is
    // covered.
    QDir().mkpath(at("bin/share/QuorvaneAnalyzer"));
    writeFile(at("bin/share/QuorvaneAnalyzer/OpeningFm.rte"), "rte");

    EXPECT_TRUE(syOpenFilePF(docs + "DataFiles/", "Report.pdf"));
    EXPECT_TRUE(syOpenFile(paGetOpeningFmHelpPF()));
    EXPECT_TRUE(syExecuteHyperlink(utFile, docs + "DataFiles/Report.pdf"));
    EXPECT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[0].startsWith("file:///") && opened[0].endsWith("/DataFiles/Report.pdf")) << str(opened[0]);
    EXPECT_TRUE(testMessages().texts().isEmpty());

    // Ways out of the folders: a direct path, a link, a climb with "..", a relative path and a
    // system file.
    const QString outside[] = {at("elsewhere/tool.desktop"), docs + "DataFiles/innocent.pdf",
                               docs + "../../elsewhere/tool.desktop", "relative/Report.pdf", "/etc/passwd"};
    for (const QString& pf : outside) {
        testMessages().clear();
        EXPECT_FALSE(syOpenFile(pf)) << str(pf);
        EXPECT_EQ(str(testMessages().texts()), str("syOpenFilePF, outside the program folders: " + pf));
    }
    // Still the three from above: no refused path reached the hook.
    EXPECT_EQ(opened.size(), 3);
}

}  // namespace
