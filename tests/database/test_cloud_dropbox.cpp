// The cloud storage client against the HTTP stand-in on 127.0.0.1: listing,
// folders, replacing uploads (sessions above 8 MB committed at the end),
// downloads that replace a file only when whole, the refresh of an expired
// token, the browser sign-in with its state and PKCE verifier, the service
// settings, and the sign-in kept in the keyring or an owner-only file.
//
// The killed uploader is this test program run again with QA_CLOUD_UPLOAD_CHILD
// set ("<folder>|<port>|<file>|<fd>"): only CloudUploadChild.ChildProcess then
// does anything.
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "database/cloud_dropbox.h"
#include "database/cloud_service.h"
#include "database/cloud_settings.h"
#include "database/cloud_tokens.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/cloud_standin.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_child.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

class CloudDropbox : public SchemaDbTest {
protected:
    // The base class goes first because folder() is used right after it, and the roots are set
    // before paGetIniFilesPath() is asked for a path below them. Messages are cleared last, so a
    // test sees just what it caused itself.
    void SetUp() override {
        SchemaDbTest::SetUp();
        setFolderRoots({folder() + "/Documents", folder() + "/exe"});
        QDir().mkpath(paGetIniFilesPath());
        // The tests never reach a desktop keyring of their machine.
        clKeyringAllowed = false;
        testMessages().clear();
    }
    // Signed in at the stand-in, the tokens kept.
    std::unique_ptr<DropboxStorage> connected() {
        cloud.signedIn("access-1", "refresh-1");
        clSaveCloudTokens({"access-1", "refresh-1"});
        auto storage = std::make_unique<DropboxStorage>(net, cloud.settings());
        EXPECT_EQ(storage->connect(), std::nullopt);
        cloud.calls.clear();
        return storage;
    }
    QString local(const QString& name, const QByteArray& bytes) {
        const QString pf = folder() + "/" + name;
        writeBytes(pf, bytes);
        return pf;
    }
    static QByteArray randomBytes(qint64 n) {
        QByteArray b(n, Qt::Uninitialized);
        // The fixed seed gives the same bytes on each run. It also means a shorter result is the
        // beginning of a longer one: randomBytes of 3 MB equals the first 3 MB of randomBytes of
        // 20 MB, so two such files differ by their length.
        QRandomGenerator gen(7);
        for (char& c : b)
            c = static_cast<char>(gen.bounded(256));
        return b;
    }
    // Matches by prefix, so a call logged with a path behind its endpoint is found too. A short
    // prefix takes in longer endpoints: "files/list_folder" would also count
    // "files/list_folder/continue".
    QStringList callsOf(const QString& prefix) const {
        QStringList out;
        for (const QString& c : cloud.calls)
            if (c.startsWith(prefix))
                out << c;
        return out;
    }

    CloudStandIn cloud;
    LocalOnlyNetwork net;
};

}  // namespace

TEST_F(CloudDropbox, UploadsReplaceTheCopyOfTheSameNameAndListFindsIt) {
    auto storage = connected();
    ASSERT_EQ(storage->createFolder("/QuorvaneAnalyzer"), std::nullopt);
    ASSERT_EQ(storage->upload(local("a.txt", "first"), "/QuorvaneAnalyzer/Rentals_CptrName.txt"), std::nullopt);
    // local() writes the same a.txt again, so this upload differs from the first one in its bytes
    // alone and has to land on the same cloud name.
    ASSERT_EQ(storage->upload(local("a.txt", "second"), "/QuorvaneAnalyzer/Rentals_CptrName.txt"), std::nullopt);
    EXPECT_EQ(cloud.names("/QuorvaneAnalyzer"), QStringList{"Rentals_CptrName.txt"});
    EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Rentals_CptrName.txt"), "second");
    // Replacing has to be one overwriting upload. A delete followed by an upload would leave no
    // copy at all if the second step failed.
    EXPECT_TRUE(callsOf("files/delete").isEmpty());

    QList<CloudItem> items;
    // The empty path is the root of the cloud storage, where the one entry is the folder made
    // above. The same items list is used again below, so each listing has to replace what the one
    // before left.
    ASSERT_EQ(storage->list("", items), std::nullopt);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].name, "QuorvaneAnalyzer");
    EXPECT_TRUE(items[0].isFolder);
    ASSERT_EQ(storage->list("/QuorvaneAnalyzer", items), std::nullopt);
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items[0].isFolder);
    EXPECT_EQ(items[0].path, "/QuorvaneAnalyzer/Rentals_CptrName.txt");
    // "second" has six bytes; five would mean that the size of the first upload was still
    // reported.
    EXPECT_EQ(items[0].size, 6);

    const QString back = folder() + "/back.txt";
    ASSERT_EQ(storage->download("/QuorvaneAnalyzer/Rentals_CptrName.txt", back), std::nullopt);
    EXPECT_EQ(fileBytes(back), "second");
    // A second folder of the same name is refused; delete takes it away.
    EXPECT_NE(storage->createFolder("/QuorvaneAnalyzer"), std::nullopt);
    // The folder still holds the uploaded file here, so remove() has to take a folder together
    // with its content.
    ASSERT_EQ(storage->remove("/QuorvaneAnalyzer"), std::nullopt);
    EXPECT_FALSE(cloud.hasFolder("/QuorvaneAnalyzer"));
}

TEST_F(CloudDropbox, AListingFollowsItsPages) {
    auto storage = connected();
    for (int i = 0; i < 5; ++i)
        cloud.putFile(QStringLiteral("/QuorvaneAnalyzer/f%1.qadb").arg(i), "x");
    // Five files at two a page come as 2 + 2 + 1: the first page answers files/list_folder itself,
    // the other two need a continue call each. That is why two continue calls are expected for
    // five items.
    cloud.setPageSize(2);
    QList<CloudItem> items;
    ASSERT_EQ(storage->list("/QuorvaneAnalyzer", items), std::nullopt);
    EXPECT_EQ(items.size(), 5);
    EXPECT_EQ(callsOf("files/list_folder/continue").size(), 2);
    // A folder that is not there is an error.
    EXPECT_NE(storage->list("/Nothing", items), std::nullopt);
    // The list still held the five entries of the call before. A failed listing has to empty it,
    // or a caller would go on with the entries of another folder.
    EXPECT_TRUE(items.isEmpty());
}

TEST_F(CloudDropbox, ALargeUploadIsCommittedOnlyAtItsEnd) {
    auto storage = connected();
    const QByteArray old = "the old database";
    cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", old);
    // 20 MB takes all three session steps: 8 MB with the start, 8 MB with the append and the last
    // 4 MB with the finish. A size of 16 MB or less might not reach the append, and the exact call
    // list below would no longer fit.
    const QByteArray big = randomBytes(20 * 1024 * 1024);
    const QString pf = local("Rentals.qadb", big);
    QList<qint64> progress;
    // Each report carries the bytes done so far, not the size of the latest piece, and the total
    // has to be the size of the whole file each time.
    storage->onProgress = [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, big.size());
        progress << done;
    };

    // A failure at any step leaves the old copy as it was.
    for (const char* step :
         {"files/upload_session/start", "files/upload_session/append_v2", "files/upload_session/finish"}) {
        SCOPED_TRACE(step);
        // The cut applies to the next call of this step, so each pass breaks one upload. The pass
        // for the finish is the strictest: the start and the append have gone through by then, and
        // the old copy must still be the one that is served.
        cloud.cutNext(step);
        EXPECT_NE(storage->upload(pf, "/QuorvaneAnalyzer/Rentals.qadb"), std::nullopt);
        EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Rentals.qadb"), old);
    }
    cloud.calls.clear();
    // The cut uploads have left their own reports here. Without the clearing, the restart from a
    // low value would break the ascending order checked at the end.
    progress.clear();
    ASSERT_EQ(storage->upload(pf, "/QuorvaneAnalyzer/Rentals.qadb"), std::nullopt);
    EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Rentals.qadb"), big);
    EXPECT_EQ(cloud.calls, (QStringList{"files/upload_session/start", "files/upload_session/append_v2",
                                        "files/upload_session/finish"}));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), big.size());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// --- An uploader killed halfway ----------------------------------------------------------------

namespace {

constexpr const char* kUploadChildVar = "QA_CLOUD_UPLOAD_CHILD";

}  // namespace

// In a normal run the variable is unset and the test skips itself. With it set, this is the
// uploading process: it connects, writes 'r' to the pipe, uploads, and writes 'd' if it gets to
// the end.
TEST(CloudUploadChild, ChildProcess) {
    const char* arg = std::getenv(kUploadChildVar);
    if (!arg)
        GTEST_SKIP() << "the uploading process of CloudDropbox.AnUploaderKilledHalfwayLeavesTheOldCopy";
    const QStringList parts = QString::fromUtf8(arg).split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 4);
    // The folder is that of the parent test, so connect() finds the sign-in the parent has saved.
    // The keyring has to be off here as it is there, or the two processes could look in different
    // places.
    setFolderRoots({parts[0] + "/Documents", parts[0] + "/exe"});
    clKeyringAllowed = false;
    const QString base = QStringLiteral("http://127.0.0.1:") + parts[1];
    LocalOnlyNetwork net;
    DropboxStorage storage(net, {QStringLiteral("testappkey"), base + "/oauth2/authorize", base + "/oauth2/token",
                                 base, base});
    ASSERT_EQ(storage.connect(), std::nullopt);
    // The descriptor is the write end of the parent's pipe, inherited under the same number. 'r'
    // is written after connect() and before the upload, which lets the parent tell a failed
    // connection from an upload that was under way.
    const int fd = parts[3].toInt();
    const char ready = 'r';
    ASSERT_EQ(::write(fd, &ready, 1), 1);
    EXPECT_EQ(storage.upload(parts[2], "/QuorvaneAnalyzer/Rentals.qadb"), std::nullopt);
    const char done = 'd';
    ASSERT_EQ(::write(fd, &done, 1), 1);
    // Keeps the process alive after a completed upload, so that the parent's kill still meets a
    // running child and the 'd' byte is what gives the completed upload away.
    std::this_thread::sleep_for(std::chrono::seconds(60));  // killed here at the latest
}

// Another process uploads 20 MB and is killed once its first piece is in: the
// cloud still lists the old copy, whole, and nothing else.
TEST_F(CloudDropbox, AnUploaderKilledHalfwayLeavesTheOldCopy) {
    cloud.signedIn("access-1", "refresh-1");
    clSaveCloudTokens({"access-1", "refresh-1"});
    const QByteArray old = randomBytes(3 * 1024 * 1024);
    cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", old);
    const QString pf = local("Rentals.qadb", randomBytes(20 * 1024 * 1024));
    // The child gets the number of the write end in its argument. The parent closes its own copy
    // after the spawn; the child's death then ends the pipe, and read() returns 0 instead of
    // waiting.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = spawnTestChild("CloudUploadChild.ChildProcess", kUploadChildVar,
                                     (folder() + "|" + QString::number(cloud.port()) + "|" + pf + "|" +
                                      QString::number(fds[1]))
                                         .toStdString(),
                                     folder().toStdString(), (folder() + "/child.log").toStdString());
    ::close(fds[1]);
    ASSERT_GT(pid, 0);
    // The stand-in answers in this process: its events run while the child sends.
    bool ready = false;
    bool finished = false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000 && !cloud.calls.contains("files/upload_session/start")) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pollfd waitFor{fds[0], POLLIN, 0};
        char byte = 0;
        if (::poll(&waitFor, 1, 0) == 1 && ::read(fds[0], &byte, 1) == 1) {
            ready = ready || byte == 'r';
            finished = finished || byte == 'd';
        }
    }
    // The first 8 MB of the 20 are in: the kill.
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The two flags frame the moment of the kill: the child had connected, and its upload had not
    // returned. Without them the old copy could also be there because nothing was ever sent.
    EXPECT_TRUE(ready);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(cloud.calls.contains("files/upload_session/start")) << fileBytes(folder() + "/child.log").toStdString();
    EXPECT_FALSE(cloud.calls.contains("files/upload_session/finish"));
    EXPECT_EQ(cloud.names("/QuorvaneAnalyzer"), QStringList{"Rentals.qadb"});
    // The hashes stand for the 3 MB of content, so a mismatch prints 32 bytes a side and not the
    // whole files.
    EXPECT_EQ(QCryptographicHash::hash(cloud.file("/QuorvaneAnalyzer/Rentals.qadb"), QCryptographicHash::Sha256),
              QCryptographicHash::hash(old, QCryptographicHash::Sha256));
}

TEST_F(CloudDropbox, AFailedDownloadLeavesTheLocalFile) {
    auto storage = connected();
    cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", randomBytes(3 * 1024 * 1024));
    const QString pf = local("Rentals.qadb", "the local file");
    // The cloud file is 3 MB while the local one is a short text, so any part of the download
    // written straight to the target would show at once in the comparison.
    cloud.cutNext("files/download");
    EXPECT_NE(storage->download("/QuorvaneAnalyzer/Rentals.qadb", pf), std::nullopt)
        << cloud.calls.join(", ").toStdString();
    EXPECT_EQ(fileBytes(pf), "the local file");
    EXPECT_NE(storage->download("/QuorvaneAnalyzer/Missing.qadb", pf), std::nullopt);
    EXPECT_EQ(fileBytes(pf), "the local file");
    ASSERT_EQ(storage->download("/QuorvaneAnalyzer/Rentals.qadb", pf), std::nullopt);
    EXPECT_EQ(fileBytes(pf), cloud.file("/QuorvaneAnalyzer/Rentals.qadb"));
    // The pattern with the trailing star also finds names such as Rentals.qadb with something
    // added, which a partial download could have left beside the target. After two failures and
    // one success just the real file may be there.
    EXPECT_EQ(QDir(folder()).entryList({"Rentals.qadb*"}, QDir::Files), QStringList{"Rentals.qadb"});
}

TEST_F(CloudDropbox, AnExpiredTokenIsRefreshedOnce) {
    auto storage = connected();
    cloud.putFolder("/QuorvaneAnalyzer");
    cloud.expireTokens();
    QList<CloudItem> items;
    // The listing is first refused for its expired token, then the token is renewed and the
    // listing sent again. The single item proves the repeated request, the single oauth2/token
    // call that one refresh was enough.
    ASSERT_EQ(storage->list("", items), std::nullopt);
    EXPECT_EQ(callsOf("oauth2/token").size(), 1);
    EXPECT_EQ(items.size(), 1);
    // The new token is kept, the refresh token stays.
    const CloudTokens kept = clLoadCloudTokens();
    EXPECT_NE(kept.accessToken, "access-1");
    // The refresh has to save the new access token without losing the refresh token, or the next
    // expiry would force the user through the browser again.
    EXPECT_EQ(kept.refreshToken, "refresh-1");

    // A refresh that is refused is not tried again.
    cloud.expireTokens();
    cloud.calls.clear();
    // Both the token and its renewal fail now. The exact list of two calls shows that the client
    // neither repeats the listing nor asks for a token again, which could otherwise go on without
    // end.
    cloud.failNext("oauth2/token", 400, R"({"error":"invalid_grant"})");
    EXPECT_NE(storage->list("", items), std::nullopt);
    EXPECT_EQ(cloud.calls, (QStringList{"files/list_folder", "oauth2/token"}));
}

TEST_F(CloudDropbox, WithoutTheServiceSettingsNothingIsSent) {
    CloudServiceSettings s = cloud.settings("");
    DropboxStorage storage(net, s);
    // connect() has to give the set-up message before it touches the network, which the empty call
    // log confirms.
    EXPECT_EQ(storage.connect(), clServiceNotSetUpText());
    EXPECT_EQ(clServiceNotSetUpText(), "The cloud service is not set up in this copy of the program.");
    EXPECT_TRUE(cloud.calls.isEmpty());

    // The installed file is read; an address missing is the same as no key.
    cloud.writeServiceSettings(folder() + "/Cloud.ini");
    const CloudServiceSettings read = clReadServiceSettings(folder() + "/Cloud.ini");
    EXPECT_TRUE(read.complete());
    EXPECT_EQ(read.apiURL, cloud.baseURL());
    EXPECT_EQ(read.appKey, "testappkey");
    {
        // The inner block ends the life of this IniFile before the settings are read from the same
        // path again. With one address emptied, complete() has to turn false although the key is
        // still there.
        IniFile ini(folder() + "/Cloud.ini");
        ini.writeString("Service", "ContentURL", "");
    }
    EXPECT_FALSE(clReadServiceSettings(folder() + "/Cloud.ini").complete());
    EXPECT_FALSE(clReadServiceSettings(folder() + "/none.ini").complete());
}

TEST_F(CloudDropbox, NoOtherHostIsReached) {
    CloudServiceSettings s = cloud.settings();
    // Names below .invalid are reserved and do not resolve. Just the API address is changed, so
    // connect() still succeeds with the saved sign-in and the first listing is what meets the
    // foreign host; refusedHosts shows that the network object stopped it.
    s.apiURL = "http://cloud.example.invalid";
    cloud.signedIn("access-1", "refresh-1");
    clSaveCloudTokens({"access-1", "refresh-1"});
    DropboxStorage storage(net, s);
    ASSERT_EQ(storage.connect(), std::nullopt);
    QList<CloudItem> items;
    EXPECT_NE(storage.list("", items), std::nullopt);
    EXPECT_EQ(net.refusedHosts, QStringList{"cloud.example.invalid"});
}

namespace {

// A free port on 127.0.0.1 and the one below it.
qint32 freePortPair() {
    // Port 0 lets the system choose p, and the pair counts if p - 1 can be listened on as well:
    // 40001 is returned when 40000 is free too. Both servers close on return, so the ports are
    // free for the test. After 50 failed tries the result is 0, which the callers check for.
    for (int tries = 0; tries < 50; ++tries) {
        QTcpServer a;
        if (!a.listen(QHostAddress::LocalHost, 0))
            continue;
        const quint16 p = a.serverPort();
        QTcpServer b;
        if (p > 1025 && b.listen(QHostAddress::LocalHost, p - 1))
            return p;
    }
    return 0;
}

// The browser: the sign-in page's address is remembered and the answers are
// sent to its redirect, one after the other.
struct Browser {
    explicit Browser(QNetworkAccessManager& n) : net(n) {}
    QNetworkAccessManager& net;
    QUrl opened;
    QStringList pages;  // what the program's listener answered
    void answer(const QList<std::function<QString(const QUrlQuery&)>>& queries) {
        // The hook runs later than answer(), so it holds its own copy of the queries; the lists at
        // the call sites are temporaries. Returning true tells the program that the page was
        // opened.
        commonHooks().openAddress = [this, queries](const QUrl& url) {
            opened = url;
            send(queries, 0);
            return true;
        };
    }
    // Sends query i and goes on to i + 1 when its reply has finished, so the listener gets one
    // request at a time and pages keeps the order of the queries.
    void send(const QList<std::function<QString(const QUrlQuery&)>>& queries, int i) {
        if (i >= queries.size())
            return;
        const QUrlQuery q(opened);
        // The redirect address is percent-encoded inside the sign-in address and has to be decoded
        // before it can serve as a URL. Each query function gets the sign-in parameters, so it can
        // echo the state or forge it.
        QUrl redirect(q.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        redirect.setQuery(queries[i](q));
        QNetworkReply* reply = net.get(QNetworkRequest(redirect));
        QObject::connect(reply, &QNetworkReply::finished, [this, reply, queries, i] {
            // A request that got no HTTP answer has no status attribute and is noted as "0", so a
            // dropped connection shows up in pages too.
            pages << QString::number(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
            // The reply is the sender of the signal being handled, so it is deleted later from the
            // event loop and not here.
            reply->deleteLater();
            send(queries, i + 1);
        });
    }
};

}  // namespace

TEST_F(CloudDropbox, TheSignInTakesOnlyItsOwnStateAndProvesItsVerifier) {
    const qint32 port = freePortPair();
    ASSERT_NE(port, 0);
    DropboxStorage storage(net, cloud.settings());
    storage.setCallBack(port, QStringLiteral("http://127.0.0.1:%1/").arg(port));
    Browser browser(net);
    browser.answer({
        [this](const QUrlQuery&) { return "state=forged&code=" + cloud.issueCode(); },
        [this](const QUrlQuery& q) { return "state=" + q.queryItemValue("state") + "&code=" + cloud.issueCode(); },
    });
    ASSERT_EQ(storage.connect(), std::nullopt);
    // The forged state gets 400 and must not end the sign-in: the listener goes on waiting, and
    // the second request with the true state gets 200.
    EXPECT_EQ(browser.pages, (QStringList{"400", "200"}));
    const QUrlQuery asked(browser.opened);
    EXPECT_EQ(browser.opened.path(), "/oauth2/authorize");
    EXPECT_EQ(asked.queryItemValue("client_id"), "testappkey");
    EXPECT_EQ(asked.queryItemValue("code_challenge_method"), "S256");
    EXPECT_EQ(asked.queryItemValue("response_type"), "code");
    // The verifier goes to the token call and just its S256 challenge is in the browser address.
    // Computing the challenge from the received verifier proves that both belong to the same
    // sign-in.
    EXPECT_EQ(clPkceChallenge(cloud.lastVerifier), asked.queryItemValue("code_challenge"));
    // 43 characters is the shortest verifier the PKCE standard allows.
    EXPECT_GE(cloud.lastVerifier.size(), 43);
    EXPECT_EQ(cloud.lastRedirect, QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EXPECT_FALSE(cloud.calls.join(' ').contains("secret"));
    EXPECT_FALSE(clLoadCloudTokens().accessToken.isEmpty());
    EXPECT_TRUE(storage.connected());
}

TEST_F(CloudDropbox, ASignInCanBeRefusedAndItsAddressMustBeThisComputer) {
    const qint32 port = freePortPair();
    ASSERT_NE(port, 0);
    Browser browser(net);
    browser.answer({[](const QUrlQuery& q) { return "state=" + q.queryItemValue("state") + "&error=access_denied"; }});
    {
        DropboxStorage storage(net, cloud.settings());
        storage.setCallBack(port, QStringLiteral("http://127.0.0.1:%1/").arg(port));
        EXPECT_EQ(storage.connect(), QString("Cloud Access Denied"));
    }
    // Nobody answers in time.
    {
        commonHooks().openAddress = [](const QUrl&) { return true; };
        DropboxStorage storage(net, cloud.settings());
        storage.setCallBack(port, QStringLiteral("http://127.0.0.1:%1/").arg(port));
        // 200 ms keeps the test short: the hook claims that the page was opened, but no request
        // ever reaches the listener, so the timeout has to end connect().
        storage.setSignInTimeout(200);
        EXPECT_NE(storage.connect(), std::nullopt);
    }
    // Off this computer, or a port that is not the callback's.
    for (const QString& url :
         {QStringLiteral("http://192.168.1.5:%1/").arg(port), QStringLiteral("https://127.0.0.1:%1/").arg(port),
          QStringLiteral("http://127.0.0.1:1/")}) {
        SCOPED_TRACE(url.toStdString());
        bool opened = false;
        // The assignment sets the flag and returns true in one go. The flag has to stay false:
        // each of the three addresses (another host, https, port 1) must be turned down before a
        // browser opens.
        commonHooks().openAddress = [&](const QUrl&) { return opened = true; };
        DropboxStorage storage(net, cloud.settings());
        storage.setCallBack(port, url);
        EXPECT_NE(storage.connect(), std::nullopt);
        EXPECT_FALSE(opened);
    }
    EXPECT_TRUE(clLoadCloudTokens().empty());
    EXPECT_TRUE(cloud.calls.isEmpty());
}

TEST_F(CloudDropbox, TheSignInListenerDropsAnOverlongOrSlowRequestOfAnotherProgram) {
    const qint32 port = freePortPair();
    ASSERT_NE(port, 0);
    DropboxStorage storage(net, cloud.settings());
    storage.setCallBack(port, QStringLiteral("http://127.0.0.1:%1/").arg(port));
    Browser browser(net);
    QElapsedTimer clock;
    // Another program sends 1 MB without the blank line; a third begins a
    // request and never ends it. The browser answers once both are dropped.
    QTcpSocket flood, slow;
    // -1 stands for "not dropped yet", so that a drop after 0 ms still counts as measured.
    qint64 floodDropped = -1, slowDropped = -1;
    qint64 floodWritten = 0;
    // Both disconnect handlers call this, and whichever comes second sends the browser's answer.
    // The sign-in can therefore succeed only if the listener outlasts both strangers.
    auto answerWhenBothDropped = [&] {
        if (floodDropped >= 0 && slowDropped >= 0)
            browser.send({[this](const QUrlQuery& q) {
                             return "state=" + q.queryItemValue("state") + "&code=" + cloud.issueCode();
                         }},
                         0);
    };
    QObject::connect(&flood, &QTcpSocket::stateChanged, [&](QAbstractSocket::SocketState st) {
        // The test for a negative value keeps the time of the first drop, should the socket change
        // its state again.
        if (st == QAbstractSocket::UnconnectedState && floodDropped < 0) {
            floodDropped = clock.elapsed();
            answerWhenBothDropped();
        }
    });
    QObject::connect(&slow, &QTcpSocket::stateChanged, [&](QAbstractSocket::SocketState st) {
        if (st == QAbstractSocket::UnconnectedState && slowDropped < 0) {
            slowDropped = clock.elapsed();
            answerWhenBothDropped();
        }
    });
    QObject::connect(&flood, &QTcpSocket::connected, [&] {
        const QByteArray chunk(64 * 1024, 'A');
        for (int i = 0; i < 16; ++i)
            floodWritten += flood.write(chunk);
    });
    QObject::connect(&slow, &QTcpSocket::connected, [&] { slow.write("GET /?state=x HTTP/1.1\r\nHost: 127"); });
    // The listener has to be waiting by the time the page is opened, so both strangers connect
    // from here and the clock starts at the same moment.
    commonHooks().openAddress = [&](const QUrl& url) {
        browser.opened = url;
        clock.start();
        flood.connectToHost(QHostAddress::LocalHost, quint16(port));
        slow.connectToHost(QHostAddress::LocalHost, quint16(port));
        return true;
    };
    storage.setSignInTimeout(20000);
    ASSERT_EQ(storage.connect(), std::nullopt);
    EXPECT_EQ(browser.pages, QStringList{"200"});
    // 16 chunks of 64 KB are 1,048,576 bytes. write() counts what the socket has taken into its
    // buffer, so this proves that the flood did connect, not that the listener read it all.
    EXPECT_EQ(floodWritten, 1024 * 1024);
    EXPECT_GE(floodDropped, 0);
    // The flood has to go for its length, well before any time limit; the slow request has to go
    // for its time, between 4 and 10 seconds. The sign-in limit of 20 seconds lies above both, so
    // it cannot be what dropped them.
    EXPECT_LT(floodDropped, 3000);
    EXPECT_GE(slowDropped, 4000);
    EXPECT_LT(slowDropped, 10000);
    EXPECT_TRUE(storage.connected());
}

TEST_F(CloudDropbox, ABusyPortIsLoweredByTheRetryRule) {
    const qint32 port = freePortPair();
    ASSERT_NE(port, 0);
    QTcpServer other;
    // Holds the upper port of the pair for the whole test, so the first attempt must fail and the
    // retry one below it finds a free port.
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, static_cast<quint16>(port)));
    DropboxStorage storage(net, cloud.settings());
    Browser browser(net);
    browser.answer(
        {[this](const QUrlQuery& q) { return "state=" + q.queryItemValue("state") + "&code=" + cloud.issueCode(); }});
    TclCloudRec rec;
    rec.CallBackPort = port;
    rec.CallBackURL = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    CloudCallBack component;
    testMessages().answers({1, 1});  // "I am connected to the web", "Try to connect on Port ..."
    // The callback runs once for each attempt with the port and address to try, and its result
    // decides whether another attempt follows.
    ASSERT_TRUE(ConnectCloudWithRetry(component, rec, [&](qint32 p, const QString& url) {
        storage.setCallBack(p, url);
        return storage.connect();
    }));
    const IniFile ini(paGetCloudIniPF());
    // The lowered port has to be saved in both places, since connect() refuses an address whose
    // port is not the callback's: from 40001 both become 40000.
    EXPECT_EQ(ini.readInteger("Backup", "CallBackPort", 0), port - 1);
    EXPECT_EQ(ini.readString("Backup", "CallBackURL", ""), QStringLiteral("http://127.0.0.1:%1/").arg(port - 1));
}

TEST_F(CloudDropbox, WithoutAKeyringTheSignInIsKeptInAnOwnerOnlyFile) {
    ASSERT_TRUE(clSaveCloudTokens({"a1", "r1"}));
    // The second save has to replace the first and stay silent: the message about the file is
    // expected once for both.
    ASSERT_TRUE(clSaveCloudTokens({"a2", "r1"}));
    // Qt names the owner's rights twice, as Owner and as User, when the file belongs to the
    // current user. No group or other flag may be set.
    EXPECT_EQ(QFile(clCloudTokensPF()).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(testMessages().texts(),
              QStringList{"No keyring is available on this computer.;Your cloud sign-in is kept in the file;\"" +
                          clCloudTokensPF() + "\",;which only you can read."});
    EXPECT_EQ(clLoadCloudTokens().accessToken, "a2");

    // A clear token of older versions moves in, its section emptied.
    {
        IniFile ini(paGetDropBoxTokensPF());
        ini.writeString("TOKENS", "ACCESS_TOKEN", "old-token");
        ini.writeString("Other", "Keep", "1");
    }
    // The old token wins over the "a2" already kept, and the load itself does the move.
    EXPECT_EQ(clLoadCloudTokens().accessToken, "old-token");
    {
        const IniFile ini(paGetDropBoxTokensPF());
        EXPECT_EQ(ini.readString("TOKENS", "ACCESS_TOKEN", ""), "");
        EXPECT_EQ(ini.readString("Other", "Keep", ""), "1");
    }
    // The old section is empty by now, so this load can find the token just in the new store.
    EXPECT_EQ(clLoadCloudTokens().accessToken, "old-token");
    // Searches the raw bytes, because reading the key as empty would not show a token left
    // elsewhere in the file.
    EXPECT_FALSE(fileBytes(paGetDropBoxTokensPF()).contains("old-token"));

    ClearCloudTokens();
    EXPECT_TRUE(clLoadCloudTokens().empty());
    EXPECT_FALSE(QFile::exists(clCloudTokensPF()));
}

TEST_F(CloudDropbox, TheKeyringOrItsFallbackKeepsTheSignIn) {
    // Where no keyring answers (no session bus) the file takes the sign-in.
    clKeyringAllowed = true;
    ASSERT_TRUE(clSaveCloudTokens({"k1", "r1"}));
    EXPECT_EQ(clLoadCloudTokens().accessToken, "k1");
    // Without a session bus the fallback file has to exist. With one, a keyring may have taken the
    // sign-in, so nothing is said about the file.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        EXPECT_TRUE(QFile::exists(clCloudTokensPF()));
    }
    // This test may have written to a real keyring, so the clearing also keeps its tokens from
    // staying there.
    ClearCloudTokens();
    EXPECT_TRUE(clLoadCloudTokens().empty());
}
