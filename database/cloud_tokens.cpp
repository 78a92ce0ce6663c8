/*
 * Stores, loads and clears the cloud sign-in, with the desktop keyring as first choice and an
 * owner-only file as the fallback. Saving writes the file only when the keyring write fails, and
 * loading looks in the same order. Before a load, a token found in the older file is saved to the
 * current store and then removed from its old place. The keyring jobs are asynchronous, so runJob
 * waits for each one in a local event loop and its callers get a finished result.
 */
#include "database/cloud_tokens.h"

#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/message_helpers.h"
#include "common/reset_list.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

#include <qt6keychain/keychain.h>

bool clKeyringAllowed = true;

namespace {

const QString kService = QStringLiteral("QuorvaneAnalyzer");
const QString kKey = QStringLiteral("Dropbox");
const QString kSection = QStringLiteral("Tokens");

bool gFileNoticeShown = false;

const ResetRegistration kResets{"cloudTokens", [] {
                                    gFileNoticeShown = false;
                                    clKeyringAllowed = true;
                                }};

// Runs a keychain job to its end; whether it succeeded.
bool runJob(QKeychain::Job& job) {
    // The jobs are local variables of the callers, which read the error or text after the run, so
    // a job must not delete itself when it finishes.
    job.setAutoDelete(false);
    bool done = false;
    QEventLoop loop;
    // Should a job finish inside start(), before the loop runs, done skips exec(), which would
    // otherwise wait for a signal already sent.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    job.start();
    if (!done)
        loop.exec();
    return job.error() == QKeychain::NoError;
}

QString toText(const CloudTokens& t) {
    QJsonObject o;
    o[QStringLiteral("access_token")] = t.accessToken;
    o[QStringLiteral("refresh_token")] = t.refreshToken;
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

CloudTokens fromText(const QString& text) {
    // Text that is no JSON object gives two empty tokens, which clLoadCloudTokens treats like a
    // missing entry.
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    return {o.value(QStringLiteral("access_token")).toString(), o.value(QStringLiteral("refresh_token")).toString()};
}

// The keyring's entry: nothing when the keyring does not answer; an empty
// record when it answers without one.
std::optional<CloudTokens> readKeyring() {
    if (!clKeyringAllowed)
        return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(kKey);
    if (runJob(job))
        return fromText(job.textData());
    if (job.error() == QKeychain::EntryNotFound)
        return CloudTokens{};
    return std::nullopt;
}

bool writeKeyring(const CloudTokens& t) {
    if (!clKeyringAllowed)
        return false;
    QKeychain::WritePasswordJob job(kService);
    job.setKey(kKey);
    job.setTextData(toText(t));
    return runJob(job);
}

void deleteKeyring() {
    if (!clKeyringAllowed)
        return;
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(kKey);
    runJob(job);
}

CloudTokens readFile() {
    if (!QFile::exists(clCloudTokensPF()))
        return {};
    const IniFile ini(clCloudTokensPF());
    return {ini.readString(kSection, QStringLiteral("AccessToken"), QString()),
            ini.readString(kSection, QStringLiteral("RefreshToken"), QString())};
}

// The file made readable by the owner only before anything goes into it.
bool writeFile(const CloudTokens& t) {
    if (!paCheckCreateIniFilesPath())
        return false;
    const QString pf = clCloudTokensPF();
    {
        // Opening for reading and writing creates a missing file without emptying an existing one;
        // the block closes it before IniFile works on it.
        QFile f(pf);
        if (!f.open(QIODevice::ReadWrite))
            return false;
        if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
    }
    bool saved = false;
    {
        IniFile ini(pf);
        ini.writeString(kSection, QStringLiteral("AccessToken"), t.accessToken);
        ini.writeString(kSection, QStringLiteral("RefreshToken"), t.refreshToken);
        saved = ini.save();
    }
    // Set a second time in case the save put a new file in the place of the old one, which might
    // not carry the rights set above.
    QFile(pf).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (saved && !gFileNoticeShown) {
        gFileNoticeShown = true;
        viInfo(QStringLiteral("No keyring is available on this computer.;Your cloud sign-in is kept in the "
                              "file;\"%1\",;which only you can read.")
                   .arg(pf));
    }
    return saved;
}

// The clear token of older versions, moved out of dropbox.ini.
CloudTokens takeOldTokens() {
    if (!QFile::exists(paGetDropBoxTokensPF()))
        return {};
    IniFile ini(paGetDropBoxTokensPF());
    const QString old = ini.readString(QStringLiteral("TOKENS"), QStringLiteral("ACCESS_TOKEN"), QString());
    // The older file gives an access token only. With the refresh token empty the pair still
    // counts as not empty, so it is moved.
    return {old, QString()};
}

void emptyOldTokens() {
    if (!QFile::exists(paGetDropBoxTokensPF()))
        return;
    IniFile ini(paGetDropBoxTokensPF());
    ini.eraseSection(QStringLiteral("TOKENS"));
    ini.save();
}

}  // namespace

QString clCloudTokensPF() { return paGetIniFilesPath() + QStringLiteral("CloudTokens.ini"); }

// The file is written only when the keyring write fails or the keyring is switched off.
bool clSaveCloudTokens(const CloudTokens& tokens) { return writeKeyring(tokens) || writeFile(tokens); }

CloudTokens clLoadCloudTokens() {
    const CloudTokens old = takeOldTokens();
    if (!old.empty()) {
        // The old section is emptied only after the token is stored elsewhere. When storing fails
        // the token is still returned and stays in its old place, so the next load tries again.
        if (!clSaveCloudTokens(old))
            return old;
        emptyOldTokens();
    }
    // An empty keyring record and a keyring that does not answer both lead on to the file.
    if (const std::optional<CloudTokens> kept = readKeyring(); kept && !kept->empty())
        return *kept;
    return readFile();
}

void ClearCloudTokens() {
    // The three places go together, since clLoadCloudTokens would otherwise find the sign-in in
    // the one left over.
    deleteKeyring();
    QFile::remove(clCloudTokensPF());
    emptyOldTokens();
}
