#include "framework/update/curlloop.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <memory>

// The notifiers of one socket, as libcurl asks them to watch it.
struct CurlLoop::Watch {
    std::unique_ptr<QSocketNotifier> read;
    std::unique_ptr<QSocketNotifier> write;
};

CurlLoop::CurlLoop()
    : m_multi(curl_multi_init())
{
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlLoop::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlLoop::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlLoop::~CurlLoop()
{
    // Closing the kept connections tells onSocket to let go of their notifiers.
    curl_multi_cleanup(m_multi);
}

int CurlLoop::onSocket(CURL *, curl_socket_t socket, int what, void *self, void *watch)
{
    auto *loop = static_cast<CurlLoop *>(self);
    auto *w = static_cast<Watch *>(watch);
    if (what == CURL_POLL_REMOVE) {
        curl_multi_assign(loop->m_multi, socket, nullptr);
        if (w) {
            // While libcurl acts on an event, a notifier may be the one whose
            // signal runs this: it goes once that is over.
            for (std::unique_ptr<QSocketNotifier> *n : {&w->read, &w->write})
                if (*n && loop->m_acting) {
                    (*n)->setEnabled(false);
                    (*n).release()->deleteLater();
                }
            delete w;
        }
        return 0;
    }
    if (!w) {
        w = new Watch;
        curl_multi_assign(loop->m_multi, socket, w);
    }
    const auto watchFor = [loop, socket](std::unique_ptr<QSocketNotifier> &n, QSocketNotifier::Type type, bool wanted,
                                         int event) {
        if (!n && wanted) {
            n = std::make_unique<QSocketNotifier>(qintptr(socket), type);
            QObject::connect(n.get(), &QSocketNotifier::activated, [loop, socket, event] { loop->act(socket, event); });
        }
        if (n)
            n->setEnabled(wanted);
    };
    watchFor(w->read, QSocketNotifier::Read, what == CURL_POLL_IN || what == CURL_POLL_INOUT, CURL_CSELECT_IN);
    watchFor(w->write, QSocketNotifier::Write, what == CURL_POLL_OUT || what == CURL_POLL_INOUT, CURL_CSELECT_OUT);
    return 0;
}

int CurlLoop::onTimer(CURLM *, long milliseconds, void *self)
{
    auto *loop = static_cast<CurlLoop *>(self);
    if (milliseconds < 0)
        loop->m_timer.stop();
    else
        loop->m_timer.start(int(milliseconds));
    return 0;
}

void CurlLoop::act(curl_socket_t socket, int events)
{
    int running = 0;
    m_acting = true;
    curl_multi_socket_action(m_multi, socket, events, &running);
    m_acting = false;
    int queued = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &queued))
        if (message->msg == CURLMSG_DONE) {
            m_result = message->data.result;
            m_done = true;
        }
    if (m_done && m_loop)
        m_loop->quit();
}

CURLcode CurlLoop::run(CURL *easy)
{
    QEventLoop loop;
    m_loop = &loop;
    m_done = false;
    m_result = CURLE_OK;
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        m_loop = nullptr;
        return CURLE_FAILED_INIT;
    }
    if (!m_done)
        loop.exec();
    curl_multi_remove_handle(m_multi, easy);
    m_loop = nullptr;
    return m_result;
}
