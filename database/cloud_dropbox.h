#pragma once
// The cloud storage on the Dropbox HTTP API v2, through a given network
// manager, with the addresses and the application key of the installed
// service settings. Sign-in in the browser with PKCE (no application secret):
// a listener on 127.0.0.1 at the callback port takes the answer, only with the
// state it sent. Uploads above 8 MB go in a session committed at its end; an
// expired token is refreshed once.

#include "database/cloud_service.h"
#include "database/cloud_storage.h"
#include "database/cloud_tokens.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Uploads above this size go in a session of pieces of this size.
inline constexpr qint64 kCloudUploadPiece = 8 * 1024 * 1024;

class DropboxStorage : public ICloudStorage {
public:
    DropboxStorage(QNetworkAccessManager& net, CloudServiceSettings service);

    // The port and address of the sign-in's redirect.
    void setCallBack(qint32 port, const QString& url);
    // How long the sign-in waits for the browser (five minutes).
    void setSignInTimeout(int ms) { m_signInTimeoutMs = ms; }

    CloudError connect() override;
    CloudError list(const QString& folderPath, QList<CloudItem>& items) override;
    CloudError upload(const QString& localPF, const QString& remotePath) override;
    CloudError download(const QString& remotePath, const QString& localPF) override;
    CloudError createFolder(const QString& path) override;
    CloudError remove(const QString& path) override;
    void cancel() override;

    bool connected() const { return !m_tokens.accessToken.isEmpty(); }

private:
    struct Reply {
        int status = 0;
        QByteArray body;
        QString error;  // set when no HTTP answer came (or the transfer was cancelled)
    };
    Reply send(const QNetworkRequest& request, const QByteArray& body, QIODevice* sink = nullptr);
    // An API call with a JSON argument; refreshes an expired token once.
    CloudError apiCall(const QString& endpoint, const QJsonObject& arg, QJsonObject* answer = nullptr);
    // A content call: the argument in the Dropbox-API-Arg header.
    Reply contentCall(const QString& endpoint, const QJsonObject& arg, const QByteArray& body,
                      QIODevice* sink = nullptr);
    CloudError signIn();
    CloudError tokenRequest(const QList<QPair<QString, QString>>& form);
    bool refresh();
    static QString errorText(const Reply& r);

    QNetworkAccessManager& m_net;
    CloudServiceSettings m_service;
    CloudTokens m_tokens;
    qint32 m_port = 8888;
    QString m_url = QStringLiteral("http://127.0.0.1:8888/");
    int m_signInTimeoutMs = 5 * 60 * 1000;
    QPointer<QNetworkReply> m_current;
    bool m_cancelled = false;
    qint64 m_doneBefore = 0;  // bytes of earlier pieces of the upload under way
    qint64 m_total = 0;
};

// The PKCE challenge of a verifier: base64url of its SHA-256, no padding.
QString clPkceChallenge(const QString& verifier);
