/*
 * Plays the cloud service for tests over a loopback socket. A new connection is hooked up by
 * onConnection, onData cuts complete requests out of the received bytes, and answer settles armed
 * cuts and failures, the method and the token before handleApi works on the stored items. Tests
 * seed and inspect the same maps that the calls change, and paths are looked up through key(), so
 * case does not matter. API calls need a token from signedIn or from the token endpoint first.
 * Everything is driven by Qt signals, so an event loop must be running while a client waits.
 */
#include "tests/support/cloud_standin.h"

#include "common/files/ini.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QUrlQuery>

CloudStandIn::CloudStandIn() {
    QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { onConnection(); });
    // Port 0 lets the system pick a free port, so port() and the URLs built from it are meaningful
    // only after this call.
    m_server.listen(QHostAddress::LocalHost, 0);
}

CloudStandIn::~CloudStandIn() { stop(); }

void CloudStandIn::stop() { m_server.close(); }

QString CloudStandIn::baseURL() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

CloudServiceSettings CloudStandIn::settings(const QString& appKey) const {
    // The API and content addresses can be the same base, since answer() tells calls apart by path
    // alone.
    return {appKey, baseURL() + QStringLiteral("/oauth2/authorize"), baseURL() + QStringLiteral("/oauth2/token"),
            baseURL(), baseURL()};
}

void CloudStandIn::writeServiceSettings(const QString& iniPF, const QString& appKey) const {
    const CloudServiceSettings s = settings(appKey);
    IniFile ini(iniPF);
    ini.writeString(QStringLiteral("Service"), QStringLiteral("AppKey"), s.appKey);
    ini.writeString(QStringLiteral("Service"), QStringLiteral("AuthorizeURL"), s.authorizeURL);
    ini.writeString(QStringLiteral("Service"), QStringLiteral("TokenURL"), s.tokenURL);
    ini.writeString(QStringLiteral("Service"), QStringLiteral("ApiURL"), s.apiURL);
    ini.writeString(QStringLiteral("Service"), QStringLiteral("ContentURL"), s.contentURL);
    ini.save();
}

// "/A/x.qadb" gives "/A". A path directly under the root, or one without a slash, gives an empty
// string, which stands for the root and ends the recursion in putFile and putFolder.
QString CloudStandIn::parentOf(const QString& path) {
    const qsizetype at = path.lastIndexOf(QLatin1Char('/'));
    return at <= 0 ? QString() : path.left(at);
}

void CloudStandIn::putFile(const QString& path, const QByteArray& bytes) {
    const QString parent = parentOf(path);
    if (!parent.isEmpty() && !hasFolder(parent))
        putFolder(parent);
    // The lookup inserts a blank item when the key is new, and the empty path marks that case. An
    // existing item keeps its first spelling: writing "/a/x" over "/A/X" changes the bytes and the
    // time but not the displayed path.
    Item& item = m_items[key(path)];
    if (item.path.isEmpty()) {
        item.path = path;
        item.parent = parent;
        item.name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    }
    item.folder = false;
    item.bytes = bytes;
    item.modified = QDateTime::currentDateTimeUtc();
}

void CloudStandIn::putFolder(const QString& path) {
    const QString parent = parentOf(path);
    // Missing ancestors are made first, so "/A/B" on an empty store also creates "/A".
    if (!parent.isEmpty() && !hasFolder(parent))
        putFolder(parent);
    // The whole entry is replaced, so here the latest spelling wins, unlike in putFile. Children
    // are separate entries and stay as they are.
    m_items[key(path)] = {path, parent, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1),
                          true, {},     QDateTime::currentDateTimeUtc()};
}

void CloudStandIn::putNamedFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    if (!hasFolder(folder))
        putFolder(folder);
    // The name is stored as given rather than cut from the path. For "../x.qadb" in "/A", putFile
    // would derive the name "x.qadb" and the parent "/A/..", and a listing of "/A" would not show
    // it.
    const QString path = folder + QLatin1Char('/') + name;
    m_items[key(path)] = {path, folder, name, false, bytes, QDateTime::currentDateTimeUtc()};
}

bool CloudStandIn::hasFile(const QString& path) const {
    const auto it = m_items.find(key(path));
    return it != m_items.end() && !it->folder;
}

bool CloudStandIn::hasFolder(const QString& path) const {
    const auto it = m_items.find(key(path));
    return it != m_items.end() && it->folder;
}

// A path that is not there gives empty bytes, the same as an empty file; hasFile tells them apart.
QByteArray CloudStandIn::file(const QString& path) const { return m_items.value(key(path)).bytes; }

QStringList CloudStandIn::names(const QString& folder) const {
    QStringList out;
    // The map is sorted by lower-case path, so the names come out in that order and not in the
    // order of writing.
    for (const Item& item : m_items)
        if (key(item.parent) == key(folder))
            out << item.name;
    return out;
}

void CloudStandIn::signedIn(const QString& access, const QString& refresh) {
    // Tokens are added to those already valid; earlier ones keep working until expireTokens.
    m_validAccess.insert(access);
    m_validRefresh.insert(refresh);
}

QString CloudStandIn::issueCode() {
    // One counter serves codes, tokens and upload sessions, so no number is handed out twice for
    // the same kind.
    const QString code = QStringLiteral("code-%1").arg(++m_counter);
    m_codes.insert(code);
    return code;
}

void CloudStandIn::failNext(const QString& endpoint, int status, const QByteArray& body) {
    m_lastCut.clear();
    // One failure is held per endpoint: arming it again before the call comes replaces the earlier
    // status and body.
    m_failures[endpoint] = {status, body};
}

void CloudStandIn::cutNext(const QString& endpoint) {
    m_lastCut.clear();
    m_cuts.insert(endpoint);
}

void CloudStandIn::onConnection() {
    // Several connections may be waiting by the time the signal is handled, so the loop drains
    // them.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        // Deletion must be deferred: abort() in answer() emits disconnected while onData is still
        // using the socket and is about to set a property on it.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void CloudStandIn::onData(QTcpSocket* socket) {
    // TCP delivers bytes in arbitrary pieces, so whatever was left incomplete last time is kept on
    // the socket itself and put in front of the new data.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    // One read may hold more than one request on a connection kept open; the loop ends when the
    // rest is not a complete request.
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            break;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        // "POST /2/files/upload HTTP/1.1" splits into method, target and version; value() yields
        // empty parts for a malformed line instead of reading out of range.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        QMap<QByteArray, QByteArray> headers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        const qsizetype length = headers.value("content-length", "0").toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With the head ending at 100 and a length of 50,
        // nothing is answered until 154 bytes are there. A request without a length counts as
        // having no body.
        if (buffer.size() < end + 4 + length)
            break;
        const QByteArray body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        answer(socket, first.value(0), first.value(1), headers, body);
    }
    socket->setProperty("buffer", buffer);
}

// The exact length tells the client where the answer ends while the connection stays open. Each
// extra header must bring its own "\r\n", as the blank line follows directly.
QByteArray CloudStandIn::response(int status, const QByteArray& body, const QByteArray& type,
                                  const QByteArray& extraHeaders) {
    return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

namespace {

// The compact form has no line breaks, which lets the download answer put it into a header.
QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The tag is the part before the first slash: "path/not_found/" gives "path".
QByteArray errorBody(const QString& summary) {
    return json({{QStringLiteral("error_summary"), summary},
                 {QStringLiteral("error"), QJsonObject{{QStringLiteral(".tag"), summary.section('/', 0, 0)}}}});
}

}  // namespace

void CloudStandIn::answer(QTcpSocket* socket, const QByteArray& method, const QByteArray& target,
                          const QMap<QByteArray, QByteArray>& headers, const QByteArray& body) {
    const QString path = QUrl(QString::fromLatin1(target)).path();
    // "/2/files/upload" becomes "files/upload" and "/oauth2/token" becomes "oauth2/token", the
    // forms that failNext and cutNext expect.
    QString endpoint = path.startsWith(QLatin1String("/2/")) ? path.mid(3) : path.mid(1);
    // Uploads and downloads carry their arguments in a header because the body is for file bytes;
    // other calls have them as the JSON body. The token form is not JSON and simply gives an empty
    // object.
    const QJsonObject arg =
        QJsonDocument::fromJson(headers.contains("dropbox-api-arg") ? headers.value("dropbox-api-arg") : body).object();
    const QString call = (endpoint + QLatin1Char(' ') + arg.value(QStringLiteral("path")).toString()).trimmed();
    // The call is recorded before any check, so cut, failed and refused calls appear in the list
    // too.
    calls << call;
    if (call != m_lastCut)
        m_lastCut.clear();
    // After the reset above, a remembered cut can only be this same call coming again. Testing
    // cuts first means a failure armed for the same endpoint stays armed.
    if (m_cuts.remove(endpoint) || !m_lastCut.isEmpty()) {
        m_lastCut = call;
        // Half an answer, then the connection goes: nothing of the call is kept.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 100000\r\n\r\n");
        // Only 1000 of the promised 100000 bytes are sent, so the client can recognise the answer
        // as incomplete.
        socket->write(QByteArray(1000, 'x'));
        // abort() throws away what is still waiting to be written, so the half answer has to be
        // flushed first.
        socket->flush();
        socket->abort();
        return;
    }
    if (m_failures.contains(endpoint)) {
        // Taking the entry makes the failure hold for one call. It comes before the method and
        // token checks, so it applies to calls that those would refuse.
        const auto f = m_failures.take(endpoint);
        socket->write(response(f.first, f.second, "application/json"));
        return;
    }
    if (method != "POST") {
        socket->write(response(405, "", "text/plain"));
        return;
    }
    // The token endpoint is served before the bearer check, since a client asking for a token may
    // have no valid one.
    if (endpoint == QLatin1String("oauth2/token")) {
        const QByteArray out = handleToken(body);
        socket->write(out);
        return;
    }
    const QByteArray auth = headers.value("authorization");
    // The 7 skips "Bearer ", so "Bearer access-1" is looked up as "access-1".
    if (!auth.startsWith("Bearer ") || !m_validAccess.contains(QString::fromUtf8(auth.mid(7)))) {
        socket->write(response(401, errorBody(QStringLiteral("expired_access_token/")), "application/json"));
        return;
    }
    socket->write(handleApi(endpoint, arg, body));
}

QByteArray CloudStandIn::handleToken(const QByteArray& body) {
    const QUrlQuery form(QString::fromLatin1(body));
    const QString grant = form.queryItemValue(QStringLiteral("grant_type"));
    lastClientId = form.queryItemValue(QStringLiteral("client_id"));
    // The number is used up even if the grant is refused, but the token means nothing until it is
    // added to the valid ones.
    const QString access = QStringLiteral("issued-access-%1").arg(++m_counter);
    if (grant == QLatin1String("authorization_code")) {
        // The verifier and redirect are only recorded for the test to compare; a mismatch does not
        // make the exchange fail here.
        lastVerifier = form.queryItemValue(QStringLiteral("code_verifier"));
        lastRedirect = form.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
        // Removing the code is also the check for it, so a code can be exchanged once and a second
        // try gets invalid_grant.
        if (!m_codes.remove(form.queryItemValue(QStringLiteral("code"))))
            return response(400, json({{QStringLiteral("error"), QStringLiteral("invalid_grant")}}),
                            "application/json");
        // The counter is not raised again, so the pair shares a number: after "code-1" come
        // "issued-access-2" and "issued-refresh-2".
        const QString refresh = QStringLiteral("issued-refresh-%1").arg(m_counter);
        signedIn(access, refresh);
        return response(200,
                        json({{QStringLiteral("access_token"), access},
                              {QStringLiteral("refresh_token"), refresh},
                              {QStringLiteral("token_type"), QStringLiteral("bearer")},
                              {QStringLiteral("expires_in"), 14400}}),
                        "application/json");
    }
    if (grant == QLatin1String("refresh_token") &&
        m_validRefresh.contains(form.queryItemValue(QStringLiteral("refresh_token")))) {
        m_validAccess.insert(access);
        return response(200,
                        json({{QStringLiteral("access_token"), access},
                              {QStringLiteral("token_type"), QStringLiteral("bearer")},
                              {QStringLiteral("expires_in"), 14400}}),
                        "application/json");
    }
    return response(400, json({{QStringLiteral("error"), QStringLiteral("invalid_grant")}}), "application/json");
}

QJsonObject CloudStandIn::metadata(const Item& item) const {
    QJsonObject o{{QStringLiteral(".tag"), item.folder ? QStringLiteral("folder") : QStringLiteral("file")},
                  {QStringLiteral("name"), item.name},
                  {QStringLiteral("path_display"), item.path},
                  {QStringLiteral("path_lower"), key(item.path)}};
    // Folders carry neither size nor time.
    if (!item.folder) {
        o[QStringLiteral("size")] = double(item.bytes.size());
        o[QStringLiteral("server_modified")] = item.modified.toString(Qt::ISODate);
    }
    return o;
}

QByteArray CloudStandIn::handleApi(const QString& endpoint, const QJsonObject& arg, const QByteArray& body) {
    const QString path = arg.value(QStringLiteral("path")).toString();
    const QByteArray type = "application/json";
    auto conflict = [&](const QString& summary) { return response(409, errorBody(summary), type); };
    if (endpoint == QLatin1String("files/list_folder") || endpoint == QLatin1String("files/list_folder/continue")) {
        QString folder = path;
        int offset = 0;
        if (endpoint.endsWith(QLatin1String("continue"))) {
            const QString cursor = arg.value(QStringLiteral("cursor")).toString();
            // The cursor is the folder and the next offset, as in "/A|2". With pages of 2 and five
            // children, the calls start at 0, 2 and 4, and the last one reports no more because 6
            // is not below 5.
            folder = cursor.section(QLatin1Char('|'), 0, 0);
            offset = cursor.section(QLatin1Char('|'), 1).toInt();
        } else if (!folder.isEmpty() && !hasFolder(folder)) {
            return conflict(QStringLiteral("path/not_found/"));
        }
        QList<Item> children;
        // The children are gathered anew for each page, so a change between two pages shifts what
        // the offset points at.
        for (const Item& item : m_items)
            if (key(item.parent) == key(folder))
                children << item;
        QJsonArray entries;
        for (int i = offset; i < children.size() && i < offset + m_pageSize; ++i)
            entries.append(metadata(children[i]));
        const bool more = offset + m_pageSize < children.size();
        return response(200,
                        json({{QStringLiteral("entries"), entries},
                              {QStringLiteral("cursor"), folder + QStringLiteral("|%1").arg(offset + m_pageSize)},
                              {QStringLiteral("has_more"), more}}),
                        type);
    }
    if (endpoint == QLatin1String("files/create_folder_v2")) {
        // A file of that name blocks the folder as well, with the same answer.
        if (m_items.contains(key(path)))
            return conflict(QStringLiteral("path/conflict/folder/"));
        putFolder(path);
        return response(200, json({{QStringLiteral("metadata"), metadata(m_items[key(path)])}}), type);
    }
    if (endpoint == QLatin1String("files/delete_v2")) {
        if (!m_items.contains(key(path)))
            return conflict(QStringLiteral("path_lookup/not_found/"));
        const Item gone = m_items.take(key(path));
        // The slash at the end of the prefix limits this to what lies inside: deleting "/a"
        // removes "/a/x" but leaves "/ab". erase() returns the next position, so the loop steps
        // forward only when nothing is removed.
        for (auto it = m_items.begin(); it != m_items.end();)
            it = it.key().startsWith(key(path) + QLatin1Char('/')) ? m_items.erase(it) : std::next(it);
        return response(200, json({{QStringLiteral("metadata"), metadata(gone)}}), type);
    }
    if (endpoint == QLatin1String("files/download")) {
        if (!hasFile(path))
            return conflict(QStringLiteral("path/not_found/"));
        const Item& item = m_items[key(path)];
        // The body is the file itself, so its metadata travels in a header.
        return response(200, item.bytes, "application/octet-stream",
                        "Dropbox-API-Result: " + json(metadata(item)) + "\r\n");
    }
    // Shared by the single upload and the finish of a session, which differ only in where the path
    // and mode are found. Anything but the plain text "overwrite" leaves an existing file alone
    // and answers with a conflict.
    auto commit = [&](const QJsonObject& c, const QByteArray& bytes) {
        const QString to = c.value(QStringLiteral("path")).toString();
        if (c.value(QStringLiteral("mode")).toString() != QLatin1String("overwrite") && hasFile(to))
            return conflict(QStringLiteral("path/conflict/file/"));
        putFile(to, bytes);
        return response(200, json(metadata(m_items[key(to)])), type);
    };
    if (endpoint == QLatin1String("files/upload"))
        return commit(arg, body);
    if (endpoint == QLatin1String("files/upload_session/start")) {
        const QString id = QStringLiteral("session-%1").arg(++m_counter);
        m_sessions[id] = body;
        return response(200, json({{QStringLiteral("session_id"), id}}), type);
    }
    const QJsonObject cursor = arg.value(QStringLiteral("cursor")).toObject();
    const QString id = cursor.value(QStringLiteral("session_id")).toString();
    const qint64 offset = static_cast<qint64>(cursor.value(QStringLiteral("offset")).toDouble());
    if (endpoint == QLatin1String("files/upload_session/append_v2") ||
        endpoint == QLatin1String("files/upload_session/finish")) {
        if (!m_sessions.contains(id))
            return conflict(QStringLiteral("lookup_failed/not_found/"));
        // The client's offset must equal the bytes received so far: after two chunks of 4 it must
        // be 8. A chunk that was lost or sent twice is noticed this way.
        if (m_sessions[id].size() != offset)
            return conflict(QStringLiteral("lookup_failed/incorrect_offset/"));
        // The finishing call may bring the last bytes in its own body, so they are added before
        // the commit.
        m_sessions[id] += body;
        if (endpoint.endsWith(QLatin1String("append_v2")))
            return response(200, "null", type);
        // Taking the session ends it even when the commit then meets a conflict; another try needs
        // a new session.
        return commit(arg.value(QStringLiteral("commit")).toObject(), m_sessions.take(id));
    }
    return response(404, errorBody(QStringLiteral("unknown_endpoint/")), type);
}

QNetworkReply* LocalOnlyNetwork::createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) {
    // The host is compared as text, so "localhost" is refused too.
    if (request.url().host() == QLatin1String("127.0.0.1"))
        return QNetworkAccessManager::createRequest(op, request, data);
    refusedHosts << request.url().host();
    QNetworkRequest refused(request);
    // Qt has no handler for this scheme, so the caller gets an ordinary reply that ends in an
    // error, and nothing is sent to the host.
    refused.setUrl(QUrl(QStringLiteral("refused://") + request.url().host()));
    return QNetworkAccessManager::createRequest(op, refused, data);
}
