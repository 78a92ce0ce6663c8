/*
 * Talks to Dropbox over HTTP: signs the user in through the web browser and then lists, creates,
 * removes, uploads and downloads. Requests end in send, which waits in a local event loop, so a
 * method returns with its answer while the program goes on handling events. JSON commands go
 * through apiCall and file bytes through contentCall; both renew an expired access token once and
 * repeat the request. The object holds the tokens, the cancel flag and the progress counts.
 * setCallBack has to come before a sign-in and connect before the file calls; an empty CloudError
 * means success.
 */
#include "database/cloud_dropbox.h"
#include "database/cloud_settings.h"

#include "common/common_hooks.h"
#include "database/db_services.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace {

// The URL alphabet has - and _ in place of + and /, and the padding is left off, so the text needs
// no escaping in a query. PKCE asks for this form too.
QString base64Url(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The numbers come from the system's generator because state and verifier must not be predictable.
// Three bytes give four characters: 24 bytes make 32 and 48 bytes make 64, within the 43 to 128
// that PKCE allows for a verifier.
QString randomText(int bytes) {
    QByteArray b(bytes, Qt::Uninitialized);
    for (char& c : b)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return base64Url(b);
}

// JSON for an HTTP header: every character beyond ASCII escaped.
QByteArray headerJson(const QJsonObject& o) {
    const QString text = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            out += static_cast<char>(c.unicode());
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
    }
    return out;
}

// A file already at the path is replaced and not joined by a second one under a new name. The
// single upload and the finish of a session share these settings, so both end alike.
QJsonObject overwriteCommit(const QString& path) {
    return {{QStringLiteral("path"), path},
            {QStringLiteral("mode"), QStringLiteral("overwrite")},
            {QStringLiteral("autorename"), false},
            {QStringLiteral("mute"), true}};
}

// A small page for the browser after the sign-in.
QByteArray page(int status, const QString& text) {
    // The length sent is that of the encoded body in bytes, so the text is converted first.
    // Escaping keeps a character such as < from being read as markup.
    const QByteArray body = "<html><body><p>" + text.toHtmlEscaped().toUtf8() + "</p></body></html>";
    const QByteArray reason = status == 200 ? "OK" : "Bad Request";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// The sign-in page gets this hash, the token request later the verifier itself. The cloud hashes
// the verifier and compares, which ties both requests to the same program.
QString clPkceChallenge(const QString& verifier) {
    return base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

DropboxStorage::DropboxStorage(QNetworkAccessManager& net, CloudServiceSettings service)
    : m_net(net), m_service(std::move(service)) {}

void DropboxStorage::setCallBack(qint32 port, const QString& url) {
    m_port = port;
    m_url = url;
}

// The abort ends the request under way, and its finished signal releases the loop in send. The
// flag covers the gaps between requests, as send tests it before it posts; it stays set until
// connect, upload or download begins.
void DropboxStorage::cancel() {
    m_cancelled = true;
    if (m_current)
        m_current->abort();
}

QString DropboxStorage::errorText(const Reply& r) {
    if (!r.error.isEmpty())
        return r.error;
    // A body that is not JSON gives an empty object, so both lookups come back empty and the first
    // 200 bytes of the raw answer are shown. The API calls explain an error in error_summary, the
    // token request in error_description.
    const QJsonObject o = QJsonDocument::fromJson(r.body).object();
    QString summary = o.value(QStringLiteral("error_summary")).toString();
    if (summary.isEmpty())
        summary = o.value(QStringLiteral("error_description")).toString();
    if (summary.isEmpty())
        summary = QString::fromUtf8(r.body.left(200)).trimmed();
    return QStringLiteral("The cloud answered %1: %2").arg(r.status).arg(summary);
}

// Posts the request and waits for its end. A sink receives the body of a 200 answer only; any
// other body is gathered in the Reply for errorText. An HTTP error such as 409 leaves error empty,
// so callers must test error and status both.
DropboxStorage::Reply DropboxStorage::send(const QNetworkRequest& request, const QByteArray& body, QIODevice* sink) {
    Reply out;
    if (m_cancelled) {
        out.error = QStringLiteral("The transfer was cancelled.");
        return out;
    }
    QNetworkRequest req(request);
    // A redirect is not followed: it comes back with its own status, which the callers treat as a
    // failure, and the bearer token goes to no other address.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_net.post(req, body);
    m_current = reply;
    // The loop is also the context of the connections below. They end with it when send returns,
    // so no lambda can run later on the locals it holds by reference.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, [this](qint64 done, qint64) {
        // A file sent in pieces shows one running count: with 20 MB sent in earlier pieces and 3
        // MB of this one, 23 MB are told.
        if (onProgress && m_total > 0 && done > 0)
            onProgress(m_doneBefore + done, m_total);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [this, sink](qint64 done, qint64 total) {
        if (sink && onProgress && total > 0)
            onProgress(done, total);
    });
    bool sinkFailed = false;
    if (sink) {
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            // Asked at each arrival, so that the text of an error answer does not land in the file
            // being downloaded.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status != 200) {
                out.body += reply->readAll();
                return;
            }
            const QByteArray chunk = reply->readAll();
            if (sink->write(chunk) != chunk.size())
                sinkFailed = true;
        });
    }
    // A reply that has finished already gives no further signal, and the loop would wait for ever.
    if (!reply->isFinished())
        loop.exec();
    m_current = nullptr;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Takes what came after the last readyRead; without a sink this is the whole answer.
    const QByteArray rest = reply->readAll();
    if (sink && out.status == 200) {
        if (sink->write(rest) != rest.size())
            sinkFailed = true;
    } else {
        out.body += rest;
    }
    // The cancel is tested first because the abort causes a network error of its own. Status 0
    // means that no HTTP answer came; 200 with a network error is an answer that broke off midway.
    if (m_cancelled)
        out.error = QStringLiteral("The transfer was cancelled.");
    else if (out.status == 0 || (out.status == 200 && reply->error() != QNetworkReply::NoError))
        out.error = reply->errorString();
    else if (sinkFailed)
        out.error = QStringLiteral("The downloaded file could not be written.");
    reply->deleteLater();
    return out;
}

CloudError DropboxStorage::tokenRequest(const QList<QPair<QString, QString>>& form) {
    QUrlQuery q;
    q.setQueryItems(form);
    QNetworkRequest req{QUrl(m_service.tokenURL)};
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    const Reply r = send(req, q.query(QUrl::FullyEncoded).toLatin1());
    if (!r.error.isEmpty() || r.status != 200)
        return errorText(r);
    const QJsonObject o = QJsonDocument::fromJson(r.body).object();
    const QString access = o.value(QStringLiteral("access_token")).toString();
    if (access.isEmpty())
        return QStringLiteral("The cloud gave no access token.");
    m_tokens.accessToken = access;
    // The answer to a renewal may bring no new refresh token. The old one is then kept and saved
    // again beside the new access token.
    const QString refresh = o.value(QStringLiteral("refresh_token")).toString();
    if (!refresh.isEmpty())
        m_tokens.refreshToken = refresh;
    clSaveCloudTokens(m_tokens);
    return std::nullopt;
}

// True only when a new access token was received and stored. Without a refresh token nothing is
// sent, and the caller reports the 401 it already has.
bool DropboxStorage::refresh() {
    if (m_tokens.refreshToken.isEmpty())
        return false;
    return !tokenRequest({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                          {QStringLiteral("refresh_token"), m_tokens.refreshToken},
                          {QStringLiteral("client_id"), m_service.appKey}});
}

CloudError DropboxStorage::connect() {
    m_cancelled = false;
    if (!m_service.complete())
        return clServiceNotSetUpText();
    // Tokens in memory come first, then the saved ones, and only without either does the browser
    // open. A token found here is not tried out; an expired one shows as 401 at the first call,
    // which renews it.
    if (m_tokens.empty())
        m_tokens = clLoadCloudTokens();
    if (!m_tokens.empty())
        return std::nullopt;
    return signIn();
}

namespace {

// The most a browser's answer to the sign-in holds, and how long it may take.
constexpr qsizetype kSignInRequestMaxBytes = 64 * 1024;
constexpr int kSignInRequestMs = 5000;

}  // namespace

CloudError DropboxStorage::signIn() {
    const QUrl redirect(m_url);
    // The browser has to come back to the very port this method listens on. An address without a
    // port reads as -1 and so does not match a real one.
    if (redirect.scheme() != QLatin1String("http") || redirect.host() != QLatin1String("127.0.0.1") ||
        redirect.port() != m_port)
        return QStringLiteral("The sign-in address \"%1\" is not on this computer's port %2.").arg(m_url).arg(m_port);
    QTcpServer server;
    // The listener is up before the browser opens, so the answer cannot reach a closed port.
    // LocalHost accepts connections from this computer only.
    if (!server.listen(QHostAddress::LocalHost, static_cast<quint16>(m_port)))
        return QStringLiteral("Port %1 cannot be used: %2").arg(m_port).arg(server.errorString());

    // state comes back with the browser's answer and shows that it belongs to this attempt;
    // verifier stays here until the code is exchanged.
    const QString state = randomText(24);
    const QString verifier = randomText(48);
    QUrl authorize(m_service.authorizeURL);
    // Starts from the address's own query, so that parameters already in authorizeURL are kept.
    QUrlQuery q(authorize);
    q.addQueryItem(QStringLiteral("client_id"), m_service.appKey);
    q.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    q.addQueryItem(QStringLiteral("redirect_uri"), m_url);
    q.addQueryItem(QStringLiteral("state"), state);
    q.addQueryItem(QStringLiteral("code_challenge"), clPkceChallenge(verifier));
    q.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    // Asks for a refresh token beside the short-lived access token; without one, refresh would
    // have nothing to send.
    q.addQueryItem(QStringLiteral("token_access_type"), QStringLiteral("offline"));
    authorize.setQuery(q);

    QEventLoop loop;
    // The time-out is the text to begin with: the timer only ends the loop, and nothing but an
    // answer with the right state replaces it.
    CloudError result = QStringLiteral("The sign-in in the web browser did not finish in time.");
    QString code;
    QObject::connect(&server, &QTcpServer::newConnection, &loop, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Another program of this computer may connect too: a request
            // larger than a browser's, or one not complete in a few seconds,
            // is dropped.
            QTimer::singleShot(kSignInRequestMs, socket, [socket] {
                // The socket is the timer's context, so the call is dropped when the socket has
                // been deleted before.
                if (!socket->property("answered").toBool())
                    socket->abort();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, &loop, [&, socket] {
                if (socket->property("answered").toBool()) {
                    socket->readAll();
                    return;
                }
                // A request may arrive in several pieces. They are collected in a property of the
                // socket, so each connection has its own buffer, until the blank line that ends
                // the headers.
                const QByteArray seen = socket->property("seen").toByteArray() + socket->readAll();
                if (seen.size() > kSignInRequestMaxBytes) {
                    socket->setProperty("seen", QByteArray());
                    socket->abort();
                    return;
                }
                socket->setProperty("seen", seen);
                if (!seen.contains("\r\n\r\n"))
                    return;
                // Set before the answer is written: later bytes of this connection are then read
                // and dropped, and the timer does not cut it off.
                socket->setProperty("answered", true);
                // The line looks like "GET /?code=abc&state=xyz HTTP/1.1", and its second word is
                // the address. value() gives an empty text when a part is absent, which then fails
                // the state test.
                const QByteArray line = seen.split('\n').value(0).trimmed();
                const QList<QByteArray> parts = line.split(' ');
                const QUrl target(QString::fromLatin1(parts.value(1)));
                const QUrlQuery answer(target);
                // A request without the right state is answered, but the loop goes on, so a stray
                // one, such as for a page icon, does not end the sign-in.
                if (answer.queryItemValue(QStringLiteral("state")) != state) {
                    socket->write(page(400, QStringLiteral("This sign-in answer is not for this program.")));
                    socket->disconnectFromHost();
                    return;
                }
                if (answer.hasQueryItem(QStringLiteral("error"))) {
                    socket->write(page(200, QStringLiteral("Access was not allowed. You can close this window.")));
                    socket->disconnectFromHost();
                    result = answer.queryItemValue(QStringLiteral("error")) == QLatin1String("access_denied")
                                 ? QStringLiteral("Cloud Access Denied")
                                 : answer.queryItemValue(QStringLiteral("error"));
                    loop.quit();
                    return;
                }
                code = answer.queryItemValue(QStringLiteral("code"));
                socket->write(page(200, QStringLiteral("You can close this window and go back to the program.")));
                socket->disconnectFromHost();
                result = std::nullopt;
                loop.quit();
            });
        }
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // quit has no effect on a loop that is not running yet, so the flag remembers a cancel that
    // comes before exec.
    bool cancelled = false;
    dbServices().showCancelableWait(QStringLiteral("Waiting for you to allow access in your web browser."), [&] {
        cancelled = true;
        loop.quit();
    });
    if (!commonHooks().openAddress(authorize)) {
        // Once shown, the wait has to be hidden on each way out, this early one included.
        dbServices().hideCancelableWait();
        return QStringLiteral("The web browser could not be opened.");
    }
    timer.start(m_signInTimeoutMs);
    // The wait may have been closed while it came up.
    if (!cancelled)
        loop.exec();
    dbServices().hideCancelableWait();
    server.close();
    // Tested before result, which may still hold the time-out text after a cancel.
    if (cancelled)
        return clSignInCancelledText();
    if (result)
        return result;
    if (code.isEmpty())
        return QStringLiteral("The cloud gave no sign-in code.");
    // The code is exchanged with the same redirect address as in the browser request, since the
    // cloud compares the two.
    return tokenRequest({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                         {QStringLiteral("code"), code},
                         {QStringLiteral("client_id"), m_service.appKey},
                         {QStringLiteral("redirect_uri"), m_url},
                         {QStringLiteral("code_verifier"), verifier}});
}

CloudError DropboxStorage::apiCall(const QString& endpoint, const QJsonObject& arg, QJsonObject* answer) {
    // At most two rounds. A 401 in the first renews the token and repeats; in the second it is
    // reported like other errors. The request is built inside the loop so that the repeat carries
    // the new token.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QNetworkRequest req{QUrl(m_service.apiURL + QStringLiteral("/2/") + endpoint)};
        req.setRawHeader("Authorization", "Bearer " + m_tokens.accessToken.toUtf8());
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const Reply r = send(req, QJsonDocument(arg).toJson(QJsonDocument::Compact));
        if (r.error.isEmpty() && r.status == 401 && attempt == 0 && refresh())
            continue;
        if (!r.error.isEmpty() || r.status != 200)
            return errorText(r);
        if (answer)
            *answer = QJsonDocument::fromJson(r.body).object();
        return std::nullopt;
    }
    return QStringLiteral("The cloud sign-in has expired.");
}

// Hands back the raw Reply, since the body may be JSON or a file. The body of a 401 does not go to
// the sink, so nothing has been written to it when the request is repeated.
DropboxStorage::Reply DropboxStorage::contentCall(const QString& endpoint, const QJsonObject& arg,
                                                  const QByteArray& body, QIODevice* sink) {
    Reply r;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QNetworkRequest req{QUrl(m_service.contentURL + QStringLiteral("/2/") + endpoint)};
        req.setRawHeader("Authorization", "Bearer " + m_tokens.accessToken.toUtf8());
        // The body is taken up by the file's bytes, so the parameters travel in this header, where
        // only ASCII is used.
        req.setRawHeader("Dropbox-API-Arg", headerJson(arg));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        r = send(req, body, sink);
        if (r.error.isEmpty() && r.status == 401 && attempt == 0 && refresh())
            continue;
        break;
    }
    return r;
}

CloudError DropboxStorage::list(const QString& folderPath, QList<CloudItem>& items) {
    items.clear();
    QJsonObject answer;
    if (CloudError e = apiCall(QStringLiteral("files/list_folder"),
                               {{QStringLiteral("path"), folderPath}, {QStringLiteral("recursive"), false}}, &answer))
        return e;
    // A long folder comes in parts: while has_more is set, the cursor fetches the next part into
    // the same answer. Items read before a failing part stay in the list.
    for (;;) {
        for (const QJsonValue v : answer.value(QStringLiteral("entries")).toArray()) {
            const QJsonObject o = v.toObject();
            const QString tag = o.value(QStringLiteral(".tag")).toString();
            if (tag != QLatin1String("file") && tag != QLatin1String("folder"))
                continue;
            CloudItem item;
            item.name = o.value(QStringLiteral("name")).toString();
            item.path = o.value(QStringLiteral("path_display")).toString();
            item.isFolder = tag == QLatin1String("folder");
            // A folder carries neither a time nor a size, so it gets an invalid date here and the
            // size 0 below.
            item.modified = QDateTime::fromString(o.value(QStringLiteral("server_modified")).toString(), Qt::ISODate);
            item.size = static_cast<qint64>(o.value(QStringLiteral("size")).toDouble());
            items.append(item);
        }
        if (!answer.value(QStringLiteral("has_more")).toBool())
            return std::nullopt;
        const QString cursor = answer.value(QStringLiteral("cursor")).toString();
        if (CloudError e =
                apiCall(QStringLiteral("files/list_folder/continue"), {{QStringLiteral("cursor"), cursor}}, &answer))
            return e;
    }
}

CloudError DropboxStorage::createFolder(const QString& path) {
    // Without autorename a name already in use gives an error and not a second folder under a
    // changed name.
    return apiCall(QStringLiteral("files/create_folder_v2"),
                   {{QStringLiteral("path"), path}, {QStringLiteral("autorename"), false}});
}

CloudError DropboxStorage::remove(const QString& path) {
    return apiCall(QStringLiteral("files/delete_v2"), {{QStringLiteral("path"), path}});
}

CloudError DropboxStorage::upload(const QString& localPF, const QString& remotePath) {
    m_cancelled = false;
    QFile file(localPF);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("\"%1\" could not be read: %2").arg(localPF, file.errorString());
    m_total = file.size();
    m_doneBefore = 0;
    auto failed = [this](const Reply& r) -> CloudError {
        if (!r.error.isEmpty() || r.status != 200)
            return errorText(r);
        return std::nullopt;
    };
    // A file of exactly one piece, or an empty one, still goes in a single request; only a longer
    // one needs a session.
    if (m_total <= kCloudUploadPiece) {
        const Reply r = contentCall(QStringLiteral("files/upload"), overwriteCommit(remotePath), file.readAll());
        return failed(r);
    }
    // A session: the cloud's file is replaced only at its finish.
    Reply r = contentCall(QStringLiteral("files/upload_session/start"), {{QStringLiteral("close"), false}},
                          file.read(kCloudUploadPiece));
    if (CloudError e = failed(r))
        return e;
    const QString session = QJsonDocument::fromJson(r.body).object().value(QStringLiteral("session_id")).toString();
    if (session.isEmpty())
        return QStringLiteral("The cloud gave no upload session.");
    // The number of bytes the cloud holds so far. It must match what was sent, so it grows only
    // after an append succeeded.
    qint64 offset = kCloudUploadPiece;
    // Holds offset by reference, so each call gives the position of that moment.
    auto cursor = [&session, &offset] {
        return QJsonObject{{QStringLiteral("session_id"), session}, {QStringLiteral("offset"), double(offset)}};
    };
    // Leaves at least one byte and at most a full piece for the finish. With pieces of 4, a file
    // of 10 goes as 4, 4 and 2, the last with the finish; a file of 8 needs no append.
    while (m_total - offset > kCloudUploadPiece) {
        m_doneBefore = offset;
        r = contentCall(QStringLiteral("files/upload_session/append_v2"),
                        {{QStringLiteral("cursor"), cursor()}, {QStringLiteral("close"), false}},
                        file.read(kCloudUploadPiece));
        if (CloudError e = failed(r))
            return e;
        offset += kCloudUploadPiece;
    }
    m_doneBefore = offset;
    r = contentCall(QStringLiteral("files/upload_session/finish"),
                    {{QStringLiteral("cursor"), cursor()}, {QStringLiteral("commit"), overwriteCommit(remotePath)}},
                    file.readAll());
    return failed(r);
}

CloudError DropboxStorage::download(const QString& remotePath, const QString& localPF) {
    m_cancelled = false;
    // A total of 0 silences the upload count in send; the download count uses the total of the
    // answer itself.
    m_total = 0;
    // QSaveFile writes to a temporary file and replaces localPF only at commit, so a failed or
    // cancelled download leaves an earlier file as it was.
    QSaveFile out(localPF);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("\"%1\" could not be written: %2").arg(localPF, out.errorString());
    const Reply r =
        contentCall(QStringLiteral("files/download"), {{QStringLiteral("path"), remotePath}}, QByteArray(), &out);
    if (!r.error.isEmpty() || r.status != 200) {
        out.cancelWriting();
        return errorText(r);
    }
    if (!out.commit())
        return QStringLiteral("\"%1\" could not be written: %2").arg(localPF, out.errorString());
    return std::nullopt;
}
