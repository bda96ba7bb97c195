#pragma once

#include "drive_authorised_client.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A file of the drive as a listing gives it back.
struct DriveFile
{
    QString id;
    QString name; // null when the listing gave none
    QDateTime createdTime; // invalid when the listing gave none
};

// The few calls of Google Drive's version 3 interface that the backup needs, spoken as REST over the signed-in
// connection. Each answers once through its callback: the value, or the error text (empty on success).
class DriveApi
{
public:
    explicit DriveApi(std::shared_ptr<DriveAuthorisedClient> client);
    // The same calls, as parts of one transfer that the user can cancel.
    DriveApi forTransfer(std::shared_ptr<DriveTransfer> transfer) const;

    // files.list with the query and, when not empty, the field selection; only the first page. No "files" member
    // in the answer gives no list.
    void listFiles(const QString &query, const QString &fields,
        std::function<void(const std::optional<QList<DriveFile>> &files, const QString &error)> done) const;
    // files.create of a folder in the drive's root; gives the new id (empty when the answer has none).
    void createFolder(const QString &name, std::function<void(const QString &id, const QString &error)> done) const;
    // A multipart upload of the file (its bytes streamed from disk with their length given) into the folder;
    // gives the new id (empty when the answer has none).
    void uploadFile(const QString &path, const QString &name, const QString &folderId,
        std::function<void(const QString &id, const QString &error)> done) const;
    void deleteFile(const QString &id, std::function<void(const QString &error)> done) const;
    // The whole content of the file (alt=media), written to `sink` as it arrives; a file over the download limit
    // is refused.
    void downloadFile(
        const QString &id, std::shared_ptr<QIODevice> sink, std::function<void(const QString &error)> done) const;

private:
    void send(QNetworkRequest request, DriveAuthorisedClient::Issue issue, std::function<void(const HttpResult &)> done,
        std::shared_ptr<QIODevice> sink = {}) const;

    std::shared_ptr<DriveAuthorisedClient> m_client;
    std::shared_ptr<DriveTransfer> m_transfer;
};
