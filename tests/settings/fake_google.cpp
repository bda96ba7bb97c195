/*
 * An in-process fake of Google's OAuth token endpoint and Drive v3 API, served by HttpTestServer.
 * handle() first records each request in tokenRequests or driveRequests. It then offers the
 * request to the optional intercept and otherwise dispatches it to token(), list(), upload(), a
 * metadata-only create, or a per-file delete or download. Files live in m_files with sequential
 * "id-N" ids and creation times that advance by 60 seconds. ConsentFollowingBrowser stands in for
 * the user's browser: it hands the PKCE challenge to FakeGoogle and then requests the redirect URI
 * itself, with either a code or an error.
 */
#include "fake_google.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QRegularExpression>

namespace {

// Builds a compact JSON reply with Drive's content type.
HttpTestServer::Response json(int status, const QJsonObject &object)
{
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json; charset=UTF-8"};
}

// Wraps the status and message in a Drive-style envelope of the form {"error": {"code": ...,
// "message": ...}}.
HttpTestServer::Response driveError(int status, const QString &message)
{
    return json(status, QJsonObject {{"error", QJsonObject {{"code", status}, {"message", message}}}});
}

// Fully decoded, so percent-encoded form values compare as plain text.
QString formValue(const QUrlQuery &form, const QString &key)
{
    return form.queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

// Automatic creation times start from a fixed UTC instant, so listings are the same on every run.
FakeGoogle::FakeGoogle()
    : m_nextCreatedTime(QDateTime(QDate(2026, 1, 10), QTime(9, 0), Qt::UTC))
{
    // Every request the server receives is answered by handle().
    server.setHandler([this](const HttpTestServer::Request &request) { return handle(request); });
}

DriveEndpoints FakeGoogle::endpoints() const
{
    return DriveEndpoints {server.url(QStringLiteral("/o/oauth2/v2/auth")), server.url(QStringLiteral("/token")),
        server.url(QStringLiteral("/drive/v3")), server.url(QStringLiteral("/upload/drive/v3")),
        QStringLiteral("localhost")};
}

// An invalid createdTime means "next automatic time": two such files get T and T+60s, so creation
// order follows insertion order.
QString FakeGoogle::addFile(const QString &name, const QString &mimeType, const QStringList &parents,
    const QByteArray &content, const QDateTime &createdTime, bool trashed)
{
    File file;
    file.id = QStringLiteral("id-%1").arg(m_nextId++);
    file.name = name;
    file.mimeType = mimeType;
    file.parents = parents;
    file.content = content;
    file.trashed = trashed;
    if (createdTime.isValid()) {
        file.createdTime = createdTime;
    } else {
        file.createdTime = m_nextCreatedTime;
        m_nextCreatedTime = m_nextCreatedTime.addSecs(60);
    }
    m_files.append(file);
    return file.id;
}

// Folders have no parents and no content.
QString FakeGoogle::addFolder(const QString &name, bool trashed)
{
    return addFile(name, QStringLiteral("application/vnd.google-apps.folder"), {}, {}, {}, trashed);
}

// Unlike list(), this includes trashed files.
QList<FakeGoogle::File> FakeGoogle::filesIn(const QString &folderId) const
{
    QList<File> inside;
    for (const File &f : m_files)
        if (f.parents.contains(folderId))
            inside.append(f);
    return inside;
}

QList<FakeGoogle::File> FakeGoogle::folders(const QString &name) const
{
    QList<File> found;
    for (const File &f : m_files)
        if (f.name == name && f.mimeType == QLatin1String("application/vnd.google-apps.folder"))
            found.append(f);
    return found;
}

// Counts every recorded upload request, including those that were intercepted or refused, because
// handle() records a request before it answers.
int FakeGoogle::uploadCount() const
{
    int count = 0;
    for (const auto &r : driveRequests)
        if (r.target.startsWith("/upload/"))
            ++count;
    return count;
}

HttpTestServer::Response FakeGoogle::handle(const HttpTestServer::Request &request)
{
    const QUrl url = request.url();
    // The request is recorded before the intercept runs, so intercepted requests still appear in
    // the logs.
    const bool tokenRequest = url.path() == QLatin1String("/token");
    (tokenRequest ? tokenRequests : driveRequests).append(request);
    // An intercept that returns nullopt lets the normal handling proceed.
    if (intercept) {
        if (const std::optional<HttpTestServer::Response> answer = intercept(request))
            return *answer;
    }
    if (tokenRequest) {
        HttpTestServer::Response answer = token(request);
        // The delay applies only to token replies produced here, not to intercepted ones.
        answer.delayMs = tokenDelayMs;
        return answer;
    }
    // Drive calls must carry the current accessToken, so after a refresh the previous token gets a
    // 401.
    if (request.header("Authorization") != "Bearer " + accessToken.toUtf8())
        return driveError(401, QStringLiteral("Invalid Credentials"));
    const QUrlQuery query(url);
    const QString path = url.path();
    if (path == QLatin1String("/drive/v3/files") && request.method == "GET")
        return list(query);
    if (path == QLatin1String("/drive/v3/files") && request.method == "POST") {
        const QJsonObject metadata = QJsonDocument::fromJson(request.body).object();
        // A metadata-only create ignores any parents in the metadata and stores no content.
        const QString id = addFile(metadata.value("name").toString(), metadata.value("mimeType").toString(), {});
        return json(200,
            QJsonObject {{"kind", "drive#file"}, {"id", id}, {"name", metadata.value("name")},
                {"mimeType", metadata.value("mimeType")}});
    }
    if (path == QLatin1String("/upload/drive/v3/files") && request.method == "POST")
        return upload(request);
    // The static pattern is compiled only once.
    static const QRegularExpression onePath(QStringLiteral("^/drive/v3/files/([^/]+)$"));
    const QRegularExpressionMatch match = onePath.match(path);
    if (match.hasMatch()) {
        const QString id = match.captured(1);
        // On a matching id, DELETE removes the file and a GET with alt=media returns its content.
        // Any other request on that id leaves the loop and ends in the 404 below.
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (m_files.at(i).id != id)
                continue;
            if (request.method == "DELETE") {
                m_files.removeAt(i);
                return {204, {}, "text/plain"};
            }
            if (request.method == "GET" && query.queryItemValue("alt") == QLatin1String("media"))
                return {200, m_files.at(i).content, "application/octet-stream"};
        }
        return driveError(404, QStringLiteral("File not found: ") + id);
    }
    return driveError(400, QStringLiteral("Unexpected request"));
}

HttpTestServer::Response FakeGoogle::token(const HttpTestServer::Request &request)
{
    // The body is parsed as a URL-encoded form.
    const QUrlQuery form(QString::fromUtf8(request.body));
    const QString grant = formValue(form, "grant_type");
    const auto invalidGrant = json(
        400, QJsonObject {{"error", "invalid_grant"}, {"error_description", "Token has been expired or revoked."}});
    // The client id is checked before either grant is handled.
    if (formValue(form, "client_id") != QLatin1String(kClientId))
        return json(401, QJsonObject {{"error", "invalid_client"}});
    if (grant == QLatin1String("authorization_code")) {
        // The S256 check: the base64url encoding, without padding, of SHA-256(verifier) must equal
        // the codeChallenge that the browser captured from the consent URL.
        const QByteArray verifier = formValue(form, "code_verifier").toLatin1();
        const QString challenge
            = QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                      .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        // An empty verifier is refused even if its hash happened to match.
        if (formValue(form, "code") != QLatin1String(kCode) || verifier.isEmpty() || challenge != codeChallenge)
            return invalidGrant;
        return json(200,
            QJsonObject {{"access_token", accessToken}, {"expires_in", 3599}, {"refresh_token", refreshToken},
                {"scope", "https://www.googleapis.com/auth/drive.file"}, {"token_type", "Bearer"}});
    }
    if (grant == QLatin1String("refresh_token")) {
        if (refreshRevoked || formValue(form, "refresh_token") != refreshToken)
            return invalidGrant;
        // Each refresh issues a new "access-N" token that replaces accessToken. The reply has no
        // refresh_token, so the client keeps the one it already has.
        accessToken = QStringLiteral("access-%1").arg(++m_issuedTokens);
        return json(200,
            QJsonObject {{"access_token", accessToken}, {"expires_in", 3599},
                {"scope", "https://www.googleapis.com/auth/drive.file"}, {"token_type", "Bearer"}});
    }
    return json(400, QJsonObject {{"error", "unsupported_grant_type"}});
}

// Returns only the requested fields. Inserting the undefined value for an unknown field, or for
// "parents", removes the key, so such fields are left out.
QJsonObject FakeGoogle::describe(const File &file, const QStringList &fields)
{
    QJsonObject all {{"kind", "drive#file"}, {"id", file.id}, {"name", file.name}, {"mimeType", file.mimeType},
        {"createdTime", file.createdTime.toString(Qt::ISODateWithMs)}};
    QJsonObject selected;
    for (const QString &field : fields)
        selected.insert(field, all.value(field));
    return selected;
}

HttpTestServer::Response FakeGoogle::list(const QUrlQuery &query)
{
    // Tests can inspect each list query afterwards.
    listQueries.append(query);
    const QString q = query.queryItemValue("q", QUrl::FullyDecoded);
    const QString fields = query.queryItemValue("fields", QUrl::FullyDecoded);
    // Without a selection Drive gives kind, id, name and mimeType of each file.
    QStringList selection = {"kind", "id", "name", "mimeType"};
    if (!fields.isEmpty()) {
        static const QRegularExpression filesFields(QStringLiteral("^files\\((.*)\\)$"));
        const QRegularExpressionMatch m = filesFields.match(fields);
        if (!m.hasMatch())
            return driveError(400, QStringLiteral("Invalid field selection"));
        // Splits the selection into field names: "files(id, name)" gives "id" and "name" after
        // trimming.
        selection = m.captured(1).split(',');
        for (QString &f : selection)
            f = f.trimmed();
    }
    // Only these two exact query shapes are understood, and anything else gets a 400.
    static const QRegularExpression byName(
        QStringLiteral("^name = '([^']*)' and mimeType = '([^']*)' and trashed = false$"));
    static const QRegularExpression byParent(QStringLiteral("^'([^']*)' in parents and trashed = false$"));
    QJsonArray files;
    const QRegularExpressionMatch name = byName.match(q);
    const QRegularExpressionMatch parent = byParent.match(q);
    if (!name.hasMatch() && !parent.hasMatch())
        return driveError(400, QStringLiteral("Invalid Value"));
    // Trashed files never appear in a listing.
    for (const File &f : std::as_const(m_files)) {
        if (f.trashed)
            continue;
        const bool matches = name.hasMatch() ? f.name == name.captured(1) && f.mimeType == name.captured(2)
                                             : f.parents.contains(parent.captured(1));
        if (matches)
            files.append(describe(f, selection));
    }
    return json(200, QJsonObject {{"files", files}});
}

HttpTestServer::Response FakeGoogle::upload(const HttpTestServer::Request &request)
{
    // Only multipart uploads are accepted.
    if (QUrlQuery(request.url()).queryItemValue("uploadType") != QLatin1String("multipart"))
        return driveError(400, QStringLiteral("Unsupported upload type"));
    const QByteArray contentType = request.header("Content-Type");
    // The boundary may be quoted in the Content-Type header.
    static const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const QRegularExpressionMatch boundary = boundaryPattern.match(QString::fromLatin1(contentType));
    if (!contentType.startsWith("multipart/related") || !boundary.hasMatch())
        return driveError(400, QStringLiteral("Not a multipart/related body"));
    // Each part starts after a delimiter and its CRLF and runs up to the CRLF before the next
    // delimiter. A delimiter followed by "--" closes the body.
    const QByteArray delimiter = "--" + boundary.captured(1).toLatin1();
    QList<QByteArray> parts;
    qsizetype at = request.body.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype start = at + delimiter.size();
        if (request.body.mid(start, 2) == "--")
            break;
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, start);
        if (next < 0)
            break;
        parts.append(request.body.mid(start + 2, next - start - 2)); // without the line break after the delimiter
        // Moves past the CRLF so that the next search starts at the delimiter.
        at = next + 2;
    }
    // The upload must have exactly two parts: metadata first, then the media.
    if (parts.size() != 2)
        return driveError(400, QStringLiteral("Expected two parts"));
    // A part's body starts after the blank line that ends its headers.
    const auto bodyOf = [](const QByteArray &part) { return part.mid(part.indexOf("\r\n\r\n") + 4); };
    const QJsonObject metadata = QJsonDocument::fromJson(bodyOf(parts.at(0))).object();
    QStringList parents;
    for (const QJsonValue &p : metadata.value("parents").toArray())
        parents.append(p.toString());
    // Uploaded files always get the octet-stream type, whatever the metadata says.
    const QString id = addFile(
        metadata.value("name").toString(), QStringLiteral("application/octet-stream"), parents, bodyOf(parts.at(1)));
    return json(200,
        QJsonObject {{"kind", "drive#file"}, {"id", id}, {"name", metadata.value("name")},
            {"mimeType", "application/octet-stream"}});
}

bool ConsentFollowingBrowser::openExternal(const QUrl &url)
{
    // The CannotOpen behaviour reports failure without recording the URL.
    if (behaviour == Behaviour::CannotOpen)
        return false;
    opened.append(url);
    const QUrlQuery consent(url);
    // The challenge is captured before the OpenAndStay return, so the token endpoint can still
    // check it even when no redirect follows.
    m_google->codeChallenge = consent.queryItemValue("code_challenge", QUrl::FullyDecoded);
    if (behaviour == Behaviour::OpenAndStay)
        return true;
    // Google sends the browser back to the loopback address, the code percent-encoded.
    QUrl back(consent.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    QUrlQuery answer;
    if (behaviour == Behaviour::Deny)
        answer.addQueryItem("error", "access_denied");
    else
        answer.addQueryItem(
            "code", QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(FakeGoogle::kCode))));
    const QString state = consent.queryItemValue("state", QUrl::FullyDecoded);
    // The state from the consent URL is echoed back, percent-encoded like the code.
    answer.addQueryItem("state", QString::fromLatin1(QUrl::toPercentEncoding(state)));
    back.setQuery(answer);
    // Makes a real HTTP GET to the redirect URI, so the program's loopback listener receives the
    // answer. The reply's status and page are kept for the tests.
    QNetworkReply *reply = m_network.get(QNetworkRequest(back));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        redirectStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        redirectPage = reply->readAll();
        // The reply is freed after its finished signal.
        reply->deleteLater();
    });
    return true;
}
