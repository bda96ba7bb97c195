/*
 * Speaks the Drive v3 REST calls through the signed-in client. Each call builds a QNetworkRequest
 * on the API or upload endpoint and gives send two lambdas. The first issues the request on the
 * network manager that the client passes in; the second reads the HttpResult and turns it into the
 * call's value and error. send hands both to the client together with this object's transfer and,
 * for a download, the sink. A copy made by forTransfer sends the same calls with its own transfer.
 */
#include "drive_api.h"

#include "drive_endpoints.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

namespace {

// The path is added to the base's path, so a base ending in "/drive/v3" gives "/drive/v3/files".
// The query replaces any query of the base.
QUrl apiUrl(const QUrl &base, const QString &path, const QUrlQuery &query = {})
{
    QUrl url = base;
    url.setPath(base.path() + path);
    url.setQuery(query);
    return url;
}

// The "id" member of a JSON answer; empty when the body is not a JSON object or has no string id.
QString newId(const HttpResult &result)
{
    return QJsonDocument::fromJson(result.body).object().value(QStringLiteral("id")).toString();
}

} // namespace

DriveApi::DriveApi(std::shared_ptr<DriveAuthorisedClient> client)
    : m_client(std::move(client))
{
}

// The copy shares the same client; only its transfer differs, and this object is left as it was.
DriveApi DriveApi::forTransfer(std::shared_ptr<DriveTransfer> transfer) const
{
    DriveApi api(m_client);
    api.m_transfer = std::move(transfer);
    return api;
}

void DriveApi::send(QNetworkRequest request, DriveAuthorisedClient::Issue issue,
    std::function<void(const HttpResult &)> done, std::shared_ptr<QIODevice> sink) const
{
    // The transfer and the sink go to the client together with each request.
    m_client->send(std::move(request), std::move(issue), std::move(done), {m_transfer, std::move(sink)});
}

void DriveApi::listFiles(const QString &query, const QString &fields,
    std::function<void(const std::optional<QList<DriveFile>> &, const QString &)> done) const
{
    QUrlQuery parameters;
    // The drive query holds quotes, spaces and parentheses, so it is percent-encoded in full, like
    // the field selection.
    parameters.addQueryItem(QStringLiteral("q"), QString::fromUtf8(QUrl::toPercentEncoding(query)));
    if (!fields.isEmpty())
        parameters.addQueryItem(QStringLiteral("fields"), QString::fromUtf8(QUrl::toPercentEncoding(fields)));
    QNetworkRequest request(apiUrl(driveEndpoints().api, QStringLiteral("/files"), parameters));
    send(
        request, [](QNetworkAccessManager &network, const QNetworkRequest &r) { return network.get(r); },
        [done](const HttpResult &result) {
            // A failed request gives no list and the client's error text.
            if (!result.ok()) {
                done(std::nullopt, result.error);
                return;
            }
            const QJsonObject answer = QJsonDocument::fromJson(result.body).object();
            // An answer without a "files" array gives no list and an empty error, which a caller
            // can tell apart from a failed request.
            if (!answer.value(QStringLiteral("files")).isArray()) {
                done(std::nullopt, QString());
                return;
            }
            QList<DriveFile> files;
            for (const QJsonValue &value : answer.value(QStringLiteral("files")).toArray()) {
                const QJsonObject object = value.toObject();
                DriveFile file;
                file.id = object.value(QStringLiteral("id")).toString();
                // The name is set only when it is a string, so a missing name leaves a null
                // QString; a missing or unparseable createdTime gives an invalid QDateTime.
                if (object.value(QStringLiteral("name")).isString())
                    file.name = object.value(QStringLiteral("name")).toString();
                file.createdTime
                    = QDateTime::fromString(object.value(QStringLiteral("createdTime")).toString(), Qt::ISODateWithMs);
                files.append(file);
            }
            // An empty "files" array gives an empty list, not a missing one.
            done(files, QString());
        });
}

void DriveApi::createFolder(const QString &name, std::function<void(const QString &, const QString &)> done) const
{
    QJsonObject metadata;
    metadata.insert(QStringLiteral("name"), name);
    metadata.insert(QStringLiteral("mimeType"), QStringLiteral("application/vnd.google-apps.folder"));
    // The body is captured by value in the issuing lambda, so it is still alive whenever the
    // client issues the request.
    const QByteArray body = QJsonDocument(metadata).toJson(QJsonDocument::Compact);
    QNetworkRequest request(apiUrl(driveEndpoints().api, QStringLiteral("/files")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=UTF-8"));
    send(
        request, [body](QNetworkAccessManager &network, const QNetworkRequest &r) { return network.post(r, body); },
        [done](const HttpResult &result) { done(result.ok() ? newId(result) : QString(), result.error); });
}

void DriveApi::uploadFile(const QString &path, const QString &name, const QString &folderId,
    std::function<void(const QString &, const QString &)> done) const
{
    QJsonObject metadata;
    metadata.insert(QStringLiteral("name"), name);
    // "parents" holds the single folder id.
    metadata.insert(QStringLiteral("parents"), QJsonArray {folderId});
    const QByteArray metadataBytes = QJsonDocument(metadata).toJson(QJsonDocument::Compact);
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("uploadType"), QStringLiteral("multipart"));
    QNetworkRequest request(apiUrl(driveEndpoints().upload, QStringLiteral("/files"), parameters));
    send(
        request,
        [metadataBytes, path](QNetworkAccessManager &network, const QNetworkRequest &r) -> QNetworkReply * {
            // A multipart/related body with the metadata part first and the file's bytes second,
            // the order that Drive's multipart upload takes.
            auto *multipart = new QHttpMultiPart(QHttpMultiPart::RelatedType);
            QHttpPart metadataPart;
            metadataPart.setHeader(
                QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=UTF-8"));
            metadataPart.setBody(metadataBytes);
            multipart->append(metadataPart);
            // The bytes are streamed from the file; its size gives the request's length up front.
            auto *file = new QFile(path, multipart);
            if (!file->open(QIODevice::ReadOnly)) {
                delete multipart;
                return nullptr;
            }
            QHttpPart contentPart;
            contentPart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
            // The file's size is given as the part's length, so the content is not read into
            // memory to measure it.
            contentPart.setHeader(QNetworkRequest::ContentLengthHeader, file->size());
            contentPart.setBodyDevice(file);
            multipart->append(contentPart);
            QNetworkReply *reply = network.post(r, multipart);
            // The multipart, and the file with it, now live as long as the reply.
            multipart->setParent(reply);
            // Closed as soon as the answer is in, before anyone deletes the file.
            QObject::connect(reply, &QNetworkReply::finished, file, [file] { file->close(); });
            return reply;
        },
        [done](const HttpResult &result) { done(result.ok() ? newId(result) : QString(), result.error); });
}

void DriveApi::deleteFile(const QString &id, std::function<void(const QString &)> done) const
{
    QNetworkRequest request(apiUrl(driveEndpoints().api, QStringLiteral("/files/") + id));
    send(
        request, [](QNetworkAccessManager &network, const QNetworkRequest &r) { return network.deleteResource(r); },
        [done](const HttpResult &result) { done(result.error); });
}

void DriveApi::downloadFile(
    const QString &id, std::shared_ptr<QIODevice> sink, std::function<void(const QString &)> done) const
{
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("alt"), QStringLiteral("media"));
    // alt=media asks for the file's content instead of its metadata; the client writes the body
    // into the sink.
    QNetworkRequest request(apiUrl(driveEndpoints().api, QStringLiteral("/files/") + id, parameters));
    send(
        request, [](QNetworkAccessManager &network, const QNetworkRequest &r) { return network.get(r); },
        [done](const HttpResult &result) { done(result.error); }, std::move(sink));
}
