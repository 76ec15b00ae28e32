#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A package's signature is the maker's Ed25519 signature of the package's
// SHA-256 digest (64 bytes, or their Base64 text). The digest is taken by a
// thread of its own while the package comes, so checking it costs neither a
// second reading of the file nor time of the transfer; at most QueueLimit
// bytes wait for it, and a faster transfer waits for the digest.
class UpdatePackageDigest {
public:
    UpdatePackageDigest();
    ~UpdatePackageDigest();
    UpdatePackageDigest(const UpdatePackageDigest &) = delete;
    UpdatePackageDigest &operator=(const UpdatePackageDigest &) = delete;

    static constexpr qint64 QueueLimit = 8 << 20;

    void addData(const QByteArray &piece);
    // The most bytes that have waited for the digest at once.
    qint64 largestQueue() const;
    // The digest of everything added, once the thread has taken it all; the
    // object is spent after it.
    QByteArray result();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

// Whether `signature` is a valid Ed25519 signature of `digest` under
// `publicKey` (32 bytes). False for a malformed key or signature.
bool VerifyUpdateSignature(const QByteArray &digest, const QByteArray &signature, const QByteArray &publicKey);
