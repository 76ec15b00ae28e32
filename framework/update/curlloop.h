#pragma once

#include <curl/curl.h>

#include <QTimer>

class QEventLoop;

// A libcurl multi handle driven by Qt's event loop: its sockets are watched
// by socket notifiers and its timeouts by a timer, so that a transfer runs
// while the program's windows are painted and its other work goes on.
// Transfers run one at a time; connections and TLS sessions stay in the
// handle between them, to be used again by the next transfer to the same
// server.
class CurlLoop {
public:
    CurlLoop();
    ~CurlLoop();
    CurlLoop(const CurlLoop &) = delete;
    CurlLoop &operator=(const CurlLoop &) = delete;

    // Runs `easy` to its end in a nested event loop and returns its result.
    CURLcode run(CURL *easy);

private:
    struct Watch;
    static int onSocket(CURL *easy, curl_socket_t socket, int what, void *self, void *watch);
    static int onTimer(CURLM *multi, long milliseconds, void *self);
    // Tells the handle of an event (a socket's readiness, or the timeout).
    void act(curl_socket_t socket, int events);

    CURLM *m_multi;
    QTimer m_timer;
    QEventLoop *m_loop = nullptr;
    CURLcode m_result = CURLE_OK;
    bool m_done = false;
    // Set while libcurl acts on an event.
    bool m_acting = false;
};
