/*
 * Opens web pages, mail addresses and local files through one desktop hook, after checking what
 * kind of address each one is. syExecuteHyperlink trims the address, completes it for its link
 * type and sends it down the mail, file or web branch. File links and syOpenFilePF meet in
 * openLocalFile, which holds the folder rule. Each refusal raises a message and returns false, the
 * same result as a failed open.
 */
#include "common/links.h"

#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/text/text_prims.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kMailto = QStringLiteral("mailto:");

bool openAddress(const QUrl& url) {
    // With no hook installed the result is false, as if the desktop had declined.
    auto& open = commonHooks().openAddress;
    return open && open(url);
}

bool refuse(const QString& text) {
    viAssert(false, text);
    return false;
}

bool refuseScheme(const QString& address) {
    return refuse(QStringLiteral("syExecuteHyperlink, invalid scheme: ") + address);
}

// A folder as links resolve it (as written when it doesn't exist), without "/".
QString resolvedFolder(const QString& folder) {
    // canonicalFilePath follows links and removes "..", but returns an empty string for a path
    // that doesn't exist.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

bool liesIn(const QString& path, const QString& folder) {
    // The added slash keeps sibling folders out: "/data/docs2/a.txt" starts with "/data/docs" but
    // doesn't lie in it.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Opens a local file when it lies inside one of the program's folders.
bool openLocalFile(const QString& pf) {
    const QString refusal = QStringLiteral("syOpenFilePF, outside the program folders: ") + pf;
    // A relative path would depend on the current directory, so it is refused before any
    // resolving.
    if (!QDir::isAbsolutePath(pf))
        return refuse(refusal);
    const QFileInfo info(pf);
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(pf) : canonical;
    const bool inside = liesIn(path, resolvedFolder(paGetProgramDocumentsPath())) ||
                        liesIn(path, resolvedFolder(paGetSourceDBFilesPath()));
    if (!inside)
        return refuse(refusal);
    // Hands over the resolved path that was compared, not the text as given.
    return openAddress(QUrl::fromLocalFile(path));
}

bool openMail(const QString& address) {
    // The whole text after "mailto:" is the address part; QUrl encodes "?" and
    // "#" in it, so nothing in the address can add a header.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::DecodedMode);
    if (!url.isValid())
        return refuseScheme(kMailto + address);
    return openAddress(url);
}

}  // namespace

bool syOpenFilePF(const QString& path, const QString& fileName) { return openLocalFile(stTrim(path + fileName)); }

bool syOpenFile(const QString& pf) { return syOpenFilePF(QString(), pf); }

bool syExecuteHyperlink(TstHyperLink linkType, const QString& address) {
    if (stBlank(address))
        return refuse(QStringLiteral("syExecuteHyperlink, Address is blank"));
    if (linkType == utUnknown)
        return refuse(QStringLiteral("syExecuteHyperlink, unknown link type"));
    const QString given = stTrim(address);
    const QString link = stMakeLink(linkType, given);
    switch (linkType) {
    case utMailTo:
        return openMail(link.mid(kMailto.size()));
    case utFile: {
        const QUrl url(link);
        if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty())
            return refuseScheme(given);
        return openLocalFile(url.toLocalFile());
    }
    case utHttp:
    case utHttps: {
        const QUrl url(link);
        const QString scheme = url.scheme();
        // The scheme is read back from the finished link because the address may bring its own;
        // either web scheme passes for both link types.
        if (!url.isValid() || url.host().isEmpty() ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            return refuseScheme(given);
        return openAddress(url);
    }
    default:
        return refuseScheme(given);
    }
}

bool syOpenWebPage(const QString& address) {
    viBusyOn();
    const bool opened = syExecuteHyperlink(utHttp, address);
    viBusyOff();
    return opened;
}

bool syOpenMailTo(const QString& mailAddress) { return syExecuteHyperlink(utMailTo, mailAddress); }
