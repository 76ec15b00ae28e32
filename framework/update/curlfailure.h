#pragma once

#include <curl/curl.h>

#include <QString>

// What is known of a transfer libcurl ended with an error, to tell its reason.
struct CurlFailure {
    CURLcode code = CURLE_OK;
    // The system's settings sent it through a proxy.
    bool throughProxy = false;
    // The connection to the server was made and the request sent.
    bool connected = false;
    // The head of the server's answer had come whole.
    bool headEnded = false;
    // The transfer's deadline had passed.
    bool pastDeadline = false;
    // OpenSSL's verdict on the server's certificate chain.
    long verifyResult = 0;
    QString host;
    int idleSeconds = 0;
    int deadlineSeconds = 0;
    // The limit of the answer being read.
    qint64 limit = 0;
};

// The Finnish reason of a failed transfer, saying what to do where the user can.
QString CurlFailureText(const CurlFailure &failure);

// The reason of an answer larger than `limit` bytes.
QString AnswerTooLargeText(qint64 limit);
// The reason of a proxy that answered CONNECT with `status`.
QString ProxyRefusedText(long status);
