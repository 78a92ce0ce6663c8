#pragma once
// The cloud storage as the program uses it: connect, list a folder, upload a
// file that replaces the copy of the same name only once it is whole,
// download, create a folder, delete, with progress and a cancel. Every call
// runs on the GUI thread and returns when it is done (the caller's window
// keeps repainting meanwhile).

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One item of a cloud folder.
struct CloudItem {
    QString name;  // as the service shows it
    QString path;  // from the root, "/QuorvaneAnalyzer/Rentals.qadb"
    bool isFolder = false;
    QDateTime modified;
    qint64 size = 0;
};

// Nothing on success, else the reason it failed.
using CloudError = std::optional<QString>;

class ICloudStorage {
public:
    virtual ~ICloudStorage() = default;
    // Signs in when no valid sign-in is stored.
    virtual CloudError connect() = 0;
    // The direct children of a folder ("" is the root).
    virtual CloudError list(const QString& folderPath, QList<CloudItem>& items) = 0;
    // The local file to remotePath; an existing file of that path is replaced
    // only when the new copy is complete.
    virtual CloudError upload(const QString& localPF, const QString& remotePath) = 0;
    // The file to localPF, which is replaced only when the download is whole.
    virtual CloudError download(const QString& remotePath, const QString& localPF) = 0;
    virtual CloudError createFolder(const QString& path) = 0;
    virtual CloudError remove(const QString& path) = 0;
    // Ends the transfer under way, which then fails.
    virtual void cancel() = 0;

    // Bytes done and the total of the transfer under way.
    std::function<void(qint64 done, qint64 total)> onProgress;
};
