#pragma once
// A small HTTP server on 127.0.0.1 that answers the cloud storage's endpoints
// (sign-in token, folder listing, folders, delete, download, upload and upload
// sessions) over files kept in memory, with failures on request; and a
// network manager that refuses every host but 127.0.0.1.

#include "database/cloud_service.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

class CloudStandIn : public QObject {
public:
    CloudStandIn();
    ~CloudStandIn() override;

    quint16 port() const { return m_server.serverPort(); }
    QString baseURL() const;
    // Settings pointing at the stand-in; the file written for the program.
    CloudServiceSettings settings(const QString& appKey = QStringLiteral("testappkey")) const;
    void writeServiceSettings(const QString& iniPF, const QString& appKey = QStringLiteral("testappkey")) const;

    // The cloud's files and folders, by path ("/QuorvaneAnalyzer/Rentals.qadb"),
    // compared without regard to case as the service does.
    void putFile(const QString& path, const QByteArray& bytes);
    void putFolder(const QString& path);
    // A file whose name the service would give as it stands, even one that is
    // no file name here ("../x.qadb").
    void putNamedFile(const QString& folder, const QString& name, const QByteArray& bytes);
    bool hasFile(const QString& path) const;
    bool hasFolder(const QString& path) const;
    QByteArray file(const QString& path) const;
    // The names of a folder's direct children.
    QStringList names(const QString& folder) const;

    // Signed in: the access token the calls must carry, and its refresh token.
    void signedIn(const QString& access = QStringLiteral("access-1"),
                  const QString& refresh = QStringLiteral("refresh-1"));
    // Every access token is refused (401) until one is refreshed.
    void expireTokens() { m_validAccess.clear(); }
    // A code the token endpoint accepts.
    QString issueCode();

    // The next call of the endpoint ("files/upload", "oauth2/token") answers
    // this status and body; or the connection is cut halfway through the
    // answer, the call not carried out. The client's network layer sends a
    // call again by itself when the connection went before it had read the
    // answer; that copy is cut too, until another call comes or another
    // failure is armed, so a cut never turns into a success by timing.
    void failNext(const QString& endpoint, int status, const QByteArray& body = QByteArray());
    void cutNext(const QString& endpoint);
    // Listing pages of at most this many entries.
    void setPageSize(int n) { m_pageSize = n; }
    // No more answers: the service is down.
    void stop();

    // The endpoints called, in order ("files/upload /QuorvaneAnalyzer/Rentals.qadb").
    QStringList calls;
    // What the token endpoint got last.
    QString lastVerifier;
    QString lastRedirect;
    QString lastClientId;

private:
    struct Item {
        QString path;  // as first written
        QString parent;
        QString name;
        bool folder = false;
        QByteArray bytes;
        QDateTime modified;
    };
    void onConnection();
    void onData(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& method, const QByteArray& target,
                const QMap<QByteArray, QByteArray>& headers, const QByteArray& body);
    static QByteArray response(int status, const QByteArray& body, const QByteArray& type,
                               const QByteArray& extraHeaders = QByteArray());
    QByteArray handleToken(const QByteArray& body);
    QByteArray handleApi(const QString& endpoint, const QJsonObject& arg, const QByteArray& body);
    static QString key(const QString& path) { return path.toLower(); }
    static QString parentOf(const QString& path);
    QJsonObject metadata(const Item& item) const;

    QTcpServer m_server;
    QMap<QString, Item> m_items;
    QSet<QString> m_validAccess;
    QSet<QString> m_validRefresh;
    QSet<QString> m_codes;
    QMap<QString, QByteArray> m_sessions;
    QMap<QString, QPair<int, QByteArray>> m_failures;
    QSet<QString> m_cuts;
    QString m_lastCut;
    int m_pageSize = 1000;
    int m_counter = 0;
};

// Refuses every request to a host other than 127.0.0.1; the refused hosts
// are kept.
class LocalOnlyNetwork : public QNetworkAccessManager {
public:
    QStringList refusedHosts;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override;
};
