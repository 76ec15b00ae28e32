/*
 * Computes a package's SHA-256 digest on a worker thread fed by the downloading thread, and checks
 * an Ed25519 signature over that digest with OpenSSL. addData places pieces in a bounded queue
 * under a mutex, and the worker takes them in order and feeds the digest outside the lock.
 * result() ends the worker, waits for it to drain the queue, and only then finalizes, so every
 * added byte is counted.
 */
#include "framework/update/updatesignature.h"

#include <openssl/evp.h>

#include <condition_variable>
#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

namespace {

QByteArray rawSignature(const QByteArray &signature)
{
    // Exactly 64 bytes are taken as the raw signature; anything else must be Base64 that decodes
    // without error to 64 bytes, such as an 88-character text, or the result is empty.
    if (signature.size() == 64)
        return signature;
    const auto decoded = QByteArray::fromBase64Encoding(signature.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == 64 ? decoded.decoded : QByteArray();
}

} // namespace

struct UpdatePackageDigest::Context {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    std::mutex lock;
    std::condition_variable changed;
    std::condition_variable taken;
    std::deque<QByteArray> pieces;
    qint64 queued = 0;
    qint64 largest = 0;
    bool ended = false;
    std::thread worker;

    void digestPieces()
    {
        for (;;) {
            QByteArray piece;
            {
                std::unique_lock<std::mutex> guard(lock);
                // The worker returns only when ended is set and the queue is empty, so pieces
                // queued before end() are still digested.
                changed.wait(guard, [this] { return ended || !pieces.empty(); });
                if (pieces.empty())
                    return;
                piece = std::move(pieces.front());
                pieces.pop_front();
                queued -= piece.size();
            }
            // Wakes an addData that is blocked on the limit as soon as room is made, before the
            // slow digest step.
            taken.notify_one();
            EVP_DigestUpdate(md.get(), piece.constData(), size_t(piece.size()));
        }
    }

    void end()
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            ended = true;
        }
        changed.notify_one();
        // end() can run twice, first from result() and then from the destructor; after the first
        // join the thread is no longer joinable, so the second call only sets the flag.
        if (worker.joinable())
            worker.join();
    }
};

UpdatePackageDigest::UpdatePackageDigest()
    : m_context(std::make_unique<Context>())
{
    EVP_DigestInit_ex(m_context->md.get(), EVP_sha256(), nullptr);
    m_context->worker = std::thread([context = m_context.get()] { context->digestPieces(); });
}

UpdatePackageDigest::~UpdatePackageDigest()
{
    m_context->end();
}

void UpdatePackageDigest::addData(const QByteArray &piece)
{
    {
        // The transfer waits for the digest rather than letting the queue grow.
        std::unique_lock<std::mutex> guard(m_context->lock);
        // The wait only checks that the queue is below the limit before adding, so the queue can
        // exceed QueueLimit by up to one piece: 8 MiB minus 1 byte queued plus a 64 KiB piece
        // gives almost 8 MiB plus 64 KiB, which largest records.
        m_context->taken.wait(guard, [this] { return m_context->queued < QueueLimit; });
        m_context->pieces.push_back(piece);
        m_context->queued += piece.size();
        m_context->largest = std::max(m_context->largest, m_context->queued);
    }
    m_context->changed.notify_one();
}

QByteArray UpdatePackageDigest::result()
{
    m_context->end();
    // The buffer is sized for any digest and cut to the length OpenSSL reports, which is 32 bytes
    // for SHA-256.
    QByteArray digest(EVP_MAX_MD_SIZE, '\0');
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(m_context->md.get(), reinterpret_cast<unsigned char *>(digest.data()), &size) != 1)
        return {};
    digest.resize(int(size));
    return digest;
}

qint64 UpdatePackageDigest::largestQueue() const
{
    const std::lock_guard<std::mutex> guard(m_context->lock);
    return m_context->largest;
}

bool VerifyUpdateSignature(const QByteArray &digest, const QByteArray &signature, const QByteArray &publicKey)
{
    const QByteArray raw = rawSignature(signature);
    if (raw.isEmpty() || publicKey.size() != 32 || digest.isEmpty())
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()), 32),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest type, so that argument is null, and the check must be the
    // one-shot EVP_DigestVerify over the digest bytes as the message.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(raw.constData()), size_t(raw.size()),
                            reinterpret_cast<const unsigned char *>(digest.constData()), size_t(digest.size()))
           == 1;
}
